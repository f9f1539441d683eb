#pragma once
// How the game's sounds are balanced: the master bus (headroom and its limiter), how many copies
// of one effect sound at once, the level of each sound name, and where each music track starts
// and loops. assets/sound/mix.json:
//
//   { "master": { "headroom": -6, "ceiling": -1, "lookahead": 0.004, "release": 0.25 },
//     "copies": { "most": 4, "stagger": 0.012, "fall": -6 },
//     "levels": { "iceburge": -7, "click": 3 },
//     "music":  { "bgmenu": { "start": 5.2, "end": 210.8 } },
//     "bed":    { "level": -14, "fade": 1.5 } }
//
// Levels in dB, times in seconds. A name without a level plays as it was recorded.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/TypeInfo.hpp"

namespace plat {

class SoundMix {
 public:
  struct Master {
    float headroom = 0;     // dB the summed voices are lowered by before the limiter
    float ceiling = 0;      // dBFS the limiter holds every sample under
    float lookahead = 0;    // seconds the limiter sees coming (its delay); 0: no limiter
    float release = 0.25f;  // seconds for the limiter's gain to come back up
  };
  struct Copies {
    int most = 0;           // copies of one effect heard at once (0: any number)
    float stagger = 0;      // seconds between copies started in the same frame
    float fall = 0;         // dB each further copy of the same frame is quieter
  };
  struct Track {
    float start = 0;  // seconds: where the track starts and where its loop returns to
    float end = 0;    // seconds: where its loop turns back (0: the end of the recording)
  };
  struct Bed {
    float level = 0;  // dB under its own level a held track keeps sounding at
    float fade = 0;   // seconds it takes to get there
  };

  // Reads a mix; problems are collected in `errors` ("file: levels.name: ...") and what is
  // sound is kept.
  static SoundMix read(const Json& doc, const std::string& file, std::vector<std::string>& errors);
  // The mix of the assets folder, read once (everything neutral, with a warning, when missing
  // or broken).
  static const SoundMix& shared();

  const Master& master() const { return master_; }
  const Copies& copies() const { return copies_; }
  const Bed& bed() const { return bed_; }
  // The level of a sound name in dB (0 without one).
  float level(std::string_view name) const;
  const std::map<std::string, float, std::less<>>& levels() const { return levels_; }
  // Null for a name that is no track of the mix.
  const Track* track(std::string_view name) const;

  static float gainOf(float dB);

 private:
  Master master_;
  Copies copies_;
  Bed bed_;
  std::map<std::string, float, std::less<>> levels_;
  std::map<std::string, Track, std::less<>> tracks_;
};

}  // namespace plat
