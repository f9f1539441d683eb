#include "heroes/ordnance/Ordnance.hpp"

#include <cmath>
#include <numbers>

#include "battle/pool/ObjectPool.hpp"
#include "heroes/Hit.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

int32_t Ordnance::struckOrder(const plat::GameObject& struck) {
  if (plat::Transform* body = struck.transform().find("Pivot/Image")) {
    if (auto* r = body->gameObject().getComponent<plat::SpriteRenderer>()) return r->sortingOrder;
  } else if (auto* own = struck.getComponent<plat::Renderer>()) {
    return own->sortingOrder;
  }
  return 0;
}

void Ordnance::orderTree(plat::GameObject& obj, int32_t order) {
  for (plat::Renderer* r : obj.getComponentsInChildren<plat::Renderer>(true)) r->sortingOrder = order;
}

plat::Vec3 Ordnance::hitPoint(const plat::GameObject& struck) {
  const plat::Vec3 p = struck.transform().position();
  const auto* box = struck.getComponent<plat::BoxCollider2D>();
  return {p.x - 0.1f, p.y + (box ? box->size.y / 3 : 0.0f), 0};
}

void Ordnance::roundHit(const plat::GameObject& struck) {
  plat::GameObject* fx = Tamsel::ObjectPool::ObjectPool::Borrow("RoundHitYellow");
  if (!fx) return;
  auto* hit = fx->getComponent<Hit>();
  if (hit) hit->showHit(struckOrder(struck) + 2);
  fx->transform().setPosition(hitPoint(struck));
  fx->setActive(true);
  if (hit) hit->Hit_PushOpjectPool("RoundHitYellow");
}

float Ordnance::facing(plat::Vec3 normal) {
  if (normal.x == 0 && normal.y == 0) return 0;
  return std::atan2(-normal.x, normal.y) * 180 / std::numbers::pi_v<float>;
}

plat::Vec3 Ordnance::beyond(plat::Vec3 from, plat::Vec3 aim, float extension) {
  const plat::Vec3 dir = (aim - plat::Vec3{from.x, from.y, 0}).normalized();
  plat::Vec3 end = aim + dir * extension;
  end.z = 0;
  return end;
}
