#pragma once
// `Prisoner`, a melee kind that strikes the wall from 1.2 away (the family's melee hit).
#include "enemies/family2/EnemyBase2.hpp"

class Prisoner : public EnemyBase2 {
  PLAT_COMPONENT(Prisoner)
 public:
  static void describe(plat::Describe<Prisoner>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = 1.2f;
  }
};
