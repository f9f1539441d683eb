/*
 * Checks the position in otherUpdate() to turn a slow walk into an exit, and replaces the
 * inherited death with a tumble and bounce.
 */
#include "enemies/family1/Pig.hpp"

#include "platform/scene/GameObject.hpp"

void Pig::describe(plat::Describe<Pig>& d) { d.base<EnemyBase>(); }

void Pig::initOther() {
  hp = 60;
  speed = 0.01f;
  canAttack = false;
}

void Pig::otherUpdate() {
  const float x = transform().position().x;
  if (x > 6) speed = 0.05f;
  if (x > 10) leave();
}

void Pig::dieAnimEX() {
  if (plat::GameObject* s = shadow.get()) s->setActive(false);
  tumble();
  bounceScaleY();
}
