/*
 * Fetches the animator on its own object at start and sets its "attack" to false when
 * AniEvent_OnAttack_EndFunc is called; without an animator the call does nothing.
 */
#include "heroes/WeaponScript.hpp"

#include "platform/animation/Animator.hpp"
#include "platform/scene/GameObject.hpp"

void WeaponScript::describe(plat::Describe<WeaponScript>& d) {
  d.method("AniEvent_OnAttack_EndFunc", &WeaponScript::AniEvent_OnAttack_EndFunc);
}

void WeaponScript::start() { anim = getComponent<plat::Animator>(); }

void WeaponScript::AniEvent_OnAttack_EndFunc() {
  if (anim) anim->setBool("attack", false);
}
