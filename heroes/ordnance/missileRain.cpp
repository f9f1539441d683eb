/*
 * Drops pooled missiles around an aim marker and carries each through its fall, burst and return.
 * fall() is the source: it borrows a drop, prepares it with missileRainshowBullet, starts its
 * return timer and then moves it with a tween whose end calls missileRainImpactParticle. Hits come
 * separately, through the trigger callback while the drop is active. The preparation undoes what
 * the drop's last use left behind.
 */
#include "heroes/ordnance/missileRain.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "enemies/EnemyScript.hpp"
#include "heroes/Strike.hpp"
#include "heroes/ordnance/Ordnance.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

void missileRain::describe(plat::Describe<missileRain>& d) {
  d.field("missileRainimpactParticle", &missileRain::missileRainimpactParticle)
      .field("impactNormal", &missileRain::impactNormal)
      .method("missileRainImpactParticle", &missileRain::missileRainImpactParticle)
      .routine("bulletwaitover", &missileRain::bulletwaitover);
}

void missileRain::awake() {
  for (plat::Ref<plat::GameObject>& slot : missileRainimpactParticle) {
    plat::GameObject* tmpl = slot.get();
    if (!tmpl) continue;
    // The copies are made without a parent, so they don't travel with the falling drop;
    // missileRainImpactParticle places the chosen one at the landing point.
    plat::GameObject& copy = plat::instantiate(*tmpl);
    copy.transform().setPosition(transform().position());
    copy.transform().setEulerAngles({0, 0, Ordnance::facing(impactNormal)});
    Strike::orderTree(copy, 5000);
    copy.setActive(false);
    slot = &copy;
  }
}

// Null for a number outside the array as well as for an empty slot, so callers test the result
// before using it.
plat::GameObject* missileRain::particle() const {
  if (impactParticleNum < 0 || size_t(impactParticleNum) >= missileRainimpactParticle.size())
    return nullptr;
  return missileRainimpactParticle[size_t(impactParticleNum)].get();
}

void missileRain::missileRainshowBullet(float tdamage, int32_t tNum,
                                        std::string tmissileRainName) {
  damage = tdamage;
  impactParticleNum = tNum;
  missileRainName = std::move(tmissileRainName);
  for (const plat::Ref<plat::GameObject>& slot : missileRainimpactParticle) {
    plat::GameObject* p = slot.get();
    if (!p) continue;
    if (missileRainName != "missileRain") {
      // The scale is set, not multiplied, so a drop that is borrowed many times doesn't keep
      // growing.
      p->transform().setLocalScale({2, 2, 2});
      for (plat::Renderer* r : p->getComponentsInChildren<plat::Renderer>(true))
        if (&r->gameObject() != p) r->transform().setLocalScale({2, 2, 2});
    }
    // Clears a burst that an earlier use may have left showing.
    p->setActive(false);
  }
}

void missileRain::missileRainPushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  startRoutine("bulletwaitover");
}

plat::Routine missileRain::bulletwaitover() {
  // The fall takes 0.3 s of this second, which leaves the burst about 0.7 s on show.
  co_await plat::waitSeconds(1);
  if (plat::GameObject* p = particle()) p->setActive(false);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void missileRain::missileRainImpactParticle() {
  // Only the picture is hidden. The drop stays active until bulletwaitover returns it, and fall()
  // switches the sprite on again at the next borrow.
  if (auto* sprite = gameObject().getComponent<plat::SpriteRenderer>()) sprite->setEnabled(false);
  if (plat::GameObject* p = particle()) {
    p->transform().setPosition(transform().position() + plat::Vec3{0, -0.4f, 0});
    p->setActive(true);
  }
}

void missileRain::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& struck = other.gameObject();
  // Objects tagged "boss" are passed over here, unlike in the tick of TarnhollowMagic.
  if (!struck.compareTag("enemy")) return;
  Ordnance::roundHit(struck);
  if (auto* enemy = struck.getComponent<EnemyScript>()) enemy->hurtByWeapon(2103, 1, 0, false);
}

// With a count of 5 the drops come 0.3, 0.6, 0.9, 1.2 and 1.5 s after the start. A turn on which
// the pool gives nothing still uses up one of the count.
plat::Routine missileRain::fall(plat::Ref<plat::GameObject> aimer, std::string item,
                                int32_t count) {
  if (count <= 0) co_return;
  for (;;) {
    co_await plat::waitSeconds(0.3f);
    if (plat::GameObject* drop = Tamsel::ObjectPool::ObjectPool::Borrow(item)) {
      drop->setActive(true);
      if (auto* sprite = drop->getComponent<plat::SpriteRenderer>()) sprite->setEnabled(true);
      if (auto* rain = drop->getComponent<missileRain>()) {
        rain->missileRainshowBullet(30, 0, item);
        rain->missileRainPushOpjectPool(item);
      }
      drop->transform().setLocalEulerAngles({0, 0, -90});
      // The marker is read anew for each drop, so the rain follows it when it moves; without a
      // marker the drops scatter around x 0.
      const float x = (aimer ? aimer->transform().position().x : 0) +
                      plat::random().range(-1.0f, 1.0f);
      drop->transform().setPosition({x, 8, 0});
      // Starting from y 8, a depth of 6 to 10 lands the drop between y 2 and y -2.
      const float depth = plat::random().range(6.0f, 10.0f);
      // Held as a ref, since the drop may be gone by the time the tween ends; the callback then
      // does nothing.
      plat::Ref<plat::GameObject> landing = drop;
      plat::tween::move(drop->transform(), {x, 8 - depth, 0}, 0.3f)
          .setEase(plat::Ease::InQuad)
          .onComplete([landing] {
            if (auto* rain = landing ? landing->getComponent<missileRain>() : nullptr)
              rain->missileRainImpactParticle();
          });
    }
    if (--count <= 0) co_return;
  }
}
