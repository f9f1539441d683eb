/*
 * Maps points between world, viewport and screen space for an orthographic view. Viewport space is
 * the hub: world and screen points convert into each other through it. The world side comes from
 * viewRect and the pixel side from pixelRect, both worked out anew on each call, so a moved object
 * or resized screen counts at once. The camera stays in its world's RenderList from awake until
 * onDestroy or the destructor.
 */
#include "platform/render/Camera.hpp"

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void Camera::describe(Describe<Camera>& d) {
  d.field("orthographicSize", &Camera::orthographicSize)
      .field("backgroundColor", &Camera::backgroundColor)
      .field("depth", &Camera::depth)
      .field("cullingMask", &Camera::cullingMask)
      .field("clearBackground", &Camera::clearBackground);
}

// Covers a camera that goes without onDestroy, which nulls list_ so that the removal is not
// repeated here.
Camera::~Camera() {
  if (list_) list_->remove(*this);
}

void Camera::awake() {
  list_ = &world().service<RenderList>();
  list_->add(*this);
}

void Camera::onDestroy() {
  if (list_) list_->remove(*this);
  list_ = nullptr;
}

Camera* Camera::main() { return world().service<RenderList>().mainCamera(); }

Vec2 Camera::screenSize() {
  const Device& d = device();
  return {float(std::max(1, d.screenWidth)), float(std::max(1, d.screenHeight))};
}

Rect Camera::pixelRect() const {
  Vec2 s = screenSize();
  return {rect.x * s.x, rect.y * s.y, rect.w * s.x, rect.h * s.y};
}

float Camera::aspect() const {
  Rect p = pixelRect();
  return p.h > 0 ? p.w / p.h : 1;
}

Rect Camera::viewRect() const {
  Vec3 c = transform().position();
  // Half extents: size 5 with an aspect of 2 gives h = 5 and w = 10, a view of 20 by 10 units.
  float h = orthographicSize, w = orthographicSize * aspect();
  return {c.x - w, c.y - h, 2 * w, 2 * h};
}

Vec3 Camera::worldToViewportPoint(Vec3 p) const {
  Rect v = viewRect();
  float z = p.z - transform().position().z;
  // A view without width or height maps to 0 instead of dividing by zero.
  return {v.w != 0 ? (p.x - v.x) / v.w : 0, v.h != 0 ? (p.y - v.y) / v.h : 0, z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 p) const {
  Rect v = viewRect();
  return {v.x + p.x * v.w, v.y + p.y * v.h, transform().position().z + p.z};
}

Vec3 Camera::viewportToScreenPoint(Vec3 p) const {
  Rect r = pixelRect();
  return {r.x + p.x * r.w, r.y + p.y * r.h, p.z};
}

Vec3 Camera::screenToViewportPoint(Vec3 p) const {
  Rect r = pixelRect();
  return {r.w != 0 ? (p.x - r.x) / r.w : 0, r.h != 0 ? (p.y - r.y) / r.h : 0, p.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 p) const {
  return viewportToScreenPoint(worldToViewportPoint(p));
}

Vec3 Camera::screenToWorldPoint(Vec3 p) const {
  return viewportToWorldPoint(screenToViewportPoint(p));
}

}  // namespace plat
