#pragma once
// A shield-bearer: tough, weak to the homing missiles; its attack clip calls attackEX.
#include "enemies/family1/EnemyBase.hpp"

class shielderman : public EnemyBase {
  PLAT_COMPONENT(shielderman)
 public:
  static void describe(plat::Describe<shielderman>& d);
  void initOther() override;
  // The strike only.
  void attackEX();
};
