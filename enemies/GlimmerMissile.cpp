/*
 * Flies a pooled missile along a tween chosen by its item name and turns its trigger contacts into
 * an impact effect and a "hurt" message. A launch takes two calls: showMissileFx sets the values
 * and starts the flight, and MissileFxPushOpjectPool starts the timed return. The item name drives
 * the flight, the impact and the return alike, so it must be the name the object was borrowed
 * under.
 */
#include "enemies/GlimmerMissile.hpp"

#include <span>

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/Hit.hpp"
#include "core/GameData.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/Renderer.hpp"


namespace {

struct Flight {
  const char* item;
  float toX, seconds;
  const char* impact;
};
// By the missile's own item name; the last row serves every other name.
const Flight kFlights[] = {
    {"enemyEnergyNovaFire", -10, 1.2f, "ExplosionNovaFire"},
    {"enemyEnergyNovaBlue", -10, 1.0f, "ExplosionNovaBlue"},
    {"enemyLightningMissileYellow", -10, 0.8f, "LightningExplosionYellow"},
    {"enemyEnergyNovaFire2", -12, 0.6f, "ExplosionNovaFire"},
    {"", -10, 0.8f, "tHit_1_effect"},
};

const Flight& flightOf(const std::string& item) {
  // An unknown name matches no row and falls through to the last one, so that row must stay last:
  // it gives x -10 in 0.8 s with "tHit_1_effect".
  for (const Flight& f : kFlights)
    if (item == f.item) return f;
  return kFlights[std::size(kFlights) - 1];
}

}  // namespace

void GlimmerMissile::describe(plat::Describe<GlimmerMissile>& d) {
  d.method("MissileFxPushOpjectPool", &GlimmerMissile::MissileFxPushOpjectPool)
      .routine("waitover", &GlimmerMissile::waitover);
}

void GlimmerMissile::addOffsetToChild(plat::Transform& aChild, int32_t aOffset) {
  for (plat::Renderer* r : aChild.gameObject().getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = aOffset;
}

void GlimmerMissile::showMissileFx(plat::Vec3 pos, float tdamage, std::string tpoolItemname,
                                   int32_t tp) {
  // The name is stored before flightOf reads it below; otherwise a reused missile would fly by its
  // previous item's row.
  poolItemname = std::move(tpoolItemname);
  damage = tdamage;
  p = tp;
  transform().setPosition(pos);
  if (plat::Transform* fx = transform().find("missileFx")) {
    projectileParticle = &fx->gameObject();
    rend_tbullet = &fx->gameObject();
    if (auto* r = fx->gameObject().getComponent<plat::Renderer>()) r->sortingOrder = tp;
    addOffsetToChild(transform(), tp);
    addOffsetToChild(*fx, tp);
    fx->gameObject().setActive(true);
  }
  // A reused object may still hold a tween from its last flight, and two tweens would fight over
  // x.
  tBulletMove.kill();
  const Flight& f = flightOf(poolItemname);
  // The time is fixed, not the speed: "enemyEnergyNovaFire" launched from x 5 covers 15 units in
  // 1.2 s, from x 2 only 12 in the same time.
  tBulletMove = plat::tween::moveX(transform(), f.toX, f.seconds).setEase(plat::Ease::InSine);
  flying_ = true;
}

void GlimmerMissile::MissileFxPushOpjectPool() { startRoutine("waitover"); }

plat::Routine GlimmerMissile::waitover() {
  // The wait outlasts the longest flight in the table, 1.2 s, so the tween has ended by itself in
  // normal play.
  co_await plat::waitSeconds(3);
  tBulletMove.kill();
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void GlimmerMissile::onDisable() {
  tBulletMove.kill();
  flying_ = false;
}

void GlimmerMissile::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& target = other.gameObject();
  // `flying_` rejects contacts before a launch and after the object was switched off.
  if (!target.compareTag("Player") || !flying_) return;
  if (projectileParticle) projectileParticle->setActive(false);
  const plat::Vec3 at = transform().position();
  const std::string impact = flightOf(poolItemname).impact;
  if (plat::GameObject* fx = Tamsel::ObjectPool::ObjectPool::Borrow(impact)) {
    if (auto* hit = fx->getComponent<Hit>()) {
      // The order p + 1 puts the impact just above the missile, and both branches set it before
      // the effect is switched on.
      hit->showHit(p + 1);
      fx->transform().setPosition({at.x + 0.3f, at.y, 0});
      fx->transform().setLocalScale({1, 1, 1});
      fx->setActive(true);
      hit->Hit_PushOpjectPool(impact);
    } else {
      auto* blast = fx->getComponent<GlimmerExplosion>();
      if (blast) blast->showExplosion(p + 1);
      fx->transform().setPosition({at.x + 0.3f, at.y, 0});
      fx->transform().setLocalScale({0.6f, 0.6f, 0.6f});
      fx->setActive(true);
      if (blast) blast->Explosion_PushOpjectPool(impact);
    }
  }
  // Once the battle is won or lost the impact still shows, but no damage is sent.
  const GameData& gd = GameData::getInstance();
  if (!gd.isWin && !gd.isFail) {
    float info[3] = {damage, at.x, at.y};
    target.sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  }
}
