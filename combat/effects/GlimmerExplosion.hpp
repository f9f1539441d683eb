#pragma once
// A pooled explosion, impact or status glow: draws its "explosion" subtree at the caller's order
// and returns itself to the pool under the caller's item name after a delay.
#include <string>

#include "platform/scene/Component.hpp"

class GlimmerExplosion : public plat::Component {
  PLAT_COMPONENT(GlimmerExplosion)
 public:
  static void describe(plat::Describe<GlimmerExplosion>& d);

  std::string poolItemname;
  float pushtimer = 0;

  // Sorting order `p` on the child "explosion" and everything below it (not on the root).
  void showExplosion(int32_t p);
  // Places the effect at world (x + 0.3, y, 0).
  void setPosition(float x, float y);
  // Returns after 0.5 s.
  void Explosion_PushOpjectPool(std::string tpoolItemname);
  // Returns after `ttimer` s.
  void Explosion_PushOpjectPoolTimer(std::string tpoolItemname, float ttimer);
  // Returns at once.
  void Explosion_PushOpjectPool2(std::string tpoolItemname);
  static void addOffsetToChild(plat::Transform& aChild, int32_t aOffset);
};
