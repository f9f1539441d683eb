#pragma once
// An orthographic camera: it looks down −z… +z at its object's x and y, `orthographicSize` is
// half the height it sees in world units, `rect` the part of the screen it draws into (0..1).
// Screen points are pixels from the lower left; viewport points run 0..1 across the camera's
// rect. The z of a screen or viewport point is the distance in front of the camera.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class RenderList;

class Camera : public Component {
  PLAT_COMPONENT(Camera)
 public:
  // Copies (instantiate) register afresh in awake.
  ~Camera() override;

  float orthographicSize = 5;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Rect rect{0, 0, 1, 1};
  float depth = 0;
  uint32_t cullingMask = 0xffffffffu;
  bool clearBackground = true;

  static void describe(Describe<Camera>& d);

  // The main camera of the current world (RenderList::mainCamera), or null.
  static Camera* main();

  // The screen's pixel size (the device's), and this camera's part of it.
  static Vec2 screenSize();
  Rect pixelRect() const;
  float aspect() const;
  // The world rectangle it sees.
  Rect viewRect() const;

  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec3 screenToViewportPoint(Vec3 screen) const;
  Vec3 viewportToScreenPoint(Vec3 viewport) const;

  void awake() override;
  void onDestroy() override;

 private:
  friend class RenderList;
  RenderList* list_ = nullptr;
  uint64_t serial_ = 0;
};

}  // namespace plat
