/*
 * Builds the sound balance from JSON, starting from neutral defaults and overwriting only what
 * passes its checks. The fixed sections go through one table-driven reader that writes straight
 * into the mix being built, while levels and tracks are keyed by free names and get their own
 * loops. Errors are collected and never stop the reading of later sections. Levels stay in dB here
 * until a caller converts them to a gain.
 */
#include "platform/audio/SoundMix.hpp"

#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "platform/audio/SoundTable.hpp"

namespace plat {

namespace {

// Reads the numbers `keys` of one section; an unknown key or a number out of its range is an
// error naming the section and the key, and leaves the field as it was.
struct Field {
  const char* key;
  float* out;
  float lo, hi;
};

std::string shortNumber(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", double(v));
  return text;
}

// A missing section is no error. Each key stands alone, so a bad one is reported and skipped while
// its neighbours still take effect.
void readSection(const Json& doc, const char* section, std::initializer_list<Field> fields,
                 const std::string& file, std::vector<std::string>& errors) {
  if (!doc.contains(section)) return;
  const Json& s = doc[section];
  const std::string at = file + ": " + section;
  if (!s.is_object()) {
    errors.push_back(at + ": want an object");
    return;
  }
  for (const auto& [key, value] : s.items()) {
    const Field* f = nullptr;
    for (const Field& c : fields)
      if (key == c.key) f = &c;
    if (!f) {
      errors.push_back(at + "." + key + ": unknown field");
      continue;
    }
    if (!value.is_number() || value.get<double>() < f->lo || value.get<double>() > f->hi) {
      errors.push_back(at + "." + key + ": want a number from " + shortNumber(f->lo) + " to " +
                       shortNumber(f->hi));
      continue;
    }
    *f->out = value.get<float>();
  }
}

}  // namespace

// Amplitude ratio, not power: 0 dB gives 1, -6 dB about 0.5 and 20 dB gives 10.
float SoundMix::gainOf(float dB) { return std::pow(10.0f, dB / 20.0f); }

SoundMix SoundMix::read(const Json& doc, const std::string& file,
                        std::vector<std::string>& errors) {
  SoundMix mix;
  if (!doc.is_object()) {
    errors.push_back(file + ": want an object");
    return mix;
  }
  for (const auto& [key, value] : doc.items()) {
    static const char* const known[] = {"about", "master", "copies", "levels", "music", "bed"};
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) errors.push_back(file + ": " + key + ": unknown section");
    (void)value;
  }
  Master& m = mix.master_;
  readSection(doc, "master",
              {{"headroom", &m.headroom, -24, 0},
               {"ceiling", &m.ceiling, -12, 0},
               {"lookahead", &m.lookahead, 0, 0.05f},
               {"release", &m.release, 0.01f, 5}},
              file, errors);
  // Read as a float because the section reader writes only floats, then cut to a whole number: 3.7
  // becomes 3. If the key is missing or rejected it stays 0, which means no cap.
  float most = 0;
  Copies& c = mix.copies_;
  readSection(doc, "copies",
              {{"most", &most, 0, 64}, {"stagger", &c.stagger, 0, 0.2f}, {"fall", &c.fall, -24, 0}},
              file, errors);
  c.most = int(most);
  readSection(doc, "bed", {{"level", &mix.bed_.level, -60, 0}, {"fade", &mix.bed_.fade, 0, 10}},
              file, errors);
  // `l` is null when the section is absent, so neither branch runs; the second branch is reached
  // with an object only.
  if (const Json* l = doc.contains("levels") ? &doc["levels"] : nullptr; l && !l->is_object()) {
    errors.push_back(file + ": levels: want {sound name: dB}");
  } else if (l) {
    for (const auto& [name, value] : l->items()) {
      if (value.is_number() && std::fabs(value.get<double>()) <= 24)
        mix.levels_[name] = value.get<float>();
      else
        errors.push_back(file + ": levels." + name + ": want a number from -24 to 24");
    }
  }
  if (const Json* t = doc.contains("music") ? &doc["music"] : nullptr; t && !t->is_object()) {
    errors.push_back(file + ": music: want {track name: {start, end}}");
  } else if (t) {
    for (const auto& [name, value] : t->items()) {
      Track track;
      // The section reader returns nothing, so a longer error list is the sign that this track
      // failed. It is then dropped whole, where the sections above keep their good fields.
      const size_t before = errors.size();
      readSection(*t, name.c_str(), {{"start", &track.start, 0, 600}, {"end", &track.end, 0, 600}},
                  file + ": music", errors);
      if (errors.size() != before) continue;
      // An end of 0 stands for the end of the recording and passes with any start; otherwise start
      // 5.2 with end 5.2 is refused, as the loop would have no length.
      if (track.end > 0 && track.end <= track.start) {
        errors.push_back(file + ": music." + name + ": end must come after start");
        continue;
      }
      mix.tracks_[name] = track;
    }
  }
  return mix;
}

const SoundMix& SoundMix::shared() {
  static const SoundMix mix = readSoundTable<SoundMix>("sound/mix.json", "sound mix");
  return mix;
}

float SoundMix::level(std::string_view name) const {
  auto it = levels_.find(name);
  return it == levels_.end() ? 0.0f : it->second;
}

// The pointer leads into this mix's own map, so it must not outlive the mix.
const SoundMix::Track* SoundMix::track(std::string_view name) const {
  auto it = tracks_.find(name);
  return it == tracks_.end() ? nullptr : &it->second;
}

}  // namespace plat
