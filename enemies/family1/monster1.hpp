#pragma once
// A swaying walker that goes back to its pool item "monster1" 2 s after death.
#include "enemies/family1/EnemyBase.hpp"

class monster1 : public EnemyBase {
  PLAT_COMPONENT(monster1)
 public:
  static void describe(plat::Describe<monster1>& d);
  void initOther() override;
};
