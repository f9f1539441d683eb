#include "enemies/DeadBreedScript.hpp"

PLAT_REGISTER(DeadBreedScript)

void DeadBreedScript::describe(plat::Describe<DeadBreedScript>& d) { d.base<EnemyDieScript>(); }
