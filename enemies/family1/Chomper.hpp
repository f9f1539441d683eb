#pragma once
// The chomper: it never walks; placed as an enemy it comes up ("appear") after 5 s and spits
// acid (copies of "acidori") at any wall within 10 to its left.
#include "enemies/family1/EnemyBase.hpp"

class Chomper : public EnemyBase {
  PLAT_COMPONENT(Chomper)
 public:
  static void describe(plat::Describe<Chomper>& d);
  void initOther() override;
  void dieAnimEX() override;
  void attackEX();
  plat::Routine wait5();

 private:
  plat::Ref<plat::GameObject> acid;
};
