#include "platform/render/ArtMap.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

namespace {

using nlohmann::json;

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A file name of the art set: relative, plain segments (the set's folder is never left).
bool plainFile(const std::string& f) { return !f.empty() && Resources::isSafePath(f); }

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
    out = j.get<std::string>();
    if (!plainFile(out)) {
      std::string why = log::printable(out);
      why.insert(0, 1, '"');
      why += "\" is not a plain relative file name";
      fail(where, why);
      return false;
    }
    std::error_code ec;
    if (checkFiles && !std::filesystem::is_regular_file(map.path(out), ec)) {
      fail(where, "no such file: " + map.path(out));
      return false;
    }
    return true;
  }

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
    for (size_t i = 0; i < times.size(); ++i)
      if (!(times[i] > 0) || !std::isfinite(times[i])) {
        fail(where + (j.contains("times") ? "/times/" + std::to_string(i) : "/time"),
             "expected a time above 0 seconds");
        return false;
      }
    bool ok = true;
    for (size_t i = 0; i < frames->size(); ++i) {
      ArtFrame f;
      f.time = times[i];
      if (!fileOk(where + "/frames/" + std::to_string(i), (*frames)[i], f.file)) {
        ok = false;
        continue;
      }
      out.frames.push_back(std::move(f));
      out.total += times[i];
    }
    return ok;
  }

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
    if (auto s = j.find("scale"); s != j.end()) {
      if (!s->is_number() || !(s->get<float>() > 0)) {
        fail(where + "/scale", "expected a number above 0");
        return false;
      }
      e.scale = s->get<float>();
    }
    if (auto t = j.find("turn"); t != j.end()) {
      const int deg = t->is_number_integer() ? t->get<int>() : 1;
      if (deg % 45 != 0 || deg < -360 || deg > 360) {
        fail(where + "/turn", "expected degrees: a multiple of 45 from -360 to 360");
        return false;
      }
      e.turn = deg / 45;  // eighths of a turn
    }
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
      for (auto it = s->begin(); it != s->end(); ++it)
        ok = animations(where + "/skins/" + it.key(), it.value(), e.skins[it.key()]) && ok;
    }
    if (ok && e.image.empty() && e.animations.empty() && !e.placeholder) {
      fail(where, "names no picture: give \"image\", \"animations\" or \"placeholder\": true");
      return false;
    }
    return ok;
  }
};

bool readColorText(const json& j, Color& out) {
  return j.is_string() && Color::parseHex(j.get<std::string>().c_str(), out);
}

uint32_t pack(Color c) {
  auto b = [](float v) { return uint32_t(std::lround(clamp01(v) * 255)); };
  return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

}  // namespace

std::string ArtMap::path(std::string_view file) const {
  return root_.empty() ? std::string(file) : root_ + "/" + std::string(file);
}

const SideColors* ArtMap::side(std::string_view name) const {
  auto it = sides_.find(name);
  return it == sides_.end() ? nullptr : &it->second;
}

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
  auto sprites = j.find("sprites");
  if (sprites == j.end() || !sprites->is_object()) {
    r.fail("/sprites", "expected {sprite name: {...}}");
  } else {
    for (auto it = sprites->begin(); it != sprites->end(); ++it) {
      ArtEntry e;
      if (r.entry("/sprites/" + it.key(), it.value(), e)) m.sprites_[it.key()] = std::move(e);
    }
  }
  if (auto it = j.find("objects"); it != j.end()) {
    if (!it->is_object()) r.fail("/objects", "expected {\"parent/name\": sprite name}");
    else
      for (auto o = it->begin(); o != it->end(); ++o) {
        if (!o.value().is_string() || !m.find(o.value().get<std::string>()))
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
  std::string_view parent, name;
};
// Compares "parent/name" with `s` the way the strings themselves compare.
int comparePath(const ParentAndName& k, std::string_view s) {
  for (std::string_view part : {k.parent, std::string_view("/"), k.name}) {
    const size_t n = std::min(part.size(), s.size());
    if (int c = part.substr(0, n).compare(s.substr(0, n))) return c;
    if (n < part.size()) return 1;  // `s` ended first
    s.remove_prefix(n);
  }
  return s.empty() ? 0 : -1;
}
[[maybe_unused]] bool operator<(const ParentAndName& k, const std::string& s) {
  return comparePath(k, s) < 0;
}
[[maybe_unused]] bool operator<(const std::string& s, const ParentAndName& k) {
  return comparePath(k, s) > 0;
}
}  // namespace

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

const ArtAnimation* ArtMap::animation(const ArtEntry& e, const FigurePose& pose) const {
  const std::map<std::string, ArtAnimation>* sets[2] = {nullptr, &e.animations};
  if (!pose.skin.empty())
    if (auto s = e.skins.find(pose.skin); s != e.skins.end()) sets[0] = &s->second;
  auto look = [&](const std::string& name) -> const ArtAnimation* {
    for (auto* set : sets)
      if (set)
        if (auto it = set->find(name); it != set->end()) return &it->second;
    return nullptr;
  };
  const std::string name = lower(pose.animation);
  if (!name.empty()) {
    if (auto* a = look(name)) return a;
    if (auto al = aliases_.find(name); al != aliases_.end())
      for (const std::string& other : al->second)
        if (auto* a = look(other)) return a;
  }
  if (auto* a = look("idle")) return a;
  for (auto* set : sets)
    if (set && !set->empty()) return &set->begin()->second;
  return nullptr;
}

