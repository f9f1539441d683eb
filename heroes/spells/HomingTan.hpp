#pragma once
// A pooled tweened bullet (item "HomingTan"): `showMissile` flies it in a straight line at 10
// units per second through the aim to an end point beyond it (300, 30, 20 or 5 units past, by
// how far the aim lies left of the launch). It strikes one "enemy" with weapon code 11000 and
// hides, flying on harmless; 1.5 s after `PushOpjectPool` it goes home. The first time it comes
// on it sets the time scale from the test settings ("TestObject"): the test speed in test mode,
// else 1; with no test settings in the scene the time scale is left as it is.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class SpriteRenderer;
}

class HomingTan : public plat::Component {
  PLAT_COMPONENT(HomingTan)
 public:
  static void describe(plat::Describe<HomingTan>& d);
  static constexpr int32_t kCode = 11000;
  static constexpr float kSpeed = 10;
  static constexpr float kReturnDelay = 1.5f;

  std::string poolItemname = "HomingTan";
  plat::Ref<plat::SpriteRenderer> rend;
  plat::Tween myMove;
  int32_t nHit = 1;

  void start() override;
  void showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle);
  void PushOpjectPool();
  void onTriggerEnter2D(plat::Collider2D& other) override;
  plat::Routine waitover();
};
