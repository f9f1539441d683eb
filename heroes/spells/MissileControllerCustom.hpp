#pragma once
// The homing missile the launcher fires (MissileLaunchScript): it strikes the first collider
// tagged "enemy" it touches, target or not, with weapon code 88 and ends there; every end
// refills its fuel to 4, so a reused missile flies with full fuel. A volley missile that loses
// its target (gone, or sent home) flies on in a straight line and ends when its fuel runs out,
// so volleys never stop short in mid-air and are cleaned up like any other end.
#include "heroes/spells/HomingMissile.hpp"

namespace Kestrelwing {

class MissileControllerCustom : public HomingMissile {
  PLAT_COMPONENT_NAMED(MissileControllerCustom, "Kestrelwing.MissileControllerCustom")
 public:
  static void describe(plat::Describe<MissileControllerCustom>& d);
  static constexpr int32_t kCode = 88;
  static constexpr float kFullFuel = 4;

  void onTriggerEnter2D(plat::Collider2D& other) override;

 protected:
  bool coastsWithoutTarget() const override { return true; }
  void afterEnd() override { fuelAmount = kFullFuel; }
};

}  // namespace Kestrelwing
