/*
 * Adds no behaviour, describing itself just through its EnemyDieScript base.
 */
#include "enemies/DeadBreedScript.hpp"

void DeadBreedScript::describe(plat::Describe<DeadBreedScript>& d) { d.base<EnemyDieScript>(); }
