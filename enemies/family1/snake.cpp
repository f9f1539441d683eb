/*
 * Sets tuning values and replaces the death with a short hop. The inherited dead() is held back
 * until the hop has ended.
 */
#include "enemies/family1/snake.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/Tween.hpp"

void snake::describe(plat::Describe<snake>& d) { d.base<EnemyBase>(); }

void snake::initOther() {
  hp = 60;
  speed = 0.04f;
  detectDis = 0.8f;
  damage = 10;
}

void snake::dieAnimEX() {
  // The shadow stays on the ground while the snake hops.
  if (plat::GameObject* s = shadow.get()) s->transform().setParent(transform().parent(), true);
  // Hop and half turn both take 0.2 s; from y 1 the body ends at 1.4. The shadow is looked up
  // again in the callback because it may be gone by then.
  plat::tween::moveY(transform(), transform().position().y + 0.4f, 0.2f).onComplete([this] {
    if (plat::GameObject* s = shadow.get()) {
      s->transform().setParent(&transform(), true);
      s->transform().translate(s->transform().up() * 0.1f);
    }
    dead();
    fadeSprite(shadowsp.get(), 0, 1);
  });
  plat::tween::rotate(transform(), {0, 0, 180}, 0.2f);
  bounceScaleY();
}
