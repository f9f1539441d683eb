/*
 * Flies one pooled enemy bullet: showEnemyMissile() readies the object and sends it off, the
 * trigger handler lands its hit, and a timed routine gives it back. nHit carries the state between
 * them, 1 for a shot that can still hit and 0 once it has hit or been switched off. A hit only
 * hides the sprite, so the launcher must also call EnemyMissilePushOpjectPool() for the object to
 * go home.
 */
#include "enemies/EnemyMissile.hpp"

#include <span>

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "enemies/EnemyKinds.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"


void EnemyMissile::describe(plat::Describe<EnemyMissile>& d) {
  d.field("originalRotation2", &EnemyMissile::originalRotation2)
      .method("EnemyMissilePushOpjectPool", &EnemyMissile::EnemyMissilePushOpjectPool)
      .routine("waitover", &EnemyMissile::waitover);
}

void EnemyMissile::showEnemyMissile(std::string tmonster_name, plat::Vec3 pos, float tdamage,
                                    std::string tpoolItemname, int32_t tp) {
  poolItemname = std::move(tpoolItemname);
  monster_name = std::move(tmonster_name);
  damage = tdamage;
  p = tp;
  nHit = 1;
  transform().setPosition(pos);
  if (auto* sprite = getComponent<plat::SpriteRenderer>()) {
    sprite->sortingOrder = tp;
    sprite->setEnabled(true);
  }
  transform().setEulerAngles(originalRotation2);
  // The object may still carry its last shot's tween, speed and spin; any of them would bend the
  // new flight.
  tBulletMove.kill();
  auto* body = getComponent<plat::Rigidbody2D>();
  if (body) {
    body->velocity = {};
    body->angularVelocity = 0;
  }
  const plat::Vec2 push = EnemyKinds::of(monster_name).throwForce;
  if (push != plat::Vec2{} && body) {
    // A kinematic body ignores forces, so this must come before the push.
    body->setKinematic(false);
    body->addForceAtPosition(push, body->position());
  } else {
    // Kinematic here, so that gravity doesn't pull the bullet off the straight line the tween
    // draws.
    if (body) body->setKinematic(true);
    tBulletMove = plat::tween::moveX(transform(), -12, 0.8f).setEase(plat::Ease::InSine);
  }
}

void EnemyMissile::EnemyMissilePushOpjectPool() { startRoutine("waitover"); }

plat::Routine EnemyMissile::waitover() {
  // Longer than the 0.8 s straight flight, so that tween can finish first.
  co_await plat::waitSeconds(2);
  tBulletMove.kill();
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void EnemyMissile::onDisable() {
  tBulletMove.kill();
  nHit = 0;
}

void EnemyMissile::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& target = other.gameObject();
  if (!target.compareTag("Player") || nHit < 1) return;
  if (auto* sprite = getComponent<plat::SpriteRenderer>()) sprite->setEnabled(false);
  const EnemyKind& kind = EnemyKinds::of(monster_name);
  const plat::Vec3 at = transform().position();
  if (plat::GameObject* fx = Tamsel::ObjectPool::ObjectPool::Borrow(kind.impact)) {
    auto* blast = fx->getComponent<GlimmerExplosion>();
    if (blast) blast->showExplosion(p + 1);
    fx->transform().setPosition({at.x + 0.3f, at.y, 0});
    fx->transform().setLocalScale({kind.impactScale, kind.impactScale, kind.impactScale});
    fx->setActive(true);
    if (blast) blast->Explosion_PushOpjectPool(kind.impact);
  }
  // Once the battle is decided, a late bullet hurts nothing.
  const GameData& gd = GameData::getInstance();
  if (!gd.isWin && !gd.isFail) {
    // The receiver reads by position: the damage, then x and y of the hit.
    float info[3] = {damage, at.x, at.y};
    target.sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  }
  // Touching another "Player" collider after this finds nHit at 0 and does nothing.
  nHit -= 1;
}
