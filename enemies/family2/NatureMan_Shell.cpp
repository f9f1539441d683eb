/*
 * Carries a shot's damage from launch to the wall and then hands the shell back to the pool.
 * showBullet() stores the damage and starts the flight but no timer; bulletPushOpjectPool() starts
 * the one that ends it. The impact effect is switched on by a hit and off by the return or the
 * next launch.
 */
#include "enemies/family2/NatureMan_Shell.hpp"

#include <cmath>
#include <numbers>
#include <span>

#include "combat/pool/ObjectPool.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

void NatureMan_Shell::describe(plat::Describe<NatureMan_Shell>& d) {
  d.field("damage", &NatureMan_Shell::damage)
      .field("impactParticle", &NatureMan_Shell::impactParticle)
      .field("impactNormal", &NatureMan_Shell::impactNormal)
      .method("bulletPushOpjectPool", &NatureMan_Shell::bulletPushOpjectPool)
      .routine("bulletwaitover", &NatureMan_Shell::bulletwaitover);
}

void NatureMan_Shell::start() {
  if (!impactParticle) return;
  plat::GameObject& copy = plat::instantiate(*impactParticle);
  copy.transform().setPosition(transform().position());
  // Turned so that its up direction (0, 1) points along the normal.
  const float deg =
      std::atan2(-impactNormal.x, impactNormal.y) * 180 / std::numbers::pi_v<float>;
  // A normal of (0, 1) gives 0 degrees; (1, 0) gives atan2(-1, 0), which is -90 and turns the
  // effect's up direction to the right.
  copy.transform().setEulerAngles({0, 0, deg});
  copy.setActive(false);
  // From here on the shell switches and moves its own copy, so the template stays untouched.
  impactParticle = copy;
}

void NatureMan_Shell::addOffsetToChild(plat::GameObject* aChild, int aOffset) {
  if (!aChild) return;
  for (plat::Renderer* r : aChild->getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = aOffset;
}

void NatureMan_Shell::showBullet(plat::Vec3 pos, float tdamage) {
  damage = tdamage;
  if (impactParticle) {
    addOffsetToChild(impactParticle.get(), 5000);
    impactParticle->setActive(false);
  }
  rend_tbullet = getComponent<plat::SpriteRenderer>();
  transform().setPosition({pos.x + 0.2f, pos.y, 0});
  if (rend_tbullet) {
    rend_tbullet->sortingOrder = plat::heightOrder(pos.y);
    // A hit in an earlier flight left the renderer off.
    rend_tbullet->setEnabled(true);
  }
  // The duration is fixed, so speed grows with distance: from x 4 it covers 12 units in 0.8 s,
  // from x 0 only 8.
  tBulletMove = plat::tween::moveX(transform(), -8, 0.8f).setEase(plat::Ease::InSine);
}

void NatureMan_Shell::bulletPushOpjectPool() { startRoutine("bulletwaitover"); }

plat::Routine NatureMan_Shell::bulletwaitover() {
  co_await plat::waitSeconds(1);
  if (impactParticle) impactParticle->setActive(false);
  // Killed before the return so that no move of this flight carries over into the next.
  tBulletMove.kill();
  Tamsel::ObjectPool::ObjectPool::Return("tBullet", gameObject());
}

void NatureMan_Shell::InitSet(plat::Vec3) {}
void NatureMan_Shell::shootover() {}

void NatureMan_Shell::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& target = other.gameObject();
  if (!target.compareTag("Player")) return;
  // Only the picture goes off: deactivating the whole shell would also stop the routine that
  // returns it to the pool.
  if (rend_tbullet) rend_tbullet->setEnabled(false);
  const plat::Vec3 p = transform().position();
  float info[3] = {damage, p.x, p.y};
  target.sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  if (impactParticle) {
    impactParticle->transform().setPosition(p + plat::Vec3{-0.2f, 0.2f, 0});
    impactParticle->setActive(true);
  }
}
