/*
 * Adds a ranged shot to the inherited strike, with the bolt's template looked up once per set-up.
 * If no copy can be placed, the strike still happens without a bolt.
 */
#include "enemies/family1/Witcher1.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/Tween.hpp"

void Witcher1::describe(plat::Describe<Witcher1>& d) {
  d.base<EnemyBase>()
      .method("attackEX", &Witcher1::attackEX)
      .routine("dead", &Witcher1::delayedFade);
}

void Witcher1::initOther() {
  hp = 200;
  speed = 0.03f;
  detectDis = plat::random().range(5.0f, 5.5f);
  wbullet = older::findNamed("witherbullet", "Witcher1");
}

void Witcher1::attackEX() {
  attack();
  if (plat::GameObject* bolt = placeCopy(wbullet, transform().position()))
    plat::tween::moveX(bolt->transform(), 6, 0.5f);
}

// describe() binds the name "dead" to delayedFade(), so this runs the fade routine.
void Witcher1::dieAnimEX() { startRoutine("dead"); }
