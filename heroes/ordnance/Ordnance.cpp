/*
 * Works out draw orders and directions for ordnance and passes the drawing of hits and the end
 * points of flights on to Strike.
 */
#include "heroes/ordnance/Ordnance.hpp"

#include <cmath>
#include <numbers>

#include "heroes/Strike.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

int32_t Ordnance::struckOrder(const plat::GameObject& struck) {
  if (plat::Transform* body = struck.transform().find("Pivot/Image")) {
    // A body child without a SpriteRenderer gives 0; the object's own renderer is tried only when
    // the child is missing.
    if (auto* r = body->gameObject().getComponent<plat::SpriteRenderer>()) return r->sortingOrder;
  } else if (auto* own = struck.getComponent<plat::Renderer>()) {
    return own->sortingOrder;
  }
  return 0;
}

void Ordnance::roundHit(const plat::GameObject& struck) {
  Strike::yellowHit(struck, struckOrder(struck));
}

float Ordnance::facing(plat::Vec3 normal) {
  // A normal without x and y has no direction, so the effect stays unturned.
  if (normal.x == 0 && normal.y == 0) return 0;
  // Up (0, 1) gives 0 degrees and right (1, 0) gives -90.
  return std::atan2(-normal.x, normal.y) * 180 / std::numbers::pi_v<float>;
}

plat::Vec3 Ordnance::beyond(plat::Vec3 from, plat::Vec3 aim, float extension) {
  return Strike::pastAim({from.x, from.y, 0}, aim, extension);
}
