/*
 * Flies a pooled missile from an ally towards an aim and lets it strike once. showMissileFx resets
 * the hit, the draw order and the effect and starts the tween; MissileFxPushOpjectPool then starts
 * the timed return. A contact that counts spends the hit, hides the effect and borrows an
 * explosion, while the missile itself flies on unseen until waitover stops and returns it.
 */
#include "heroes/ordnance/AllyGlimmerMissile.hpp"

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "enemies/EnemyScript.hpp"
#include "heroes/Strike.hpp"
#include "heroes/ordnance/Ordnance.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/Renderer.hpp"

void AllyGlimmerMissile::describe(plat::Describe<AllyGlimmerMissile>& d) {
  d.field("projectileParticle", &AllyGlimmerMissile::projectileParticle)
      .field("impactname", &AllyGlimmerMissile::impactname)
      .method("MissileFxPushOpjectPool", &AllyGlimmerMissile::MissileFxPushOpjectPool)
      .routine("waitover", &AllyGlimmerMissile::waitover);
}

void AllyGlimmerMissile::showMissileFx(plat::Vec3 arrowPos, plat::Vec3 desP,
                                       std::string tpoolItemname, int32_t tp) {
  poolItemname = std::move(tpoolItemname);
  p = tp;
  nHit = 1;
  transform().setPosition(arrowPos);
  plat::GameObject* fx = projectileParticle.get();
  rend_tbullet = fx ? fx->getComponent<plat::Renderer>() : nullptr;
  if (plat::Renderer* r = rend_tbullet.get()) r->sortingOrder = p;
  Strike::orderTree(gameObject(), p);
  if (fx) {
    // The effect gets the order separately, which also covers one that is not a child of the
    // missile.
    Strike::orderTree(*fx, p);
    // The hit of an earlier flight switched the effect off.
    fx->setActive(true);
  }
  const plat::Vec3 flat{arrowPos.x, arrowPos.y, 0};
  const plat::Vec3 end = Ordnance::beyond(arrowPos, desP, 200);
  // Duration is distance over speed: with the aim 10 units away the path is 210 units, or 8.4 s at
  // 25 a second. The 3 s return therefore normally cuts the flight short, after about 75 units.
  myMove = plat::tween::move(transform(), end, plat::Vec3::distance(flat, end) / 25)
               .setEase(plat::Ease::Linear);
}

void AllyGlimmerMissile::MissileFxPushOpjectPool() { startRoutine("waitover"); }

plat::Routine AllyGlimmerMissile::waitover() {
  co_await plat::waitSeconds(3);
  myMove.kill();
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void AllyGlimmerMissile::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& struck = other.gameObject();
  if (nHit <= 0 || !struck.compareTag("enemy")) return;
  auto* enemy = struck.getComponent<EnemyScript>();
  // These exits come before nHit is spent, so an enemy that lets the missile pass leaves it able
  // to strike the next one.
  if (!enemy || (enemy->monster_name == "PuddleA" && enemy->invincible)) return;
  enemy->hurtByWeapon(10000, 1, 0, false);
  if (--nHit > 0) return;
  if (plat::GameObject* fx = projectileParticle.get()) fx->setActive(false);
  plat::GameObject* blast = Tamsel::ObjectPool::ObjectPool::Borrow(impactname);
  if (!blast) return;
  auto* e = blast->getComponent<GlimmerExplosion>();
  // The explosion gets its order and place before it is switched on, and its own return is started
  // last.
  if (e) e->showExplosion(Ordnance::struckOrder(struck) + 2);
  blast->transform().setPosition(Strike::hitPoint(struck));
  blast->setActive(true);
  if (e) e->Explosion_PushOpjectPool(impactname);
}
