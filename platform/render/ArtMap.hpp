#pragma once
// The art the game draws, when the free art set is installed: assets/art/art.json maps every
// sprite name (and sound name) to picture files of the set, read from its installed folder at
// run time. Figures and effects have frame lists per animation name:
//
//   { "root": "/usr/share/games/wesnoth/1.16/data/core",
//     "palette": "team-colors.cfg",
//     "sides": { "hero": { "color": ["#2e419b", "#ffffff", "#0f0f0f"] },
//                "enemy": { "color": ["#ff0000", "#ffffff", "#000000"], "mirror": true } },
//     "aliases": { "walking": ["walk", "idle"] },
//     "sprites": {
//       "ui/coin": { "image": "items/gold-coins-small.png" },
//       "ui/panel": { "image": "buttons/square.png", "slice": [6, 6, 6, 6] },
//       "battlefield": { "image": "terrain/grass.png", "tile": "hex" },
//       "ui/backdrop": { "image": "story/plain.jpg", "cover": true },
//       "ui/help": { "layers": [{ "sprite": "battlefield" },
//                               { "sprite": "Hero/Sword", "rect": [0.1, 0.2, 0.3, 0.5] }] },
//       "hpbar": { "placeholder": true },
//       "Hero/Sword": { "side": "hero", "scale": 1.5,
//         "animations": { "idle": { "frames": ["units/a.png", "units/b.png"], "time": 0.2 },
//                         "attack": { "frames": ["units/c.png", "units/d.png"],
//                                     "times": [0.1, 0.3] } },
//         "skins": { "p3": { "idle": { ... } }, "p6": { "side": "gold", "idle": { ... } } } } },
//     "objects": { "UnitCard0/Figure": "Hero/Sword" },
//     "sounds": { "arrowshoot": "sounds/bow.ogg", "bgmenu": false } }
//
// A figure's animation is found by its name (any case), then by the names its alias lists,
// then "idle", then the first one; a figure wearing a skin looks in the skin's animations
// first (all the way to its "idle"), so a skin that is another figure never shows frames of
// the entry's own. A skin may name its own side (its team colours). Played by a figure that says how far it is into its own
// animation, the frames are spread over that length in proportion to their times, so a strike
// frame falls where the figure's own event does; otherwise they play at their own times.
// Side colours recolour the set's team-colour ramp ("magenta" in the palette file) at load;
// "mirror" makes the side face left.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

class GameObject;

struct ArtFrame {
  std::string file;  // relative to the art root
  float time = 0.1f;
};

// Motion of our own where the set has no frames for an animation, played over the animation's
// length: a walking bob (box heights) and sway (degrees) each `period` seconds, a hit's flash
// (the picture tinted towards a colour, fading) and recoil (box heights back from where it
// faces, returning), a death's fall (degrees over, about its feet) and fade.
struct ArtMotion {
  float bob = 0, sway = 0, period = 0.5f;
  float recoil = 0;
  bool flashes = false;
  Color flash{1, 1, 1, 1};
  float fall = 0;
  bool fade = false;
  bool any() const { return bob != 0 || sway != 0 || recoil != 0 || flashes || fall != 0 || fade; }
};

struct ArtAnimation {
  std::vector<ArtFrame> frames;
  float total = 0;  // sum of the frame times
  ArtMotion motion;
};

// Where a figure's motion puts its picture: moved (box widths / heights along the box's axes),
// turned (degrees, about the box's bottom middle when `fromFeet`), tinted and faded.
struct ArtMove {
  float dx = 0, dy = 0, degrees = 0;
  bool fromFeet = false;
  Color tint{1, 1, 1, 1};
};

// One picture of a composed one: another sprite name drawn in a part of the box (x, y, w, h
// in 0..1 of it, y up from its bottom).
struct ArtLayer {
  std::string sprite;
  Rect rect{0, 0, 1, 1};
};

