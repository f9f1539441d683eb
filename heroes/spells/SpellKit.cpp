#include "heroes/spells/SpellKit.hpp"

#include <cmath>
#include <numbers>

#include "battle/pool/ObjectPool.hpp"
#include "devtools/Testobject.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "heroes/Hit.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace SpellKit {

namespace {
const plat::Msg kHurtByWeapon("hurtByWeapon");
}  // namespace

void hurtByWeapon(plat::GameObject& target, int32_t code, plat::Send opt) {
  target.sendMessage(kHurtByWeapon, code, opt);
}

EnemyBase2* secondFamily(plat::GameObject& target) { return target.getComponent<EnemyBase2>(); }

int32_t heightOrder(float y, int32_t base) { return base - static_cast<int32_t>(y * 100); }

void setOrderBelow(plat::Transform& root, int32_t order) {
  for (plat::Renderer* r : root.gameObject().getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = order;
}

int32_t bodyOrder(const plat::GameObject& enemy) {
  plat::Transform* body = enemy.transform().find("Pivot/Image");
  auto* r = body ? body->gameObject().getComponent<plat::Renderer>() : nullptr;
  return r ? r->sortingOrder : 0;
}

void showYellowHit(plat::GameObject& enemy) {
  constexpr std::string_view kItem = "RoundHitYellow";
  plat::GameObject* fx = Tamsel::ObjectPool::ObjectPool::Borrow(kItem);
  if (!fx) return;
  Hit* hit = fx->getComponent<Hit>();
  if (hit) hit->showHit(bodyOrder(enemy) + 2);
  const auto* box = enemy.getComponent<plat::BoxCollider2D>();
  const plat::Vec3 e = enemy.transform().position();
  fx->transform().setPosition({e.x - 0.1f, e.y + (box ? box->size.y / 3 : 0), 0});
  fx->setActive(true);
  if (hit) hit->Hit_PushOpjectPool(std::string(kItem));
}

float pastAimExtension(float x, float aimX) {
  if (aimX > x - 4) return 300;
  if (aimX > x - 10) return 30;
  if (aimX > x - 20) return 20;
  return 5;
}

plat::Vec3 endPastAim(plat::Vec3 launch, plat::Vec3 aim, float extension) {
  plat::Vec3 end = aim + (aim - launch).normalized() * extension;
  end.z = 0;
  return end;
}

std::optional<bool> testMode() {
  const Testobject* settings = Testobject::Find();
  if (!settings) return std::nullopt;
  return settings->test_Mode;
}

plat::Tween flyPastAim(plat::Transform& t, plat::Vec3 pos, plat::Vec3 desP, float speed) {
  const plat::Vec3 end = endPastAim(pos, desP, pastAimExtension(pos.x, desP.x));
  const float seconds = plat::Vec3::distance(t.position(), end) / speed;
  return plat::tween::move(t, end, seconds).setEase(plat::Ease::OutSine);
}

float angleOf(plat::Vec2 v) { return std::atan2(v.y, v.x) * (180 / std::numbers::pi_v<float>); }

float deltaAngle(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace SpellKit
