#pragma once
// The second death effect of an ordinary enemy; it behaves as EnemyDieScript under its own name.
#include "enemies/EnemyDieScript.hpp"

class DeadBreedScript : public EnemyDieScript {
  PLAT_COMPONENT(DeadBreedScript)
 public:
  static void describe(plat::Describe<DeadBreedScript>& d);
  DeadBreedScript() { poolItemname = "DeadBreed"; }
};
