#pragma once
// The pig: it never attacks and cannot be healed; it walks its way, speeds up past x 6 and is
// gone past x 10 (telling the wall as a death would).
#include "enemies/family1/EnemyBase.hpp"

class Pig : public EnemyBase {
  PLAT_COMPONENT(Pig)
 public:
  static void describe(plat::Describe<Pig>& d);
  void initOther() override;
  void otherUpdate() override;
  void dieAnimEX() override;
};
