/*
 * Turns a JSON mapping of sprite and sound names into an ArtMap, and answers from it while
 * drawing: which picture a figure shows now, and how it is shifted, turned and tinted.
 * ArtMap::read checks the text through Reader, collects errors as texts and leaves out what is
 * wrong, so one bad entry does not cost the rest. For a drawn object, art::poseOf gathers what its
 * figure plays, ArtMap::frame picks the picture for that pose, and move and hitMove give the
 * motion laid over it. Side colours go from readPalette through sideColorMap into recolor.
 * ArtLibrary loads the mapping once, on first use, and keeps the reason when the set cannot be
 * drawn.
 */
#include "platform/render/ArtMap.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/HitFlash.hpp"
#include "platform/render/PoseClock.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

namespace {

using nlohmann::json;

// Animation and alias names pass through here both when the mapping is read and when a pose is
// looked up, so "Idle" and "idle" meet. The cast matters: std::tolower is undefined for a negative
// char, which a byte above 127 can be.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The largest "scale" of an entry: a figure a hundred times its box is a mistake.
constexpr double kMaxScale = 100;
// The most parts a composed picture has (the battlefield's looks have about 400, composed once
// when a battle loads; the screens' pictures up to 7, drawn each frame they show).
constexpr size_t kMaxLayers = 4096;
// The widest border of a nine-sliced picture, in pixels (the largest picture's side).
constexpr int kMaxSlice = 4096;

// A file name of the art set: relative, plain segments (the set's folder is never left).
bool plainFile(const std::string& f) { return !f.empty() && Resources::isSafePath(f); }

// Every integer of the mapping is read here: within [lo, hi], or refused, whatever its width
// (a number that would wrap into the range is out of it).
bool integerIn(const json& v, int64_t lo, int64_t hi, int& out) {
  // The bound is compared as unsigned before anything is narrowed: 4294967297 would become 1 as a
  // 32-bit int, but is refused here against a `hi` of 4096. `hi` must not be negative, or its cast
  // would make it a huge bound.
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (u > uint64_t(hi) || int64_t(u) < lo) return false;
    out = int(u);
    return true;
  }
  // A number written with a fraction, even 45.0, is not an integer to the JSON library and is
  // refused.
  if (!v.is_number_integer()) return false;
  const int64_t i = v.get<int64_t>();
  if (i < lo || i > hi) return false;
  out = int(i);
  return true;
}

// A colour "#rrggbb" (or "#rrggbbaa"); a text with anything after it, a NUL too, is none.
bool readColorText(const json& j, Color& out) {
  // parseHex gets a C string and would see nothing after a NUL, so the NUL has to be looked for in
  // the whole text first.
  if (!j.is_string()) return false;
  const std::string& text = j.get_ref<const std::string&>();
  return text.find('\0') == std::string::npos && Color::parseHex(text.c_str(), out);
}

// Checks the pieces of one mapping. It holds references, so the file name, the error list and the
// map must outlive it. `map` is the very map ArtMap::read is filling: side() and path() answer
// from what has been stored so far, which is why the root and the sides are read before the
// sprites.
struct Reader {
  const std::string& file;
  std::vector<std::string>& errors;
  const ArtMap& map;
  bool checkFiles;

  void fail(const std::string& where, const std::string& why) {
    errors.push_back(file + ": " + where + ": " + why);
  }
  // A picture or sound file of the set; false (with an error) when it is not usable.
  bool fileOk(const std::string& where, const json& j, std::string& out) {
    if (!j.is_string()) {
      fail(where, "expected a file name of the art set");
      return false;
    }
    // `out` is filled before the checks, so after a false it holds the refused name; callers must
    // go by the result and not by whether `out` is empty.
    out = j.get<std::string>();
    if (!plainFile(out)) {
      std::string why = log::printable(out);
      why.insert(0, 1, '"');
      why += "\" is not a plain relative file name";
      fail(where, why);
      return false;
    }
    // Needs the map's root already set, since path() builds on it. Without checkFiles only the
    // form of the name is judged, which is what a first reading needs before it is known whether
    // the set is there.
    if (checkFiles)
      if (const std::string why = Resources::notAFile(map.path(out)); !why.empty()) {
        fail(where, why + ": " + map.path(out));
        return false;
      }
    return true;
  }

  // True as long as one frame is usable, even when others were reported. `total` sums the kept
  // frames only: three frames of 0.1 s with the middle one missing play as two frames in 0.2 s.
  bool animation(const std::string& where, const json& j, ArtAnimation& out) {
    if (!j.is_object()) {
      fail(where, "expected {\"frames\": [...], \"time\": seconds}");
      return false;
    }
    auto frames = j.find("frames");
    if (frames == j.end() || !frames->is_array() || frames->empty()) {
      fail(where + "/frames", "expected a list of one or more files");
      return false;
    }
    // "times" wins over "time", and with neither a frame lasts 0.1 s. A value that is not a number
    // becomes -1, so the one check below refuses it together with zero and negative times.
    std::vector<float> times;
    if (auto t = j.find("times"); t != j.end()) {
      if (!t->is_array() || t->size() != frames->size()) {
        fail(where + "/times", "expected one time per frame (" +
                                   std::to_string(frames->size()) + ")");
        return false;
      }
      for (const auto& v : *t) times.push_back(v.is_number() ? v.get<float>() : -1.0f);
    } else {
      auto t1 = j.find("time");
      float each = 0.1f;
      if (t1 != j.end()) each = t1->is_number() ? t1->get<float>() : -1.0f;
      times.assign(frames->size(), each);
    }
    // Written as !(x > 0) so that a NaN is refused too. A huge value can become infinity as a
    // float, and an infinite total would break the arithmetic in ArtMap::frame.
    for (size_t i = 0; i < times.size(); ++i)
      if (!(times[i] > 0) || !std::isfinite(times[i])) {
        fail(where + (j.contains("times") ? "/times/" + std::to_string(i) : "/time"),
             "expected a time above 0 seconds");
        return false;
      }
    if (auto m = j.find("motion"); m != j.end() && !motion(where + "/motion", *m, out.motion))
      return false;
    // A frame whose file is not usable is left out (and told); the others play on.
    for (size_t i = 0; i < frames->size(); ++i) {
      ArtFrame f;
      f.time = times[i];
      if (!fileOk(where + "/frames/" + std::to_string(i), (*frames)[i], f.file)) continue;
      out.frames.push_back(std::move(f));
      out.total += times[i];
    }
    return !out.frames.empty();
  }

