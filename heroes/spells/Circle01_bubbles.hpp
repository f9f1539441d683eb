#pragma once
// A pooled bubble spell (item "Circle01_bubbles"): from `play` on it scans a wide rectangle
// reaching 5 units to its left every 0.5 s with weapon code 11000; after `bullet_life_time` its
// sound "fire" stops and it goes back to the pool, which ends the scan. A later `play` starts
// it afresh.
#include <string_view>

#include "heroes/spells/AreaSpell.hpp"

class Circle01_bubbles : public AreaSpell {
  PLAT_COMPONENT(Circle01_bubbles)
 public:
  static void describe(plat::Describe<Circle01_bubbles>& d);
  static constexpr Scan kScan{11000, 0.5f, -5.0f, 0.6f, -1.0f, 1.0f};
  static constexpr std::string_view kItem = "Circle01_bubbles";

  float bullet_life_time = 2;
  plat::Ref<plat::AudioSource> tfiremusic;

  void play(int32_t ttimer);
  // Stops the sound at once and goes back to the pool.
  void die();
  plat::Routine burning() { return scanEvery(kScan); }
  plat::Routine waitfireover();
};
