#pragma once
// `RaptorSwarm`, a melee kind that strikes the wall from 0.4 away (the family's melee hit).
#include "enemies/family2/EnemyBase2.hpp"

class RaptorSwarm : public EnemyBase2 {
  PLAT_COMPONENT(RaptorSwarm)
 public:
  static void describe(plat::Describe<RaptorSwarm>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = 0.4f;
  }
};
