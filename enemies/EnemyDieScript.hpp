#pragma once
// A pooled death effect of an ordinary enemy: back in the pool 2 s after it is started.
#include <string>

#include "platform/scene/Component.hpp"

class EnemyDieScript : public plat::Component {
  PLAT_COMPONENT(EnemyDieScript)
 public:
  static void describe(plat::Describe<EnemyDieScript>& d);

  std::string poolItemname = "EnemyDie";

  void PushOpjectPool();
  plat::Routine waitfireover2();
};
