#pragma once
// The second hit flash: behaves as AttackHit1 under its own operation name.
#include "combat/effects/AttackHit1.hpp"

class AttackHit3 : public AttackHit1 {
  PLAT_COMPONENT(AttackHit3)
 public:
  static void describe(plat::Describe<AttackHit3>& d);

  void AttackHit3_PushOpjectPool(std::string tpoolItemname) {
    AttackHit1_PushOpjectPool(std::move(tpoolItemname));
  }
};
