#pragma once
// The small snowman a landed snowball becomes; its attack clip calls attackEX.
#include "enemies/family1/EnemyBase.hpp"

class snowmansmall : public EnemyBase {
  PLAT_COMPONENT(snowmansmall)
 public:
  static void describe(plat::Describe<snowmansmall>& d);
  void initOther() override;
  // The strike only.
  void attackEX();
};
