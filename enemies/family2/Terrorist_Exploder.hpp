#pragma once
// `Terrorist_Exploder`, the kind named "Terrorist" on its template: it walks up to the wall and
// blows itself up at its first attack event (the base's self-destruct); weak to ice.
#include "enemies/family2/EnemyBase2.hpp"

class Terrorist_Exploder : public EnemyBase2 {
  PLAT_COMPONENT(Terrorist_Exploder)
 public:
  static void describe(plat::Describe<Terrorist_Exploder>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = 0.6f;
    mode1 = 1;
  }
};
