/*
 * Turns JSON descriptions of tones into clips. Reading checks each entry by itself and stores it
 * under its name only when all its fields pass, so a bad entry costs one error line and the rest
 * stay usable. Rendering works the samples out anew on each call, with a running phase driving the
 * waveform and an envelope shaping each note. It divides by the number of notes, so it depends on
 * reading never to store an empty list.
 */
#include "platform/audio/SoundCatalog.hpp"

#include <cmath>

#include "platform/audio/SoundTable.hpp"

namespace plat {

namespace {

constexpr int kRate = 48000;
const char* const kWaveforms[] = {"sine", "square", "triangle", "saw", "noise"};

// A missing key is a success that leaves `out` at its default. Both bounds are inclusive and are
// compared as double, before the value is narrowed to float.
bool number(const Json& e, const char* key, float& out, float lo, float hi, std::string& err) {
  if (!e.contains(key)) return true;
  const Json& v = e[key];
  if (!v.is_number() || v.get<double>() < lo || v.get<double>() > hi) {
    err = std::string(key) + ": want a number from " + std::to_string(lo) + " to " +
          std::to_string(hi);
    return false;
  }
  out = v.get<float>();
  return true;
}

bool readTone(const Json& e, SoundCatalog::Tone& t, std::string& err) {
  if (!e.is_object()) {
    err = "want an object";
    return false;
  }
  for (const auto& [key, value] : e.items()) {
    static const char* const known[] = {"waveform", "frequency", "notes",  "duration",
                                        "volume",   "slide",     "attack", "release"};
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) {
      err = key + ": unknown field";
      return false;
    }
    (void)value;
  }
  if (e.contains("waveform")) {
    bool ok = e["waveform"].is_string();
    if (ok) {
      t.waveform = e["waveform"].get<std::string>();
      ok = false;
      for (const char* w : kWaveforms) ok = ok || t.waveform == w;
    }
    if (!ok) {
      err = "waveform: want sine, square, triangle, saw or noise";
      return false;
    }
  }
  // Without `notes` the tone is this single note. With `notes` the list replaces it, but a
  // `frequency` out of range still rejects the entry.
  float f = 440;
  if (!number(e, "frequency", f, 20, 20000, err)) return false;
  t.notes = {f};
  if (e.contains("notes")) {
    const Json& n = e["notes"];
    if (!n.is_array() || n.empty()) {
      err = "notes: want a list of frequencies";
      return false;
    }
    t.notes.clear();
    for (const Json& x : n) {
      if (!x.is_number() || x.get<double>() < 20 || x.get<double>() > 20000) {
        err = "notes: want frequencies from 20 to 20000";
        return false;
      }
      t.notes.push_back(x.get<float>());
    }
  }
  return number(e, "duration", t.duration, 0.005f, 30, err) &&
         number(e, "volume", t.volume, 0, 1, err) &&
         number(e, "slide", t.slide, -20000, 20000, err) &&
         number(e, "attack", t.attack, 0, 5, err) && number(e, "release", t.release, 0, 5, err);
}

}  // namespace

SoundCatalog SoundCatalog::read(const Json& doc, const std::string& file,
                                std::vector<std::string>& errors) {
  SoundCatalog cat;
  if (!doc.is_object() || !doc.contains("clips") || !doc["clips"].is_object()) {
    errors.push_back(file + ": want an object with \"clips\"");
    return cat;
  }
  for (const auto& [name, entry] : doc["clips"].items()) {
    Tone t;
    std::string err;
    if (readTone(entry, t, err))
      cat.tones_.emplace(name, std::move(t));
    else
      errors.push_back(file + ": clips." + name + "." + err);
  }
  return cat;
}

const SoundCatalog& SoundCatalog::shared() {
  static const SoundCatalog cat =
      readSoundTable<SoundCatalog>(Resources::soundCatalogPath(), "sound catalog");
  return cat;
}

const SoundCatalog::Tone* SoundCatalog::find(std::string_view name) const {
  auto it = tones_.find(name);
  return it == tones_.end() ? nullptr : &it->second;
}

AudioClip::Ptr SoundCatalog::synthesize(std::string name, const Tone& t) {
  const int frames = std::max(1, int(t.duration * kRate));
  std::vector<float> s(size_t(frames), 0.0f);
  // Rounds down: 10 frames over 3 notes give 3 each, and frame 9 would then ask for note 3, which
  // the clamp in the loop turns into 2, the last.
  const int perNote = std::max(1, frames / int(t.notes.size()));
  // Seeding from the name makes a noise tone render the same samples every time.
  uint32_t noise = 0x2545f491u;
  for (char c : name) noise = noise * 31 + uint8_t(c);
  double phase = 0;
  for (int i = 0; i < frames; ++i) {
    const int note = std::min(int(t.notes.size()) - 1, i / perNote);
    const float secs = float(i % perNote) / kRate;
    // The slide starts over with each note: 220 Hz at -600 Hz per second is at 172 Hz after 0.08
    // s. The floor stops a long fall from reaching zero.
    const float freq = std::max(20.0f, t.notes[size_t(note)] + t.slide * secs);
    // Summing the phase keeps the wave continuous while the frequency slides or the note changes.
    phase += double(freq) / kRate;
    phase -= std::floor(phase);
    const float p = float(phase);
    float v;
    if (t.waveform == "square") {
      v = p < 0.5f ? 1.0f : -1.0f;
    } else if (t.waveform == "triangle") {
      v = 4 * std::fabs(p - 0.5f) - 1;
    } else if (t.waveform == "saw") {
      v = 2 * p - 1;
    } else if (t.waveform == "noise") {
      noise = noise * 1664525u + 1013904223u;
      v = float(noise >> 8) / float(1u << 23) - 1.0f;
    } else {
      v = std::sin(6.2831853f * p);
    }
    // Each note fades in and out so that notes and loop seams do not click.
    const float noteLen = float(perNote) / kRate;
    float env = 1;
    // The lower ramp wins. In a 0.08 s note with attack 0.005 and release 0.05, the gain is 0.8 at
    // 0.004 s and 0.4 at 0.06 s. A zero time skips its ramp and the division.
    if (t.attack > 0) env = std::min(env, secs / t.attack);
    if (t.release > 0) env = std::min(env, (noteLen - secs) / t.release);
    s[size_t(i)] = v * t.volume * std::clamp(env, 0.0f, 1.0f);
  }
  return AudioClip::make(std::move(name), kRate, 1, std::move(s), true);
}

}  // namespace plat
