/*
 * Uses the base's detection on an enemy that stands still: with speed and damage 0, neither
 * walking nor attack() has an effect, and each attack event sends out a copy of the acid instead.
 */
#include "enemies/family1/Chomper.hpp"

#include "enemies/older/OlderScene.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/tween/Tween.hpp"

void Chomper::describe(plat::Describe<Chomper>& d) {
  d.base<EnemyBase>()
      .method("attackEX", &Chomper::attackEX)
      .routine("wait5", &Chomper::wait5)
      .routine("deadex", &Chomper::delayedFade);
}

void Chomper::initOther() {
  hp = 100;
  speed = 0;
  detectDis = 10;
  damage = 0;
  acid = older::findNamed("acidori", "Chomper");
  if (gameObject().compareTag("enemy")) startRoutine("wait5");
}

plat::Routine Chomper::wait5() {
  co_await plat::waitSeconds(5);
  if (plat::Animator* a = anim.get()) a->setTrigger("appear");
}

void Chomper::attackEX() {
  attack();
  if (isDead) return;
  const plat::Vec3 at = transform().position();
  if (plat::GameObject* spit = placeCopy(acid, at))
    plat::tween::moveX(spit->transform(), -10, (6 - at.x) / 5);
}

// The name stands for delayedFade() in describe(): 1 s of waiting and 1 s of fading.
void Chomper::dieAnimEX() { startRoutine("deadex"); }
