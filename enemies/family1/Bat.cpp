/*
 * Adds a thrown stone and a death fall to the shared EnemyBase behaviour, setting only its reach
 * and name in initOther.
 */
#include "enemies/family1/Bat.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/Tween.hpp"

void Bat::describe(plat::Describe<Bat>& d) { d.base<EnemyBase>(); }

void Bat::initOther() {
  detectDis = 6;
  monster_name = "Bat";
}

void Bat::attack() {
  // The base attack runs first, so an empty pool costs only the stone.
  EnemyBase::attack();
  plat::GameObject* stone = Tamsel::ObjectPool::ObjectPool::Borrow("Stone");
  if (!stone) return;
  stone->setActive(true);
  stone->transform().setPosition(transform().position());
  stone->transform().translate(stone->transform().up() * 0.3f);
  if (auto* body = stone->getComponent<plat::Rigidbody2D>()) {
    // A stone back from an earlier throw still carries that flight's speed.
    body->velocity = {};
    body->angularVelocity = 0;
    // A kinematic body ignores forces, so this must precede the throw up and to the left.
    body->setKinematic(false);
    body->addForceAtPosition({-300, 300}, {-0.1f, 0});
  }
}

void Bat::dieAnimEX() {
  plat::tween::moveY(transform(), transform().position().y - 1, 0.5f)
      .setEase(plat::Ease::OutBounce);
  tumble();
  bounceScaleY();
}