  bool motion(const std::string& where, const json& j, ArtMotion& out) {
    if (!j.is_object()) {
      fail(where, "expected {\"bob\", \"sway\", \"period\", \"recoil\", \"flash\", \"fall\", \"fade\"}");
      return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string at = where + "/" + it.key();
      const json& v = it.value();
      // Picks the field a numeric key fills. Null means "flash", "fade" or an unknown key, which
      // the branches below sort out.
      float* number = it.key() == "bob"      ? &out.bob
                      : it.key() == "sway"   ? &out.sway
                      : it.key() == "period" ? &out.period
                      : it.key() == "recoil" ? &out.recoil
                      : it.key() == "fall"   ? &out.fall
                                             : nullptr;
      if (number) {
        // The period must be above 0 because ArtMap::move divides by it; the other numbers may be
        // negative or 0, within 360 either way.
        const bool positive = it.key() == "period";
        if (!v.is_number() || !std::isfinite(v.get<float>()) || std::abs(v.get<float>()) > 360 ||
            (positive && !(v.get<float>() > 0))) {
          fail(at, positive ? "expected seconds above 0" : "expected a number");
          return false;
        }
        *number = v.get<float>();
      } else if (it.key() == "flash") {
        if (!readColorText(v, out.flash)) {
          fail(at, "expected a colour \"#rrggbb\"");
          return false;
        }
        // Kept apart from the colour, so that move and hitMove can ask whether a flash was given
        // at all without judging the colour's value.
        out.flashes = true;
      } else if (it.key() == "fade") {
        if (!v.is_boolean()) {
          fail(at, "expected true or false");
          return false;
        }
        out.fade = v.get<bool>();
      } else {
        fail(at, "not a motion (bob, sway, period, recoil, flash, fall, fade)");
        return false;
      }
    }
    return true;
  }

  // Goes on after a bad animation so that the errors of all of them are told in one run, yet a
  // single bad one makes the result false. Names are stored in lower case: of "Hit" and "hit" the
  // one read later replaces the other.
  bool animations(const std::string& where, const json& j,
                  std::map<std::string, ArtAnimation>& out) {
    if (!j.is_object() || j.empty()) {
      fail(where, "expected {name: {\"frames\": [...]}}");
      return false;
    }
    bool ok = true;
    for (auto it = j.begin(); it != j.end(); ++it) {
      ArtAnimation a;
      if (animation(where + "/" + it.key(), it.value(), a))
        out[lower(it.key())] = std::move(a);
      else
        ok = false;
    }
    return ok;
  }

