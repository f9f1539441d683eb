/*
 * Counts the attack events it receives and turns the first three into animator triggers on the
 * enemy; the effect event only writes a log line.
 */
#include "devtools/drivers/AnimationEvent.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"

void AnimationEvent::describe(plat::Describe<AnimationEvent>& d) {
  d.field("enemy", &AnimationEvent::enemy)
      .field("atkTimes", &AnimationEvent::atkTimes)
      .method("AttackStart", &AnimationEvent::AttackStart)
      .method("AttackStartEffectObject", &AnimationEvent::AttackStartEffectObject);
}

void AnimationEvent::AttackStart() {
  plat::log::debug("Attack Start");
  // Counted before the checks, so an attack made while there is no enemy also uses up one of the
  // three reactions.
  ++atkTimes;
  plat::GameObject* target = enemy.get();
  if (!target || atkTimes > 3) return;
  plat::Animator* anim = target->getComponent<plat::Animator>();
  if (!anim) return;
  if (atkTimes == 1) {
    anim->setTrigger("hit_1");
  } else {
    anim->setTrigger("hit_2");
    if (atkTimes == 3) anim->setTrigger("death");
  }
}

void AnimationEvent::AttackStartEffectObject() { plat::log::debug("Fire Effect Object"); }
