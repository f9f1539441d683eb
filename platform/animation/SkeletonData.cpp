/*
 * Turns a skeleton's JSON into checked, unchanging data and finds skins and animations in it by
 * name. load() goes through the reader's process-wide cache, which calls read() the first time a
 * name is asked for. read() stops at the first fault and gives null, so a half-filled object never
 * gets out. What it enforces, such as at least one skin and durations above zero, is relied on by
 * the playing code without further checks.
 */
#include "platform/animation/SkeletonData.hpp"

#include <algorithm>

#include "platform/animation/AssetReader.hpp"
#include "platform/core/Log.hpp"

namespace plat {

SkeletonData::Ptr SkeletonData::read(const Json& doc, const std::string& file, std::string& error) {
  AssetReader r(file);
  auto d = std::make_shared<SkeletonData>();
  // name() therefore gives the file path as passed in, not the bare skeleton name.
  d->name_ = file;
  auto done = [&]() -> Ptr {
    error = r.error();
    return r.ok() ? d : nullptr;
  };
  if (!r.keys(doc, "", {"size", "skins", "animations"})) return done();
  if (doc.contains("size")) {
    const Json& s = doc["size"];
    // In these returns the comma runs fail() first, so that done() finds the fault recorded and
    // gives null.
    if (!s.is_array() || s.size() != 2 || !s[0].is_number() || !s[1].is_number() ||
        s[0].get<float>() <= 0 || s[1].get<float>() <= 0)
      return r.fail("size", "want [width, height], both above 0"), done();
    d->size_ = {s[0].get<float>(), s[1].get<float>()};
  }
  if (!doc.contains("skins") || !r.object(doc["skins"], "skins") || doc["skins"].empty())
    return r.fail("skins", "want at least one skin"), done();
  for (const auto& [name, skin] : doc["skins"].items()) {
    const std::string path = "skins." + name;
    Skin s{name, {}};
    std::string tint;
    if (!r.keys(skin, path, {"tint"}) || !r.text(skin, "tint", path, tint, false)) return done();
    // An absent or empty tint keeps the default colour.
    if (!tint.empty() && !Color::parseHex(tint.c_str(), s.tint))
      return r.fail(path + ".tint", "want \"#rrggbb\" or \"#rrggbbaa\""), done();
    d->skins_.push_back(std::move(s));
  }
  if (!doc.contains("animations") || !r.object(doc["animations"], "animations") ||
      doc["animations"].empty())
    return r.fail("animations", "want at least one animation"), done();
  for (const auto& [name, anim] : doc["animations"].items()) {
    const std::string path = "animations." + name;
    Animation a;
    a.name = name;
    // The lower limit matters beyond tidiness: the playing code divides by the duration to count
    // passes.
    if (!r.keys(anim, path, {"duration", "events"}) ||
        !r.number(anim, "duration", path, a.duration, true, 0.001f, 3600))
      return done();
    if (anim.contains("events")) {
      const Json& es = anim["events"];
      if (!es.is_array()) return r.fail(path + ".events", "want a list"), done();
      for (size_t i = 0; i < es.size(); ++i) {
        const std::string ep = path + ".events[" + std::to_string(i) + "]";
        Event e;
        // Read as a number and cut to a whole one below, so 2.7 becomes 2; the limits of 1e9 keep
        // the conversion within an int.
        float iv = 0;
        if (!r.keys(es[i], ep, {"time", "name", "int", "float", "string"}) ||
            !r.number(es[i], "time", ep, e.time, true, 0, a.duration) ||
            !r.text(es[i], "name", ep, e.name, true) ||
            !r.number(es[i], "int", ep, iv, false, -1e9f, 1e9f) ||
            !r.number(es[i], "float", ep, e.floatValue, false, -1e9f, 1e9f))
          return done();
        if (es[i].contains("string")) {
          if (!es[i]["string"].is_string()) return r.fail(ep + ".string", "want a text"), done();
          e.stringValue = es[i]["string"].get<std::string>();
        }
        e.intValue = int(iv);
        a.events.push_back(std::move(e));
      }
      // Playback sends events in list order, so they must be sorted by time; the stable sort keeps
      // the file's order for equal times.
      std::stable_sort(a.events.begin(), a.events.end(),
                       [](const Event& x, const Event& y) { return x.time < y.time; });
    }
    d->animations_.push_back(std::move(a));
  }
  return done();
}

// A failed load is cached as null too, so a file repaired later is not read again in this process.
SkeletonData::Ptr SkeletonData::load(std::string_view name) {
  return AssetReader::cached<SkeletonData>("skeletons", name, "skeleton");
}

// The pointer belongs to this object and lives only as long as it does; null when no skin has the
// name.
const SkeletonData::Skin* SkeletonData::findSkin(std::string_view name) const {
  for (const Skin& s : skins_)
    if (s.name == name) return &s;
  return nullptr;
}

const SkeletonData::Animation* SkeletonData::findAnimation(std::string_view name) const {
  for (const Animation& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

}  // namespace plat
