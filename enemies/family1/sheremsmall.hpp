#pragma once
// The small slime a big one buds: 20 hit points, strikes for 5, and melts away 30 s after its
// set-up (leaving an acid splash) if it is still an enemy by then.
#include "enemies/family1/EnemyBase.hpp"

class sheremsmall : public EnemyBase {
  PLAT_COMPONENT(sheremsmall)
 public:
  static void describe(plat::Describe<sheremsmall>& d);
  void initOther() override;
  void dieAnimEX() override;
  plat::Routine wait30();
};