const ArtFrame* ArtMap::frame(const ArtEntry& e, const FigurePose& pose, float clock) const {
  const ArtAnimation* a = animation(e, pose);
  if (!a || a->frames.empty() || !(a->total > 0)) return nullptr;
  // How far into the art's own sequence, in its seconds.
  float t;
  if (!pose.animation.empty() && pose.length > 0) {
    float n = pose.seconds / pose.length;
    if (pose.loop) n -= std::floor(n);
    t = std::clamp(n, 0.0f, 1.0f) * a->total;
  } else {
    float s = pose.animation.empty() ? clock : pose.seconds;
    t = pose.loop || pose.animation.empty() ? std::fmod(std::max(0.0f, s), a->total)
                                            : std::min(std::max(0.0f, s), a->total);
  }
  for (const ArtFrame& f : a->frames) {
    if (t < f.time) return &f;
    t -= f.time;
  }
  return &a->frames.back();
}

const std::string* ArtMap::still(const ArtEntry& e) const {
  if (!e.image.empty()) return &e.image;
  const ArtAnimation* a = animation(e, {});
  return a && !a->frames.empty() ? &a->frames.front().file : nullptr;
}

namespace art {

std::vector<uint32_t> readPalette(std::string_view text) {
  std::vector<uint32_t> out;
  size_t at = 0;
  while ((at = text.find("magenta=", at)) != std::string_view::npos) {
    // Only a line that starts with the key (after blanks) defines the ramp.
    size_t lineStart = text.rfind('\n', at);
    lineStart = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    bool blank = std::all_of(text.begin() + long(lineStart), text.begin() + long(at),
                             [](char c) { return c == ' ' || c == '\t'; });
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

ColorMap sideColorMap(const std::vector<uint32_t>& palette, const SideColors& side) {
  ColorMap out;
  if (palette.empty()) return out;
  auto avg = [](uint32_t c) {
    return (float((c >> 16) & 255) + float((c >> 8) & 255) + float(c & 255)) / 3.0f;
  };
  // The ramp's key colour is the most saturated one (the palette's pure magenta), whose
  // brightness stands for the side's middle colour.
  uint32_t key = palette[0];
  int best = -1;
  for (uint32_t c : palette) {
    int r = int((c >> 16) & 255), g = int((c >> 8) & 255), b = int(c & 255);
    int sat = std::max({r, g, b}) - std::min({r, g, b});
    if (sat > best) {
      best = sat;
      key = c;
    }
  }
  const float ref = std::max(1.0f, avg(key));
  for (uint32_t c : palette) {
    float k = avg(c) / ref;
    Color o;
    if (k <= 1) {
      o = {side.min.r + (side.mid.r - side.min.r) * k, side.min.g + (side.mid.g - side.min.g) * k,
           side.min.b + (side.mid.b - side.min.b) * k, 1};
    } else {
      float u = std::min(1.0f, (k - 1) / std::max(1e-3f, 255.0f / ref - 1));
      o = {side.mid.r + (side.max.r - side.mid.r) * u, side.mid.g + (side.max.g - side.mid.g) * u,
           side.mid.b + (side.max.b - side.mid.b) * u, 1};
    }
    out[c] = pack(o);
  }
  return out;
}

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

FigurePose poseOf(const GameObject& obj) {
  FigurePose p;
  for (const GameObject* o = &obj; o;
       o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (auto* fig = o->getComponent<SkeletonAnimation>(); fig && fig->enabled()) {
      p.animation = fig->currentAnimation();
      p.skin = fig->skin();
      p.seconds = fig->trackTime();
      p.length = fig->animationEnd();
      p.loop = fig->currentLoop();
      return p;
    }
    if (auto* an = o->getComponent<Animator>(); an && an->enabled() && an->controller()) {
      StateInfo s = an->stateInfo();
      p.animation = std::string(s.name);
      p.length = s.length;
      p.seconds = s.normalizedTime * s.length;
      p.loop = s.loop;
      return p;
    }
  }
  return p;
}

}  // namespace art

ArtLibrary& ArtLibrary::get() { return Context::current().single<ArtLibrary>(); }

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
  std::error_code ec;
  installed_ = !probe.root().empty() && std::filesystem::is_directory(probe.root(), ec);
  if (!installed_) {
    for (const std::string& e : errors) log::error(e);
    map_ = std::make_unique<ArtMap>(std::move(probe));
    return;
  }
  errors.clear();
  map_ = std::make_unique<ArtMap>(ArtMap::read(*text, name, errors, true));
  for (const std::string& e : errors) log::error(e);
}

const ArtMap* ArtLibrary::mapping() {
  load();
  return map_.get();
}

const ArtMap* ArtLibrary::active() {
  if (mode_ == Mode::Placeholder) return nullptr;
  load();
  if (!map_) return nullptr;
  if (!installed_) {
    if (!toldMissing_) {
      toldMissing_ = true;
      log::warn("art: the free art set (Debian package wesnoth-1.16-data) is not installed: "
                "looked in " +
                (map_->root().empty() ? std::string("(no folder given)") : map_->root()) +
                "; drawing placeholders");
    }
    return nullptr;
  }
  return map_.get();
}

void ArtLibrary::use(ArtMap map) {
  map_ = std::make_unique<ArtMap>(std::move(map));
  loaded_ = installed_ = true;
  paletteRead_ = false;
  palette_.clear();
  mode_ = Mode::Art;
}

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
