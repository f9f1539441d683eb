#pragma once
// A pooled death effect of an ordinary enemy: back in the pool 2 s after it is started.
#include <string>

#include "platform/scene/Component.hpp"

class EnemyDieScript : public plat::Component {
  PLAT_COMPONENT(EnemyDieScript)
 public:
  static void describe(plat::Describe<EnemyDieScript>& d);

  std::string poolItemname = "EnemyDie";

  // Back in the pool (under the name it then has) 2 s of game time later, unless it is
  // switched off first.
  void PushOpjectPool();
};
