#pragma once
// A thunder bolt placed on the field ("magic_thunder" and its clones): from `play` on it scans a
// thin column above itself every 0.2 s and sends weapon code 2004 to the enemies in it, for as
// long as it exists. Its sound "elec" stops after `thunderovertime`.
#include "heroes/spells/AreaSpell.hpp"

class ThunderMagic : public AreaSpell {
  PLAT_COMPONENT(ThunderMagic)
 public:
  static void describe(plat::Describe<ThunderMagic>& d);
  static constexpr Scan kScan{2004, 0.2f, -0.1f, 0.1f, 0.3f, 1.0f};

  bool isAffecting = true;
  plat::Ref<plat::AudioSource> tas;
  // Set on the template (a new component has 0: the sound is cut on the next frame).
  float thunderovertime = 0;

  void play();
  // Clears `isAffecting`; the scan does not read it.
  void over() { isAffecting = false; }
  plat::Routine burning() { return scanEvery(kScan); }
  plat::Routine waitsoundover() { return stopSoundAfter(thunderovertime, tas); }
};
