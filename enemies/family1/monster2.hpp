#pragma once
// A swaying walker whose strike comes from a lunge instead of an attack animation.
#include "enemies/family1/EnemyBase.hpp"

class monster2 : public EnemyBase {
  PLAT_COMPONENT(monster2)
 public:
  static void describe(plat::Describe<monster2>& d);
  void initOther() override;
};
