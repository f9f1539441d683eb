#pragma once
#include "tilemap/Bounds.hpp"

namespace plat {
class Camera;
}

namespace Delve {

struct CameraExtensions {
  // The box the camera sees (below), from its local position and orthographic size.
  static Bounds OrthographicBounds(const plat::Camera& camera);
  // The box an orthographic camera sees: centred on the camera's local (x, y) at z 0, with height
  // h = 2 * orthographicSize, width h * screen width / screen height, and depth 2. The screen is
  // the device's.
  static Bounds OrthographicBounds(Vector3 cameraLocalPosition, float orthographicSize);
  static Bounds OrthographicBounds(Vector3 cameraLocalPosition, float orthographicSize,
                                   int screenWidth, int screenHeight);
};

}  // namespace Delve
