#pragma once
// The sound catalog: short tones made by code for sound names that have no file, so that a
// missing recording never silences the game. assets/sound/catalog.json:
//
//   { "clips": { "hit1": { "waveform": "square", "frequency": 220, "duration": 0.08,
//                          "volume": 0.5, "slide": -600 },
//                "bgmenu": { "waveform": "triangle", "notes": [262, 330, 392, 330],
//                            "duration": 2.0, "volume": 0.3 } } }
//
// waveform: sine, square, triangle, saw or noise; frequency in Hz (or "notes", played one after
// another, sharing the duration); slide in Hz per second; attack and release in seconds.
#include <map>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

class SoundCatalog {
 public:
  struct Tone {
    std::string waveform = "sine";
    std::vector<float> notes;  // frequencies in Hz
    float duration = 0.2f;
    float volume = 0.5f;
    float slide = 0;
    float attack = 0.005f;
    float release = 0.05f;
  };

  // Reads a catalog; problems are collected in `errors` ("file: clips.name.field: ...") and the
  // entries that are sound are kept.
  static SoundCatalog read(const Json& doc, const std::string& file,
                           std::vector<std::string>& errors);
  // The catalog of the assets folder, read once (empty with a warning when missing or broken).
  static const SoundCatalog& shared();

  const Tone* find(std::string_view name) const;
  size_t size() const { return tones_.size(); }
  // Renders a tone at 48 kHz, mono.
  static AudioClip::Ptr synthesize(std::string name, const Tone& tone);

 private:
  std::map<std::string, Tone, std::less<>> tones_;
};

}  // namespace plat
