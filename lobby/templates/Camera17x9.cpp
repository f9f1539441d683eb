/*
 * Computes a centred 16:9 viewport as fractions of the screen and gives it to the camera once at
 * start-up.
 */
#include "lobby/templates/Camera17x9.hpp"

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

plat::Rect Camera17x9::viewport(float screenWidth, float screenHeight) {
  // A screen without a size gets the full viewport, which also avoids dividing by zero.
  if (screenWidth <= 0 || screenHeight <= 0) return {0, 0, 1, 1};
  const float a = (screenWidth / screenHeight) / 1.7777778f;
  // For 1024 x 768, a is 0.75: the picture takes 0.75 of the height and starts at 0.125.
  if (a < 1) return {0, (1 - a) / 2, 1, a};
  // For a 2:1 screen, a is 1.125: the width is about 0.889, starting at about 0.056.
  return {(1 - 1 / a) / 2, 0, 1 / a, 1};
}

void Camera17x9::start() {
  plat::Camera* cam = gameObject().getComponent<plat::Camera>();
  if (!cam) return plat::log::warn(gameObject().name() + ": Camera17x9 needs a camera");
  const plat::Device& dev = plat::device();
  cam->rect = viewport(float(dev.screenWidth), float(dev.screenHeight));
}