  // An optional true-or-false value; false (with an error) when it is something else.
  bool flag(const std::string& where, const json& j, const char* key, bool& out) {
    // A missing key is no error and leaves `out` at the value it came with.
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) {
      fail(where + "/" + key, "expected true or false");
      return false;
    }
    out = it->get<bool>();
    return true;
  }

  // A wrong setting ends the reading at once, while a bad image or animation is noted and the
  // reading goes on, to report more in one run. After a false, `e` is half filled and must be
  // dropped, as ArtMap::read does.
  bool entry(const std::string& where, const json& j, ArtEntry& e) {
    if (!j.is_object()) {
      fail(where, "expected an object with \"image\", \"animations\" or \"placeholder\"");
      return false;
    }
    if (auto p = j.find("placeholder"); p != j.end()) {
      if (!p->is_boolean()) {
        fail(where + "/placeholder", "expected true or false");
        return false;
      }
      e.placeholder = p->get<bool>();
    }
    if (auto s = j.find("side"); s != j.end()) {
      // Looks the side up in the map being built, so a side that was refused, or read after the
      // sprites, would make this fail.
      if (!s->is_string() || !map.side(s->get<std::string>())) {
        fail(where + "/side", "expected the name of a side under /sides");
        return false;
      }
      e.side = s->get<std::string>();
    }
    if (auto s = j.find("stretch"); s != j.end()) {
      if (!s->is_boolean()) {
        fail(where + "/stretch", "expected true or false");
        return false;
      }
      e.stretch = s->get<bool>();
    }
    if (auto s = j.find("cutout"); s != j.end()) {
      if (!s->is_boolean()) {
        fail(where + "/cutout", "expected true or false");
        return false;
      }
      e.cutout = s->get<bool>();
    }
    if (auto s = j.find("tint"); s != j.end()) {
      if (!readColorText(*s, e.tint)) {
        fail(where + "/tint", "expected a colour \"#rrggbb\"");
        return false;
      }
    }
    if (auto s = j.find("scale"); s != j.end()) {
      // Read wide first: a value beyond a float's range must not turn into infinity.
      const double v = s->is_number() ? s->get<double>() : 0;
      // Refuses zero, negative numbers and anything that is not a number, which was turned into 0
      // above.
      if (!(v > 0) || v > kMaxScale) {
        fail(where + "/scale", "expected a number above 0 and at most " +
                                   std::to_string(int(kMaxScale)));
        return false;
      }
      e.scale = float(v);
    }
    if (auto t = j.find("tile"); t != j.end()) {
      // A value that is not a string becomes an empty one and so fails the same test as an unknown
      // word.
      const std::string v = t->is_string() ? t->get<std::string>() : "";
      if (v != "square" && v != "hex") {
        fail(where + "/tile", "expected \"square\" or \"hex\"");
        return false;
      }
      e.tile = v == "hex" ? ArtEntry::Tile::Hex : ArtEntry::Tile::Square;
    }
    if (auto s = j.find("slice"); s != j.end()) {
      bool good = s->is_array() && s->size() == 4;
      // `good` in the loop condition stops at the first bad width; it also keeps the loop from
      // indexing a value that is not a list of four.
      for (size_t k = 0; good && k < 4; ++k) {
        good = integerIn((*s)[k], 0, kMaxSlice, e.slice[k]);
      }
      if (!good) {
        fail(where + "/slice",
             "expected [left, top, right, bottom]: border widths in pixels, 0 to " +
                 std::to_string(kMaxSlice));
        return false;
      }
    }
    if (!flag(where, j, "hollow", e.hollow) || !flag(where, j, "cover", e.cover)) return false;
    if (auto ls = j.find("layers"); ls != j.end()) {
      if (!ls->is_array() || ls->empty()) {
        fail(where + "/layers", "expected a list of {\"sprite\": name, \"rect\": [x, y, w, h]}");
        return false;
      }
      if (ls->size() > kMaxLayers) {
        fail(where + "/layers", std::to_string(ls->size()) + " parts, more than the " +
                                    std::to_string(kMaxLayers) + " a composed picture may have");
        return false;
      }
      // Only the shape of a part is checked here. Whether its sprite exists must wait until all
      // entries are read, since a part may name an entry that comes later; ArtMap::read does that
      // afterwards.
      for (size_t k = 0; k < ls->size(); ++k) {
        const json& l = (*ls)[k];
        const std::string at = where + "/layers/" + std::to_string(k);
        ArtLayer layer;
        auto sp = l.is_object() ? l.find("sprite") : l.end();
        if (sp == l.end() || !sp->is_string() || sp->get<std::string>().empty()) {
          fail(at + "/sprite", "expected a sprite name under /sprites");
          return false;
        }
        layer.sprite = sp->get<std::string>();
        if (auto r = l.find("rect"); r != l.end()) {
          bool good = r->is_array() && r->size() == 4;
          float v[4] = {0, 0, 0, 0};
          for (size_t n = 0; good && n < 4; ++n) {
            good = (*r)[n].is_number() && std::isfinite((*r)[n].get<float>());
            if (good) v[n] = (*r)[n].get<float>();
          }
          // A part may reach outside the box by up to one box size on each side. [-0.5, 0, 2, 1]
          // ends at 1.5 and is accepted; [1.5, 0, 1, 1] ends at 2.5 and is refused. Without a
          // "rect" the layer keeps its default one.
          if (!good || !(v[2] > 0) || !(v[3] > 0) || v[0] < -1 || v[1] < -1 || v[0] + v[2] > 2 ||
              v[1] + v[3] > 2) {
            fail(at + "/rect", "expected [x, y, width, height] in parts of the box (width and "
                               "height above 0)");
            return false;
          }
          layer.rect = {v[0], v[1], v[2], v[3]};
        }
        e.layers.push_back(std::move(layer));
      }
    }
    if (auto t = j.find("turn"); t != j.end()) {
      int deg = 0;
      // The range test comes first, and the remainder test works for negative degrees too: -90 is
      // stored as -2, while 30 is refused.
      if (!integerIn(*t, -360, 360, deg) || deg % 45 != 0) {
        fail(where + "/turn", "expected degrees: a multiple of 45 from -360 to 360");
        return false;
      }
      e.turn = deg / 45;  // eighths of a turn
    }
    // Below, `ok` stands last in each condition so that the check before it still runs, and
    // reports, after an earlier failure.
    bool ok = true;
    if (auto i = j.find("image"); i != j.end())
      ok = fileOk(where + "/image", *i, e.image) && ok;
    if (auto a = j.find("animations"); a != j.end())
      ok = animations(where + "/animations", *a, e.animations) && ok;
    if (auto s = j.find("skins"); s != j.end()) {
      if (!s->is_object()) {
        fail(where + "/skins", "expected {skin: {animation: {...}}}");
        return false;
      }
      for (auto it = s->begin(); it != s->end(); ++it) {
        const std::string at = where + "/skins/" + it.key();
        // A copy, because "side" is taken out before the rest is read as animations; left in, it
        // would be taken for an animation of that name and refused. A skin that gives nothing but
        // a side is refused as empty. Skin names keep their case, unlike animation names.
        json anims = it.value();
        if (anims.is_object())
          if (auto sd = anims.find("side"); sd != anims.end()) {
            if (!sd->is_string() || !map.side(sd->get<std::string>())) {
              fail(at + "/side", "expected the name of a side under /sides");
              ok = false;
              continue;
            }
            e.skinSides[it.key()] = sd->get<std::string>();
            anims.erase(sd);
          }
        ok = animations(at, anims, e.skins[it.key()]) && ok;
      }
    }
    // Parts count as a picture as well. Skins alone do not: ArtMap::animation falls back to the
    // entry's own animations for a pose whose skin is not listed.
    if (ok && e.image.empty() && e.animations.empty() && e.layers.empty() && !e.placeholder) {
      fail(where, "names no picture: give \"image\", \"animations\" or \"placeholder\": true");
      return false;
    }
    return ok;
  }
};

