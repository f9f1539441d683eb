#pragma once
// The battle camera: it keeps the screen awake and shakes when asked (the self-destructing
// enemies ask as they explode, through combat/shared/CameraShake.hpp).
//
// A shake runs on physics steps: each step while time is left the camera stands at a random
// point within `shakeAmount` of `originalPos`, pushed 0.2 forward along z, and `shakes` runs down
// by the step times `decreaseFactor`; the first step with no time left puts it back exactly on
// `originalPos`. No physics steps run at time scale 0, so a paused game holds the camera where
// the last step left it. A new shake during one starts from the displaced position.
#include "combat/shared/CameraShake.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

class MainCamera : public plat::Component, public CameraShake {
  PLAT_COMPONENT(MainCamera)
 public:
  static void describe(plat::Describe<MainCamera>& d);

  float shakes = 0;
  float shakeAmount = 0.1f;
  float decreaseFactor = 1;
  plat::Vec3 originalPos;
  bool CameraShaking = false;

  // Shakes for `shaking` / `decreaseFactor` seconds of game time from where the camera is now.
  void ShakeCamera(float shaking) override;

  void start() override;
  void fixedUpdate() override;
};
