/*
 * Answers pointer queries with the 2D colliders under a screen point. While enabled it is
 * registered with the EventSystem. Each query converts the pixel to a world point through the
 * camera, collects the overlapping colliders on accepted layers and appends them in depth order.
 */
#include "platform/ui/Physics2DRaycaster.hpp"

#include <algorithm>

#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/EventSystem.hpp"

namespace plat {

void Physics2DRaycaster::describe(Describe<Physics2DRaycaster>& d) {
  d.field("eventMask", &Physics2DRaycaster::eventMask);
}

void Physics2DRaycaster::onEnable() { EventSystem::addWorldRaycaster(this); }

void Physics2DRaycaster::onDisable() { EventSystem::removeWorldRaycaster(this); }

Camera* Physics2DRaycaster::camera() const {
  if (Camera* c = getComponent<Camera>()) return c;
  return Camera::main();
}

void Physics2DRaycaster::raycast(Vec2 px, std::vector<RaycastResult>& out) {
  Camera* cam = camera();
  if (!cam || !cam->isActiveAndEnabled() || !cam->pixelRect().contains(px)) return;
  Vec3 p = cam->screenToWorldPoint({px.x, px.y, 0});
  float camZ = cam->transform().position().z;
  // The list may already hold other hits; only those added from here on are sorted.
  size_t first = out.size();
  for (Collider2D* c : Physics2D::get().overlapPointAll(p.xy())) {
    GameObject& g = c->gameObject();
    // One bit per layer: layer 5 tests bit 0x20. Masking with 31 keeps the shift within the 32-bit
    // range.
    if (!(eventMask & (1u << (unsigned(g.layer) & 31u)))) continue;
    RaycastResult r;
    r.object = g;
    // A signed difference along z, not the length of a ray. Equal depths keep the order of the
    // overlap query, as the sort is stable.
    r.distance = g.transform().position().z - camZ;
    r.worldPoint = p.xy();
    out.push_back(r);
  }
  std::stable_sort(
      out.begin() + long(first), out.end(),
      [](const RaycastResult& a, const RaycastResult& b) { return a.distance < b.distance; });
}

}  // namespace plat