// Gives 0xRRGGBB, the form of the palette's colours and of the keys in a ColorMap. Alpha is
// dropped and channels are clamped and rounded: (1, 0.5, 0) gives 0xff8000.
uint32_t pack(Color c) {
  auto b = [](float v) { return uint32_t(std::lround(clamp01(v) * 255)); };
  return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

}  // namespace

std::string ArtMap::path(std::string_view file) const {
  return root_.empty() ? std::string(file) : root_ + "/" + std::string(file);
}

// An empty result means the set is there. The calls that take `ec` do not throw on a file system
// error; such an error counts as not there.
std::string ArtMap::notInstalledBecause() const {
  std::error_code ec;
  if (root_.empty()) return "no folder given";
  if (!std::filesystem::is_directory(root_, ec)) return "no such folder";
  // One picture the mapping names is enough: the set is there (the ones missing are each told).
  // Its sounds prove nothing: the music comes in a package of its own that installs into the
  // same folder, so only a mapping that names no picture at all is judged by them.
  const auto there = [&](const std::string& f) { return std::filesystem::exists(path(f), ec); };
  // Set by `found` as soon as a name is tried, so after the loop it tells "pictures are named but
  // none exists" from "no picture is named". Placeholders and composed entries name no file and
  // leave it alone.
  bool anyPicture = false;
  const auto found = [&](const std::string& f) {
    if (f.empty()) return false;
    anyPicture = true;
    return there(f);
  };
  const auto anyFrame = [&](const std::map<std::string, ArtAnimation>& anims) {
    // The first frame stands for its animation, which keeps the number of file lookups down.
    for (const auto& [anim, a] : anims)
      if (!a.frames.empty() && found(a.frames.front().file)) return true;
    return false;
  };
  for (const auto& [name, e] : sprites_) {
    if (found(e.image) || anyFrame(e.animations)) return {};
    for (const auto& [skin, anims] : e.skins)
      if (anyFrame(anims)) return {};
  }
  if (anyPicture) return "no pictures of the set there";
  for (const auto& [name, f] : sounds_)
    if (there(f)) return {};
  // A mapping that names neither pictures nor sounds has nothing to miss, so the folder being
  // there is enough.
  if (sounds_.empty()) return {};
  return "no pictures or sounds of the set there";
}

// Null for an unknown name. The pointer leads into this map and is good only as long as the map
// lives unchanged.
const SideColors* ArtMap::side(std::string_view name) const {
  auto it = sides_.find(name);
  return it == sides_.end() ? nullptr : &it->second;
}

// Does not stop at the first error: it appends messages to `errors` and returns what could be
// read, which is an empty map when the text is not a JSON object. The order of the steps is part
// of the rules: root before any file check, sides before sprites, all sprites before the parts and
// objects that name them.
ArtMap ArtMap::read(std::string_view text, const std::string& file,
                    std::vector<std::string>& errors, bool checkFiles) {
  ArtMap m;
  json j;
  std::string error;
  if (!parseJson(text, j, error)) {
    errors.push_back(file + ": " + error);
    return m;
  }
  if (!j.is_object()) {
    errors.push_back(file + ": expected an object with \"root\", \"sprites\" and \"sounds\"");
    return m;
  }
  Reader r{file, errors, m, checkFiles};
  if (auto it = j.find("root"); it != j.end()) {
    if (it->is_string() && !it->get<std::string>().empty())
      m.root_ = it->get<std::string>();
    else
      r.fail("/root", "expected the folder of the art set");
  }
  if (auto it = j.find("palette"); it != j.end()) {
    std::string p;
    if (r.fileOk("/palette", *it, p)) m.palette_ = p;
  }
  if (auto it = j.find("sides"); it != j.end() && it->is_object()) {
    for (auto s = it->begin(); s != it->end(); ++s) {
      const std::string where = "/sides/" + s.key();
      SideColors sc;
      const json& v = s.value();
      auto c = v.is_object() ? v.find("color") : v.end();
      if (!v.is_object() || c == v.end() || !c->is_array() || c->size() != 3 ||
          !readColorText((*c)[0], sc.mid) || !readColorText((*c)[1], sc.max) ||
          !readColorText((*c)[2], sc.min)) {
        // The side is left out whole, so entries that name it are then refused as well, with an
        // error of their own.
        r.fail(where + "/color", "expected [\"#mid\", \"#brightest\", \"#darkest\"]");
        continue;
      }
      if (auto mi = v.find("mirror"); mi != v.end()) {
        if (!mi->is_boolean()) {
          r.fail(where + "/mirror", "expected true or false");
          continue;
        }
        sc.mirror = mi->get<bool>();
      }
      m.sides_[s.key()] = sc;
    }
  } else if (it != j.end()) {
    r.fail("/sides", "expected {side: {\"color\": [...]}}");
  }
  if (auto it = j.find("aliases"); it != j.end()) {
    if (!it->is_object()) r.fail("/aliases", "expected {animation: [other names]}");
    else
      for (auto a = it->begin(); a != it->end(); ++a) {
        // The order of the list is kept, as ArtMap::animation tries the names in that order.
        // Whether an animation of such a name exists is not checked.
        std::vector<std::string> names;
        bool ok = a.value().is_array();
        if (ok)
          for (const auto& n : a.value()) {
            if (!n.is_string()) ok = false;
            else names.push_back(lower(n.get<std::string>()));
          }
        if (!ok) r.fail("/aliases/" + a.key(), "expected a list of animation names");
        else m.aliases_[lower(a.key())] = std::move(names);
      }
  }
  std::set<std::string> refused;  // entries left out for an error
  auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_object()) {
    r.fail("/sprites", "expected {sprite name: {...}}");
  } else {
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
      ArtEntry e;
      if (r.entry("/sprites/" + it.key(), it.value(), e)) m.sprites_[it.key()] = std::move(e);
      else refused.insert(it.key());
    }
  }
  // What names an entry left out (already told) says so, not that there is no such entry.
  const auto leftOut = [&](const std::string& name) {
    return "\"" + log::printable(name) + "\" was left out for the error given for it";
  };
  // A composed picture is made of plain entries that exist.
  for (auto it = m.sprites_.begin(); it != m.sprites_.end();) {
    // Parts must be plain entries, so a composed picture is one level deep and can never contain
    // itself. An entry erased here was composed and therefore no valid part of another, so the
    // order of the walk does not change the outcome.
    std::string bad, why;
    for (size_t k = 0; k < it->second.layers.size() && bad.empty(); ++k) {
      const std::string& name = it->second.layers[k].sprite;
      const ArtEntry* part = m.find(name);
      if (part && part->layers.empty()) continue;
      bad = "/sprites/" + it->first + "/layers/" + std::to_string(k) + "/sprite";
      why = refused.count(name) ? leftOut(name)
                                : "expected a sprite name under /sprites that is not composed itself";
    }
    if (bad.empty()) {
      ++it;
      continue;
    }
    r.fail(bad, why);
    it = m.sprites_.erase(it);
  }
  if (auto it = j.find("objects"); it != j.end()) {
    if (!it->is_object()) r.fail("/objects", "expected {\"parent/name\": sprite name}");
    else
      for (auto o = it->begin(); o != it->end(); ++o) {
        // A refused entry is asked for first, since it is not in the map either and would
        // otherwise get the message for an unknown name.
        if (o.value().is_string() && refused.count(o.value().get<std::string>()))
          r.fail("/objects/" + o.key(), leftOut(o.value().get<std::string>()));
        else if (!o.value().is_string() || !m.find(o.value().get<std::string>()))
          r.fail("/objects/" + o.key(), "expected a sprite name under /sprites");
        else
          m.objects_[o.key()] = o.value().get<std::string>();
      }
  }
  if (auto it = j.find("sounds"); it != j.end()) {
    if (!it->is_object()) r.fail("/sounds", "expected {sound name: file}");
    else
      for (auto s = it->begin(); s != it->end(); ++s) {
        std::string f;
        // Only false is taken as "no file on purpose"; true goes on to fileOk and is refused as
        // not a file name.
        if (s.value().is_boolean() && !s.value().get<bool>())
          m.keepTone_.insert(s.key());  // the made tone on purpose (our own music)
        else if (r.fileOk("/sounds/" + s.key(), s.value(), f))
          m.sounds_[s.key()] = f;
      }
  }
  return m;
}

