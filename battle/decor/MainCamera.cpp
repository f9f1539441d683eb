#include "battle/decor/MainCamera.hpp"

#include "core/GameManager.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/device/Device.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void MainCamera::describe(plat::Describe<MainCamera>& d) {
  d.field("shakeAmount", &MainCamera::shakeAmount)
      .field("decreaseFactor", &MainCamera::decreaseFactor)
      .method("ShakeCamera", &MainCamera::ShakeCamera);
}

void MainCamera::start() {
  GameManager::getInstance();
  originalPos = transform().position();
  CameraShaking = false;
  plat::device().setKeepAwake(true);
}

void MainCamera::ShakeCamera(float shaking) {
  shakes = shaking;
  originalPos = transform().position();
  CameraShaking = true;
}

void MainCamera::fixedUpdate() {
  if (!CameraShaking) return;
  if (shakes > 0) {
    // The recorded point is a world position set as the local one: the same for a camera at
    // the scene's root, which is where the battle's stands.
    transform().setLocalPosition(originalPos + plat::random().insideUnitSphere() * shakeAmount);
    transform().translate({0, 0, 0.2f});
    shakes -= plat::time().fixedDeltaTime * decreaseFactor;
  } else {
    shakes = 0;
    transform().setLocalPosition(originalPos);
    CameraShaking = false;
  }
}
