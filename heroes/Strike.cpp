/*
 * Places and draws hits on a struck enemy and plots straight flights. yellowHit borrows a pooled
 * effect, puts it at hitPoint and leaves its return to Hit; pastAim gives an end point that flyTo
 * can turn into a tween.
 */
#include "heroes/Strike.hpp"

#include <string>
#include <string_view>

#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/Hit.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/GameObject.hpp"

namespace Strike {

int32_t bodyOrder(const plat::GameObject& struck) {
  plat::Transform* body = struck.transform().find("Pivot/Image");
  auto* r = body ? body->gameObject().getComponent<plat::Renderer>() : nullptr;
  return r ? r->sortingOrder : 0;
}

void orderTree(plat::GameObject& root, int32_t order) {
  for (plat::Renderer* r : root.getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = order;
}

plat::Vec3 hitPoint(const plat::GameObject& struck) {
  const plat::Vec3 p = struck.transform().position();
  const auto* box = struck.getComponent<plat::BoxCollider2D>();
  return {p.x - 0.1f, p.y + (box ? box->size.y / 3 : 0.0f), 0};
}

void yellowHit(const plat::GameObject& struck, int32_t struckOrder) {
  constexpr std::string_view kItem = "RoundHitYellow";
  plat::GameObject* fx = Tamsel::ObjectPool::ObjectPool::Borrow(kItem);
  if (!fx) return;
  Hit* hit = fx->getComponent<Hit>();
  // Order and position are set before the effect is switched on, so it first shows in the right
  // place; its timed return starts last.
  if (hit) hit->showHit(struckOrder + 2);
  fx->transform().setPosition(hitPoint(struck));
  fx->setActive(true);
  if (hit) hit->Hit_PushOpjectPool(std::string(kItem));
}

plat::Vec3 pastAim(plat::Vec3 from, plat::Vec3 aim, float extension) {
  // From (0, 0) through (3, 4) with extension 10, the direction is (0.6, 0.8) and the end is (9,
  // 12).
  plat::Vec3 end = aim + (aim - from).normalized() * extension;
  end.z = 0;
  return end;
}

plat::Tween flyTo(plat::Transform& t, plat::Vec3 end, float speed, plat::Ease ease) {
  // Measured from where the transform stands now, so place it before the call; speed must not be
  // zero.
  const float seconds = plat::Vec3::distance(t.position(), end) / speed;
  return plat::tween::move(t, end, seconds).setEase(ease);
}

}  // namespace Strike