const ArtEntry* ArtMap::find(std::string_view sprite) const {
  auto it = sprites_.find(sprite);
  return it == sprites_.end() ? nullptr : &it->second;
}

namespace {
// "parent/name" as a key of the objects' table without making the string: a frame asks for
// every drawn object.
struct ParentAndName {
  // Holds views into the names of the objects, so it must not outlive them; it is made for one
  // lookup.
  std::string_view parent, name;
};
// Compares "parent/name" with `s` the way the strings themselves compare.
int comparePath(const ParentAndName& k, std::string_view s) {
  // Takes the key's three pieces in turn off the front of `s`. "a", "b" against "a/c": "a" and "/"
  // match, then "b" before "c" gives a negative result. Against "a" the slash finds `s` empty and
  // the result is 1. The sign has to agree with the order of whole strings, or the search in the
  // sorted table would miss entries.
  for (std::string_view part : {k.parent, std::string_view("/"), k.name}) {
    const size_t n = std::min(part.size(), s.size());
    if (int c = part.substr(0, n).compare(s.substr(0, n))) return c;
    if (n < part.size()) return 1;  // `s` ended first
    s.remove_prefix(n);
  }
  return s.empty() ? 0 : -1;
}
// The table's search compares in both directions, key with string and string with key, so both
// operators are needed and must agree with each other.
[[maybe_unused]] bool operator<(const ParentAndName& k, const std::string& s) {
  return comparePath(k, s) < 0;
}
[[maybe_unused]] bool operator<(const std::string& s, const ParentAndName& k) {
  return comparePath(k, s) > 0;
}
}  // namespace

// The entry for "parent/name" wins over one for the bare name, so one object can differ from
// others of the same name. Null when neither is listed.
const std::string* ArtMap::objectSprite(const GameObject& obj) const {
  if (objects_.empty()) return nullptr;
  if (const Transform* p = obj.transform().parent()) {
    const ParentAndName key{p->gameObject().name(), obj.name()};
    if (auto it = objects_.find(key); it != objects_.end()) return &it->second;
  }
  auto it = objects_.find(obj.name());
  return it == objects_.end() ? nullptr : &it->second;
}