struct ArtEntry {
  std::string image;  // a single picture (no animations)
  std::map<std::string, ArtAnimation> animations;  // keys lower case
  std::map<std::string, std::map<std::string, ArtAnimation>> skins;
  std::map<std::string, std::string> skinSides;  // a skin's own side, when it has one
  std::string side;          // "" keeps the picture's own colours
  float scale = 1;           // of the drawn height over the sprite's box height
  int turn = 0;              // eighths of a turn counter-clockwise the picture is drawn turned by
  bool placeholder = false;  // drawn by the placeholder painter on purpose
  bool stretch = false;      // fills the sprite's box instead of keeping the picture's shape
  // The picture is a framed icon on a dark ground: the frame and the ground are cleared at
  // load, so what it shows stands alone (a black-tinted locked item is its silhouette).
  bool cutout = false;
  // Multiplies the picture's colours: one picture in several metals (bronze, iron, gold...).
  Color tint{1, 1, 1, 1};
  // Grounds and walls: the picture repeated over the box at its own size (one picture pixel a
  // view pixel, times `scale`), on a square grid or, for the set's hexagonal terrain, a
  // hexagonal one (columns three quarters of a picture apart, every other one half a picture
  // up), cut off at the box's edges.
  enum class Tile { None, Square, Hex };
  Tile tile = Tile::None;
  // Panels and buttons: the picture's border widths (left, top, right, bottom, picture pixels)
  // kept at their own size while the middle stretches (all 0: drawn whole).
  std::array<int, 4> slice{};
  // A hollow frame: only the border is drawn, over the image's own colour (so a button keeps
  // the colour that says what it does).
  bool hollow = false;
  bool cover = false;  // fills the box, the picture's overflow cut off so it keeps its shape
  // A picture composed of others (help pictures made of the game's own art), bottom first;
  // their sprites are plain entries, never composed ones themselves.
  std::vector<ArtLayer> layers;
  bool sliced() const { return slice[0] + slice[1] + slice[2] + slice[3] > 0; }
  bool animated() const { return !animations.empty(); }
};

// Where a figure stands in the animation it plays.
struct FigurePose {
  std::string animation;  // "" when the object has no figure
  std::string skin;
  float seconds = 0;   // into the animation (over all loops)
  float length = 0;    // the figure's own length of it; 0 unknown
  bool loop = true;
  // Game seconds since the figure was last struck (HitFlash); below 0 when it never was.
  float hitSeconds = -1;
};

// Team-colour recolouring: the source ramp and a side's colours (mid, brightest, darkest).
struct SideColors {
  Color mid{1, 0, 0, 1}, max{1, 1, 1, 1}, min{0, 0, 0, 1};
  bool mirror = false;
};
using ColorMap = std::unordered_map<uint32_t, uint32_t>;  // 0xRRGGBB -> 0xRRGGBB

class ArtMap {
 public:
  // Reads a mapping; every problem is collected in `errors` ("file: /sprites/name/...: why")
  // and the entries that are sound are kept. With `checkFiles`, pictures and sounds that are
  // not files under the root are errors too.
  static ArtMap read(std::string_view text, const std::string& file,
                     std::vector<std::string>& errors, bool checkFiles = true);

  const std::string& root() const { return root_; }
  void setRoot(std::string root) { root_ = std::move(root); }
  const ArtEntry* find(std::string_view sprite) const;
  // The sprite an object shows in place of its own, by "parent/name" or "name" under
  // "objects" (figures of the screens that carry no sprite of their own); null when none.
  const std::string* objectSprite(const GameObject& obj) const;
  const std::string* sound(std::string_view name) const;
  const std::map<std::string, ArtEntry, std::less<>>& sprites() const { return sprites_; }
  const std::map<std::string, std::string, std::less<>>& sounds() const { return sounds_; }
  // Sounds mapped to false keep their made tone on purpose.
  bool keepsTone(std::string_view name) const { return keepTone_.count(std::string(name)) > 0; }
  const SideColors* side(std::string_view name) const;
  // The side an entry is drawn for wearing `skin` (the skin's own, else the entry's).
  const std::string& sideOf(const ArtEntry& e, std::string_view skin) const;
  std::string path(std::string_view file) const;  // root + "/" + file
  // The palette file, relative to the root ("" when none was given).
  const std::string& paletteFile() const { return palette_; }
  // Why the art set is not where the mapping looks ("no such folder", "no pictures of the set
  // there" when the folder holds none of the files the mapping names), empty when it is.
  std::string notInstalledBecause() const;

