#pragma once
// Homing missiles that scene objects set up and that strike only their own target: touching
// it, a missile with `destroyTargetOnCollision` sends it weapon code 1001 when it belongs to the
// missile pool and destroys it outright otherwise; without the flag it leaves the target alone.
// Either way it ends there; every other contact passes through. A missile without a target
// ends where it is. MissileControllercustom is the same controller under a second name.
#include "heroes/spells/HomingMissile.hpp"

namespace Kestrelwing {

class MissileController : public HomingMissile {
  PLAT_COMPONENT_NAMED(MissileController, "Kestrelwing.MissileController")
 public:
  static void describe(plat::Describe<MissileController>& d);
  static constexpr int32_t kCode = 1001;

  void onTriggerEnter2D(plat::Collider2D& other) override;
};

class MissileControllercustom : public MissileController {
  PLAT_COMPONENT_NAMED(MissileControllercustom, "Kestrelwing.MissileControllercustom")
 public:
  static void describe(plat::Describe<MissileControllercustom>& d);
};

}  // namespace Kestrelwing
