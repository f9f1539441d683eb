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
//       "hpbar": { "placeholder": true },
//       "Hero/Sword": { "side": "hero", "scale": 1.5,
//         "animations": { "idle": { "frames": ["units/a.png", "units/b.png"], "time": 0.2 },
//                         "attack": { "frames": ["units/c.png", "units/d.png"],
//                                     "times": [0.1, 0.3] } },
//         "skins": { "p3": { "idle": { ... } } } } },
//     "objects": { "UnitCard0/Figure": "Hero/Sword" },
//     "sounds": { "arrowshoot": "sounds/bow.ogg", "bgmenu": false } }
//
// A figure's animation is found by its name (any case), then by the names its alias lists,
// then "idle", then the first one. Played by a figure that says how far it is into its own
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

struct ArtAnimation {
  std::vector<ArtFrame> frames;
  float total = 0;  // sum of the frame times
};

struct ArtEntry {
  std::string image;  // a single picture (no animations)
  std::map<std::string, ArtAnimation> animations;  // keys lower case
  std::map<std::string, std::map<std::string, ArtAnimation>> skins;
  std::string side;          // "" keeps the picture's own colours
  float scale = 1;           // of the drawn height over the sprite's box height
  int turn = 0;              // eighths of a turn counter-clockwise the picture is drawn turned by
  bool placeholder = false;  // drawn by the placeholder painter on purpose
  bool stretch = false;      // fills the sprite's box instead of keeping the picture's shape
  bool animated() const { return !animations.empty(); }
};

// Where a figure stands in the animation it plays.
struct FigurePose {
  std::string animation;  // "" when the object has no figure
  std::string skin;
  float seconds = 0;   // into the animation (over all loops)
  float length = 0;    // the figure's own length of it; 0 unknown
  bool loop = true;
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
// Where the object's figure (its own or the nearest parent's SkeletonAnimation or Animator)
// stands.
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