  // The animation a figure's pose shows (null when the entry has none).
  const ArtAnimation* animation(const ArtEntry& e, const FigurePose& pose) const;
  // The frame shown `pose` into it; `clock` (seconds) runs free-running entries (no figure).
  const ArtFrame* frame(const ArtEntry& e, const FigurePose& pose, float clock) const;
  // What the animation's motion does `pose` into it (nothing without a figure); `facesLeft`
  // for figures mirrored to face the wall.
  static ArtMove move(const ArtAnimation& a, const FigurePose& pose, bool facesLeft);
  // What the figure's hit does `pose.hitSeconds` after the blow, over whatever it plays: its
  // "hit" animation's flash and recoil while that lasts (nothing once over, or without one).
  ArtMove hitMove(const ArtEntry& e, const FigurePose& pose, bool facesLeft) const;
  // One motion on top of another: offsets and turns add, tints multiply.
  static ArtMove combine(const ArtMove& a, const ArtMove& b);
  // The first picture of an entry (its image, or the first frame of its idle animation).
  const std::string* still(const ArtEntry& e) const;

 private:
  std::string root_, palette_;
  std::map<std::string, ArtEntry, std::less<>> sprites_;
  std::map<std::string, std::string, std::less<>> sounds_;
  std::set<std::string> keepTone_;
  std::map<std::string, std::string, std::less<>> objects_;
  std::map<std::string, SideColors, std::less<>> sides_;
  std::map<std::string, std::vector<std::string>, std::less<>> aliases_;
};

namespace art {
// The 19 colours of the "magenta" ramp in a team-colour file's text; empty when missing.
std::vector<uint32_t> readPalette(std::string_view cfgText);
// What each ramp colour becomes for a side: darker ones towards `min`, brighter ones towards
// `max`, the ramp's key colour to `mid`.
ColorMap sideColorMap(const std::vector<uint32_t>& palette, const SideColors& side);
// Recolours RGBA8 pixels in place (alpha kept); pixels of other colours stay.
void recolor(uint8_t* rgba, size_t pixels, const ColorMap& map);
// Where the object's figure (its own or the nearest parent's PoseClock, SkeletonAnimation or
// Animator) stands.
FigurePose poseOf(const GameObject& obj);
}  // namespace art

// The art of this process context: the mapping of the assets folder, read once, unless
// placeholders were asked for or the art set is not installed (then said once, with the
// folder looked in). A context starts with placeholders (tests and tools keep the made shapes
// and tones); the game program switches the art on.
class ArtLibrary {
 public:
  enum class Mode { Art, Placeholder };
  static ArtLibrary& get();
  void setMode(Mode m) { mode_ = m; }
  Mode mode() const { return mode_; }
  // Null: draw placeholders.
  const ArtMap* active();
  // The mapping file's resource path.
  static std::string mappingPath() { return "art/art.json"; }
  // The mapping as read (without the installed check), for tools; null when unreadable.
  const ArtMap* mapping();
  // The palette of the installed set, read once.
  const std::vector<uint32_t>& palette();
  // Uses this mapping (its pictures under its root) instead of the assets folder's, with the
  // art on: the desktop tests draw a made-up set.
  void use(ArtMap map);

 private:
  void load();
  Mode mode_ = Mode::Placeholder;
  bool loaded_ = false, installed_ = false, paletteRead_ = false, toldMissing_ = false;
  // The mapping file names no art set folder: what is wrong with it was said at its loading.
  bool broken_ = false;
  std::string missingWhy_;
  std::unique_ptr<ArtMap> map_;
  std::vector<uint32_t> palette_;
};

}  // namespace plat
