#pragma once
// A dog-man: very tough, slow, and weak to the homing missiles (1001 deals 24).
#include "enemies/family1/EnemyBase.hpp"

class dogman : public EnemyBase {
  PLAT_COMPONENT(dogman)
 public:
  static void describe(plat::Describe<dogman>& d);
  void initOther() override;
};
