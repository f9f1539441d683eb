/*
 * Gives a weak enemy a limited life: initOther() starts the wait30() timer, and death by damage
 * runs the inherited fade instead.
 */
#include "enemies/family1/sheremsmall.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/scene/GameObject.hpp"

void sheremsmall::describe(plat::Describe<sheremsmall>& d) {
  d.base<EnemyBase>()
      .routine("wait30", &sheremsmall::wait30)
      .routine("deadex", &sheremsmall::delayedFade);
}

void sheremsmall::initOther() {
  hp = 20;
  speed = 0.01f;
  detectDis = 0.1f;
  damage = 5;
  startRoutine("wait30");
}

plat::Routine sheremsmall::wait30() {
  co_await plat::waitSeconds(30);
  // The splash comes before the test below, so it does not depend on the tag or on isDead.
  if (plat::GameObject* splash = older::findNamed("acideffect", "sheremsmall"))
    older::cloneFor(*splash, transform().position(), 1);
  // The scene's template is no enemy and stays.
  if (gameObject().compareTag("enemy") && !isDead) leave();
}

void sheremsmall::dieAnimEX() { startRoutine("deadex"); }
