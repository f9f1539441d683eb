#pragma once
// `Friday`, a melee kind that strikes the wall from 1.8 away (the family's melee hit).
#include "enemies/family2/EnemyBase2.hpp"

class Friday : public EnemyBase2 {
  PLAT_COMPONENT(Friday)
 public:
  static void describe(plat::Describe<Friday>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = 1.8f;
  }
};
