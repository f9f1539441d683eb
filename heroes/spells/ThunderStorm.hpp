#pragma once
// A storm bolt ("magic_storm" clones): from `play` on it scans a thin column above itself every
// 0.2 s with weapon code 2104 and destroys itself 1.5 s later; its sound "elec" stops after 1.4 s.
#include "heroes/spells/AreaSpell.hpp"

class ThunderStorm : public AreaSpell {
  PLAT_COMPONENT(ThunderStorm)
 public:
  static void describe(plat::Describe<ThunderStorm>& d);
  static constexpr Scan kScan{2104, 0.2f, -0.1f, 0.1f, 0.3f, 1.0f};
  static constexpr float kLife = 1.5f;
  static constexpr float kSoundTime = 1.4f;

  bool isAffecting = true;
  plat::Ref<plat::AudioSource> tfiremusic;
  float thunderovertime = kSoundTime;

  void play();
  void over() { isAffecting = false; }
  plat::Routine burning() { return scanEvery(kScan); }
  plat::Routine waitfireover() { return stopSoundAfter(thunderovertime, tfiremusic); }
};
