#pragma once
// Fits the camera on its object to a 16:9 picture once, at start-up: a screen narrower than
// 16:9 gets bars above and below, a wider one bars left and right (none at exactly 16:9).
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class Camera17x9 : public plat::Component {
  PLAT_COMPONENT(Camera17x9)
 public:
  static void describe(plat::Describe<Camera17x9>&) {}

  void start() override;
  // The viewport for a screen of that many pixels.
  static plat::Rect viewport(float screenWidth, float screenHeight);
};
