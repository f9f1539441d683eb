#pragma once
// `MeatBoy`: it stops 12 to 12.2 from the wall and at every attack event heals one enemy (any
// live object tagged "enemy", of any family, itself included) by 50 with "cure" -50.
#include "enemies/family2/EnemyBase2.hpp"

class MeatBoy : public EnemyBase2 {
  PLAT_COMPONENT(MeatBoy)
 public:
  static void describe(plat::Describe<MeatBoy>& d) { d.base<EnemyBase2>(); }

  // The enemy the last heal went to.
  plat::Ref<plat::GameObject> cureEnemytargetObject;

  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(12, 12.2f);
  }
  void AniEvent_OnAttack_Func() override;
};
