#pragma once
// The collider raycaster: on a camera's object, it lets the event system hit world objects
// through their 2D colliders (the point under the finger, seen by that camera, or by the main
// camera when its object has none). Nearest to the camera first.
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/ui/WorldRaycaster.hpp"

namespace plat {

class Camera;

class Physics2DRaycaster : public Component, public WorldRaycaster {
  PLAT_COMPONENT(Physics2DRaycaster)
 public:
  uint32_t eventMask = 0xffffffffu;  // layers that are hit

  void raycast(Vec2 screenPx, std::vector<RaycastResult>& out) override;
  void onEnable() override;
  void onDisable() override;
  static void describe(Describe<Physics2DRaycaster>& d);

 private:
  Camera* camera() const;
};

}  // namespace plat
