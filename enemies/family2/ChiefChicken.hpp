#pragma once
// `ChiefChicken`: it stops 6 to 6.5 from the wall and strikes it from there with the family's
// melee hit; its animator plays its own "Attack" state.
#include "enemies/family2/EnemyBase2.hpp"

class ChiefChicken : public EnemyBase2 {
  PLAT_COMPONENT(ChiefChicken)
 public:
  static void describe(plat::Describe<ChiefChicken>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    monster_name = "ChiefChicken";
    detectDis = reach(6, 6.5f);
  }
};
