/*
 * Adds a cycle of hiding to the walk. otherUpdate() checks the position and calls unvisible(),
 * which starts the routine revisible() to undo the change and count the comeback. startPos1 and
 * isvisible carry the state between them.
 */
#include "enemies/family1/Ghoster.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"

void Ghoster::describe(plat::Describe<Ghoster>& d) {
  d.base<EnemyBase>()
      .method("unvisible", &Ghoster::unvisible)
      .routine("revisible", &Ghoster::revisible);
}

void Ghoster::initOther() {
  hp = 120;
  speed = 0.01f;
  damage = 25;
  mode1 = 33;
  wall = older::findNamed("wall", "Ghoster");
  startPos1 = transform().position();
}

void Ghoster::otherUpdate() {
  if (isover > 1) return;
  const plat::GameObject* w = wall.get();
  if (!w) return;
  const float x = transform().position().x;
  // With startPos1.x at -5 and speed 0.01, the first test passes from about x -4.01; the wall must
  // then still be 2 or more further right.
  if (x <= w->transform().position().x - 2 && x + speed >= startPos1.x + 1) unvisible();
}

void Ghoster::fadeAll(float alpha) {
  fadeSprite(sp.get(), alpha, 1);
  if (plat::Transform* bar = transform().find("hpbar"))
    fadeSprite(bar->gameObject().getComponent<plat::SpriteRenderer>(), alpha, 1);
}

void Ghoster::unvisible() {
  if (!isvisible) return;
  fadeAll(0);
  cEnemy = nullptr;
  canAttack = false;
  startRoutine("revisible");
  gameObject().setTag("Untagged");
  speed = 0.02f;
  isvisible = false;
}

plat::Routine Ghoster::revisible() {
  co_await plat::waitSeconds(float(plat::random().rangeInclusive(3, 4)));
  fadeAll(1);
  canAttack = true;
  gameObject().setTag("enemy");
  speed = 0.01f;
  isvisible = true;
  // Measuring restarts here, so the next fade needs another full unit of walking.
  startPos1 = transform().position();
  isover += 1;
}
