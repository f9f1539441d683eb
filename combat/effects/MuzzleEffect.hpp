#pragma once
// A pooled muzzle flash: placed and drawn at the caller's order, back in the pool 0.1 s later
// for a hero missile's flash ("Missile_Muzzle"), 0.5 s for any other.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class MuzzleEffect : public plat::Component {
  PLAT_COMPONENT(MuzzleEffect)
 public:
  static void describe(plat::Describe<MuzzleEffect>& d);

  std::string poolItemname;

  // Places the flash at `pos`; sorting order `p` on the child "muzzle", then on the flash's own
  // renderer and everything below it.
  void showMuzzle(plat::Vec3 pos, int32_t p);
  void Muzzle_PushOpjectPool(std::string tpoolItemname);
  static void addOffsetToChild(plat::Transform& aChild, int32_t aOffset);
};