const std::string* ArtMap::sound(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

// Looks in the pose's skin first and then in the entry's own animations. Null only when there is
// nothing to choose from.
const ArtAnimation* ArtMap::animation(const ArtEntry& e, const FigurePose& pose) const {
  const std::string name = lower(pose.animation);
  // Tries the name, its aliases in their order, "idle", and last the first animation by name. A
  // set that is not empty thus always gives an answer, so a skin with any animation hides the
  // entry's own ones, even where only those have the wanted name.
  auto in = [&](const std::map<std::string, ArtAnimation>& set) -> const ArtAnimation* {
    if (set.empty()) return nullptr;
    auto look = [&](const std::string& n) -> const ArtAnimation* {
      auto it = set.find(n);
      return it == set.end() ? nullptr : &it->second;
    };
    if (!name.empty()) {
      if (auto* a = look(name)) return a;
      if (auto al = aliases_.find(name); al != aliases_.end())
        for (const std::string& other : al->second)
          if (auto* a = look(other)) return a;
    }
    if (auto* a = look("idle")) return a;
    return &set.begin()->second;
  };
  if (!pose.skin.empty())
    if (auto s = e.skins.find(pose.skin); s != e.skins.end())
      if (auto* a = in(s->second)) return a;
  return in(e.animations);
}

// A skin's own side goes before the entry's. The reference leads into `e`, so `e` must outlive its
// use.
const std::string& ArtMap::sideOf(const ArtEntry& e, std::string_view skin) const {
  if (!skin.empty() && !e.skinSides.empty())
    if (auto it = e.skinSides.find(std::string(skin)); it != e.skinSides.end()) return it->second;
  return e.side;
}

// `clock` counts only when the pose names no animation: the picture then loops on that time. Null
// means there is nothing to show.
const ArtFrame* ArtMap::frame(const ArtEntry& e, const FigurePose& pose, float clock) const {
  const ArtAnimation* a = animation(e, pose);
  if (!a || a->frames.empty() || !(a->total > 0)) return nullptr;
  // How far into the art's own sequence, in its seconds.
  float t;
  // With a known length the art is stretched to fit it, whatever its own duration. A loop of 2 s
  // at 2.5 s gives 1.25, wrapped to 0.25; with art of 0.4 s in total that is 0.1 s into its
  // frames.
  if (!pose.animation.empty() && pose.length > 0) {
    float n = pose.seconds / pose.length;
    if (pose.loop) n -= std::floor(n);
    t = std::clamp(n, 0.0f, 1.0f) * a->total;
  } else {
    // Without a length the art runs at its own speed: loops wrap by its total, others stop at the
    // end. Negative times count as 0.
    float s = pose.animation.empty() ? clock : pose.seconds;
    t = pose.loop || pose.animation.empty() ? std::fmod(std::max(0.0f, s), a->total)
                                            : std::min(std::max(0.0f, s), a->total);
  }
  // Takes frame times off `t` until it falls inside one: with frames of 0.1, 0.1 and 0.2 s, 0.15
  // leaves 0.05 and picks the second. A finished animation has `t` at the total, runs out of the
  // loop and holds the last frame.
  for (const ArtFrame& f : a->frames) {
    if (t < f.time) return &f;
    t -= f.time;
  }
  return &a->frames.back();
}

// Works from the pose alone and keeps no state, so the same pose gives the same move. A pose
// without an animation does not move.
ArtMove ArtMap::move(const ArtAnimation& a, const FigurePose& pose, bool facesLeft) {
  ArtMove m;
  const ArtMotion& mo = a.motion;
  if (!mo.any() || pose.animation.empty()) return m;
  const float length = pose.length > 0 ? pose.length : a.total;
  float u = length > 0 ? pose.seconds / length : 0;  // how far into the animation, 0..1
  u = pose.loop ? u - std::floor(u) : std::clamp(u, 0.0f, 1.0f);
  constexpr float kTau = 6.2831853f;
  if (mo.bob != 0 || mo.sway != 0) {
    // Counted in seconds and not in `u`, so the hops keep their pace however long the animation
    // is. With a period of 0.5 s the bob is highest at 0.25 and 0.75 s, while the sway is full to
    // one side at the first and to the other at the second.
    const float phase = kTau * std::max(0.0f, pose.seconds) / mo.period;
    m.dy += mo.bob * std::abs(std::sin(phase * 0.5f));  // a hop each period
    m.degrees += mo.sway * std::sin(phase * 0.5f);  // leaning one way, then the other
  }
  // Half a sine wave: nothing at the start, the full distance at u = 0.5, back in place at the
  // end. The direction is away from where the figure faces.
  if (mo.recoil != 0) m.dx += (facesLeft ? 1.0f : -1.0f) * mo.recoil * std::sin(u * kTau * 0.5f);
  if (mo.flashes) {
    const float k = 1 - u;  // full at the blow, gone by the end
    // Moves each channel from the flash colour back to 1, which is no tint. A channel of 0.5 at u
    // = 0.25 has k = 0.75 and gives 0.625.
    m.tint = Color(1 + (mo.flash.r - 1) * k, 1 + (mo.flash.g - 1) * k, 1 + (mo.flash.b - 1) * k, 1);
  }
  if (mo.fall != 0) {
    // Reaches 1 at u = 0.625 and stays there. The square makes the fall speed up: at u = 0.3125,
    // `e` is 0.5 and a quarter of the angle is done.
    const float e = std::min(1.0f, u * 1.6f);  // over in the first part of the death
    m.degrees += (facesLeft ? -1.0f : 1.0f) * mo.fall * e * e;
    m.fromFeet = true;
  }
  // Must come after the flash, which sets the whole tint with an alpha of 1. Fully opaque until u
  // = 0.6, half gone at 0.8.
  if (mo.fade) m.tint.a = std::clamp((1 - u) * 2.5f, 0.0f, 1.0f);  // gone over the last part
  return m;
}

// Gives the motion of a blow on top of whatever the figure is playing, to be joined by combine. A
// negative hitSeconds means no hit.
ArtMove ArtMap::hitMove(const ArtEntry& e, const FigurePose& pose, bool facesLeft) const {
  if (pose.hitSeconds < 0 || !e.animated()) return {};
  // No length is given, so move spreads the motion over the art's own total, the same time at
  // which the check below ends it.
  FigurePose hit{"hit", pose.skin, pose.hitSeconds, 0, false, -1};
  const ArtAnimation* a = animation(e, hit);
  // Only a hit with a flash or recoil (the lookup falls back to the standing animation, which
  // has neither), and only until it is over.
  if (!a || !(a->motion.recoil != 0 || a->motion.flashes) || pose.hitSeconds >= a->total)
    return {};
  return move(*a, hit, facesLeft);
}

// Shifts and angles add up; tints multiply, so a colour of all ones changes nothing and a fade on
// either side still shows.
ArtMove ArtMap::combine(const ArtMove& a, const ArtMove& b) {
  ArtMove m = a;
  m.dx += b.dx;
  m.dy += b.dy;
  m.degrees += b.degrees;
  m.fromFeet = a.fromFeet || b.fromFeet;
  m.tint = Color(a.tint.r * b.tint.r, a.tint.g * b.tint.g, a.tint.b * b.tint.b, a.tint.a * b.tint.a);
  return m;
}

// One picture for an entry without a pose: the image, or else the first frame of "idle" or of the
// animation the lookup falls back to. Null for an entry that has neither, such as a placeholder or
// a composed picture.
const std::string* ArtMap::still(const ArtEntry& e) const {
  if (!e.image.empty()) return &e.image;
  const ArtAnimation* a = animation(e, {});
  return a && !a->frames.empty() ? &a->frames.front().file : nullptr;
}

namespace art {

// Takes the first line that defines the ramp, as comma-separated rrggbb values, and ignores later
// ones. One bad item makes the whole result empty, which callers treat as no ramp. Blanks after an
// item, a carriage return too, are dropped; a blank before one makes it too long and is refused.
std::vector<uint32_t> readPalette(std::string_view text) {
  std::vector<uint32_t> out;
  size_t at = 0;
  while ((at = text.find("magenta=", at)) != std::string_view::npos) {
    // Only a line that starts with the key (after blanks) defines the ramp.
    size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    bool blank = std::all_of(text.begin() + long(lineStart), text.begin() + long(at),
                             [](char c) { return c == ' ' || c == '\t'; });
    // Steps over the eight characters of the key, both to reach the values and so that the search
    // moves on when this match was inside another word or line.
    at += 8;
    if (!blank) continue;
    size_t end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    size_t p = 0;
    while (p < line.size()) {
      size_t q = line.find(',', p);
      std::string_view item = line.substr(p, q == std::string_view::npos ? q : q - p);
      while (!item.empty() && std::isspace(static_cast<unsigned char>(item.back())))
        item.remove_suffix(1);
      if (item.size() != 6) return {};
      uint32_t v = 0;
      for (char c : item) {
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                            : -1;
        if (d < 0) return {};
        v = v * 16 + uint32_t(d);
      }
      out.push_back(v);
      if (q == std::string_view::npos) break;
      p = q + 1;
    }
    return out;
  }
  return out;
}

// Maps each colour of the ramp to one between the side's darkest, middle and brightest colours, by
// its average brightness. With 0xff00ff as the key colour the reference is 170: 0x550055 lies a
// third of the way from darkest to middle, and white gets the brightest.
ColorMap sideColorMap(const std::vector<uint32_t>& palette, const SideColors& side) {
  ColorMap out;
  if (palette.empty()) return out;
  auto avg = [](uint32_t c) {
    return (float((c >> 16) & 255) + float((c >> 8) & 255) + float(c & 255)) / 3.0f;
  };
  // The ramp's key colour is the most saturated one (the palette's pure magenta), whose
  // brightness stands for the side's middle colour.
  uint32_t key = palette[0];
  // Starts below any saturation so that the first colour is taken even if it is grey; on a tie the
  // earlier one stays.
  int best = -1;
  for (uint32_t c : palette) {
    int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
    int sat = std::max({r, g, b}) - std::min({r, g, b});
    if (sat > best) {
      best = sat;
      key = c;
    }
  }
  // At least 1, so that a ramp of nothing but black does not divide by zero.
  const float ref = std::max(1.0f, avg(key));
  for (uint32_t c : palette) {
    float k = avg(c) / ref;
    Color o;
    if (k <= 1) {
      o = {side.min.r + (side.mid.r - side.min.r) * k, side.min.g + (side.mid.g - side.min.g) * k,
           side.min.b + (side.mid.b - side.min.b) * k, 1};
    } else {
      // The part above the reference, scaled so that white, the brightest average there is,
      // reaches 1.
      float u = std::min(1.0f, (k - 1) / std::max(1e-3f, 255.0f / ref - 1));
      o = {side.mid.r + (side.max.r - side.mid.r) * u, side.mid.g + (side.max.g - side.mid.g) * u,
           side.mid.b + (side.max.b - side.mid.b) * u, 1};
    }
    out[c] = pack(o);
  }
  return out;
}

// Changes the buffer in place; it must hold four bytes per pixel, in the order red, green, blue,
// alpha. Only exact matches change and alpha stays, so a shade blended between two ramp colours
// keeps its own colour unless it is in the map. A pixel is looked up once, before it is written,
// so a new colour that is itself in the ramp is not mapped again.
void recolor(uint8_t* rgba, size_t pixels, const ColorMap& map) {
  if (map.empty()) return;
  for (size_t i = 0; i < pixels; ++i) {
    uint8_t* p = rgba + i * 4;
    if (p[3] == 0) continue;
    auto it = map.find((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
    if (it == map.end()) continue;
    p[0] = uint8_t(it->second >> 16);
    p[1] = uint8_t(it->second >> 8);
    p[2] = uint8_t(it->second);
  }
}

// Walks from the object up through its parents and takes the nearest source of a pose and the
// nearest enabled HitFlash, each on its own: a part of a figure can find its pose on one ancestor
// and the flash on a higher one. On the same object PoseClock goes before SkeletonAnimation, and
// that before Animator.
FigurePose poseOf(const GameObject& obj) {
  FigurePose p;
  bool figure = false, flash = false;
  for (const GameObject* o = &obj; o && !(figure && flash);
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (!flash)
      if (auto* hit = o->getComponent<HitFlash>(); hit && hit->enabled()) {
        p.hitSeconds = hit->since(time().time);
        flash = true;
      }
    // The pose is settled; the walk goes on only to look for the flash.
    if (figure) continue;
    if (auto* clock = o->getComponent<PoseClock>(); clock && clock->enabled()) {
      p.animation = clock->animation;
      p.length = clock->length;
      p.seconds = clock->seconds(time().time);
      p.loop = false;
      figure = true;
    } else if (auto* fig = o->getComponent<SkeletonAnimation>(); fig && fig->enabled()) {
      p.animation = fig->currentAnimation();
      p.skin = fig->skin();
      p.seconds = fig->trackTime();
      p.length = fig->animationEnd();
      p.loop = fig->currentLoop();
      figure = true;
    } else if (auto* an = o->getComponent<Animator>(); an && an->enabled() && an->controller()) {
      StateInfo s = an->stateInfo();
      p.animation = std::string(s.name);
      p.skin = an->artSkin;
      p.length = s.length;
      // The Animator tells its time in lengths of the state, so it is turned into seconds here:
      // 1.25 of a 0.8 s state is 1 s.
      p.seconds = s.normalizedTime * s.length;
      p.loop = s.loop;
      figure = true;
    }
  }
  return p;
}

}  // namespace art

ArtLibrary& ArtLibrary::get() { return Context::current().single<ArtLibrary>(); }

// Runs once: the mark is set before the work, so a failure is not tried again and not logged on
// each request. When the text cannot be read `map_` stays null.
void ArtLibrary::load() {
  if (loaded_) return;
  loaded_ = true;
  const std::string res = mappingPath();
  std::string error;
  auto text = Resources::loadText(res, error);
  const std::string name = Resources::displayName(res);
  if (!text) {
    log::warn(name + ": " + error + ": drawing placeholders");
    return;
  }
  std::vector<std::string> errors;
  // Files are checked against the installed set only when it is there.
  ArtMap probe = ArtMap::read(*text, name, errors, false);
  if (probe.root().empty()) {
    // Not the set missing: the file itself is wrong, and says where.
    broken_ = true;
    for (const std::string& e : errors) log::error(e);
    log::warn("art: " + name +
              (errors.empty() ? std::string(" names no art set folder (\"root\")")
                              : std::string(" cannot be used")) +
              ": drawing placeholders");
    map_ = std::make_unique<ArtMap>(std::move(probe));
    return;
  }
  missingWhy_ = probe.notInstalledBecause();
  installed_ = missingWhy_.empty();
  if (!installed_) {
    for (const std::string& e : errors) log::error(e);
    map_ = std::make_unique<ArtMap>(std::move(probe));
    return;
  }
  // The second reading finds the mapping's own errors again, so the first list is dropped to have
  // each logged once.
  errors.clear();
  map_ = std::make_unique<ArtMap>(ArtMap::read(*text, name, errors, true));
  for (const std::string& e : errors) log::error(e);
}

// Gives the mapping even when the set is missing or the root could not be read, so names can be
// looked up without pictures. Null when the text itself could not be loaded. Callers that draw
// should ask active().
const ArtMap* ArtLibrary::mapping() {
  load();
  return map_.get();
}

// Null means draw placeholders. In placeholder mode it returns before load, so no mapping is read
// for this call. The missing set is logged once, however often this is asked.
const ArtMap* ArtLibrary::active() {
  if (mode_ == Mode::Placeholder) return nullptr;
  load();
  if (!map_ || broken_) return nullptr;
  if (!installed_) {
    if (!toldMissing_) {
      toldMissing_ = true;
      log::warn("art: the free art set (Debian package wesnoth-1.16-data) is not installed: "
                "looked in " + log::printable(map_->root()) + " (" + missingWhy_ +
                "); drawing placeholders");
    }
    return nullptr;
  }
  return map_.get();
}

// Puts a ready map in place and marks it loaded, so that load does not replace it. The palette is
// forgotten because it belonged to the former map. Pointers that mapping() or active() gave out
// before are no longer valid.
void ArtLibrary::use(ArtMap map) {
  map_ = std::make_unique<ArtMap>(std::move(map));
  loaded_ = installed_ = true;
  broken_ = false;
  paletteRead_ = false;
  palette_.clear();
  mode_ = Mode::Art;
}

// Read on the first request and then kept, a failure too, so its warning comes once. An empty ramp
// leads to an empty ColorMap, with which recolor leaves the pixels as they are.
const std::vector<uint32_t>& ArtLibrary::palette() {
  if (paletteRead_) return palette_;
  paletteRead_ = true;
  const ArtMap* m = mapping();
  if (!m || m->paletteFile().empty()) return palette_;
  std::string error;
  auto text = Resources::readFile(m->path(m->paletteFile()), error);
  if (!text) {
    log::warn("art: " + m->path(m->paletteFile()) + ": " + error + ": sides keep their colours");
    return palette_;
  }
  palette_ = art::readPalette(*text);
  if (palette_.empty())
    log::warn("art: " + m->path(m->paletteFile()) +
              ": no \"magenta\" colour ramp: sides keep their colours");
  return palette_;
}

}  // namespace plat
