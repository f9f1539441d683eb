#pragma once
// The plain zombie: the family's defaults with a slightly longer reach.
#include "enemies/family1/EnemyBase.hpp"

class zombieLv1 : public EnemyBase {
  PLAT_COMPONENT(zombieLv1)
 public:
  static void describe(plat::Describe<zombieLv1>& d);
  void initOther() override;
};
