#pragma once
// A pooled hit flash of an enemy shot: back in the pool under the caller's name after 0.2 s.
#include <string>

#include "platform/scene/Component.hpp"

class AttackHit1 : public plat::Component {
  PLAT_COMPONENT(AttackHit1)
 public:
  static void describe(plat::Describe<AttackHit1>& d);

  std::string poolItemname;

  void AttackHit1_PushOpjectPool(std::string tpoolItemname);
};
