/*
 * Works out the box that an orthographic camera shows. The overloads pass the work on, adding the
 * camera's values and then the device's screen size. The position is the local one, so the box is
 * in the space of the camera's parent.
 */
#include "tilemap/CameraExtensions.hpp"

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Transform.hpp"

namespace Delve {

Bounds CameraExtensions::OrthographicBounds(const plat::Camera& camera) {
  return OrthographicBounds(camera.transform().localPosition(), camera.orthographicSize);
}

Bounds CameraExtensions::OrthographicBounds(Vector3 cameraLocalPosition, float orthographicSize) {
  return OrthographicBounds(cameraLocalPosition, orthographicSize, plat::device().screenWidth,
                            plat::device().screenHeight);
}

Bounds CameraExtensions::OrthographicBounds(Vector3 cameraLocalPosition, float orthographicSize,
                                            int screenWidth, int screenHeight) {
  // The orthographic size is half the height seen: 5 gives a box 10 high.
  const float h = 2 * orthographicSize;
  // A screen without height shows nothing sideways rather than dividing by zero.
  const float aspect = screenHeight > 0 ? float(screenWidth) / float(screenHeight) : 0.0f;
  return Bounds({cameraLocalPosition.x, cameraLocalPosition.y, 0}, {h * aspect, h, 2});
}

}  // namespace Delve
