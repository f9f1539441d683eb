#pragma once
// `ClockworkMan`, a melee kind that strikes from 1.5 away. Its animation starts at twice the
// family's speed and drops back to it at its first attack event.
#include "enemies/family2/EnemyBase2.hpp"
#include "platform/animation/Animator.hpp"

class ClockworkMan : public EnemyBase2 {
  PLAT_COMPONENT(ClockworkMan)
 public:
  static void describe(plat::Describe<ClockworkMan>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = 1.5f;
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    if (plat::Animator* a = animator()) a->speed = reach(1, 1.1f);
  }
};
