#pragma once
// The flame a burning older-family enemy carries (scene object "magic_fire_small", copied onto
// the enemy). Once played it sends its carrier "hurtByWeapon" 88 every 0.3 s until it is
// destroyed, 6 s after `play` at the latest (the carrier's own "unfired" removes it sooner).
#include "platform/scene/Component.hpp"

class FireMagicsmall : public plat::Component {
  PLAT_COMPONENT(FireMagicsmall)
 public:
  static void describe(plat::Describe<FireMagicsmall>& d);

  // The weapon code a burn tick carries.
  static constexpr int32_t kBurnCode = 88;

  // Set at creation; over() clears it. Nothing reads it: the ticks go on until destruction.
  bool isAffecting = true;

  void play();
  void over();
  plat::Routine burning();
};
