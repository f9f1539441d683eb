#pragma once
// `Gang`, a melee kind that names itself and its blow's sound. The fixed stats it sets are
// replaced at once by the values "startMove" grows from the template's base values.
#include "enemies/family2/EnemyBase2.hpp"

class Gang : public EnemyBase2 {
  PLAT_COMPONENT(Gang)
 public:
  static void describe(plat::Describe<Gang>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    monster_name = "Gang";
    attackSFX = "hitsword2";
    hp = 100;
    damage = 20;
    speed = 0.03f;
    attack_duration = 1;
    detectDis = 0.6f;
  }
};
