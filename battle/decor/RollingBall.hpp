#pragma once
// A spinning decoration: 10 degrees clockwise (seen from the camera) about its own z axis every
// physics step, so 500 degrees a second of game time, and still while the game is paused.
#include "platform/scene/Component.hpp"

class RollingBall : public plat::Component {
  PLAT_COMPONENT(RollingBall)
 public:
  static void describe(plat::Describe<RollingBall>& d);

  void fixedUpdate() override;
};
