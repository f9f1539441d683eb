#pragma once
// A fire on the field ("magic_fire1" and its clones): from `play` on it scans a narrow column
// above itself every 0.5 s with weapon code 2003 for as long as it exists; its sound "fire"
// stops after 4 s. The length given to `play` is not used: both fire spawners burn alike.
#include "heroes/spells/AreaSpell.hpp"

class FireMagic : public AreaSpell {
  PLAT_COMPONENT(FireMagic)
 public:
  static void describe(plat::Describe<FireMagic>& d);
  static constexpr Scan kScan{2003, 0.5f, -0.2f, 0.2f, 0.3f, 1.0f};

  bool isAffecting = true;
  plat::Ref<plat::AudioSource> tfiremusic;
  float fireovertime = 4;

  void play(int32_t ttimer);
  void over() { isAffecting = false; }
  plat::Routine burning() { return scanEvery(kScan); }
  plat::Routine waitfireover() { return stopSoundAfter(fireovertime, tfiremusic); }
};
