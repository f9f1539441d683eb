/*
 * Changes only the detection distance; everything else is inherited.
 */
#include "enemies/family1/zombieLv1.hpp"

void zombieLv1::describe(plat::Describe<zombieLv1>& d) { d.base<EnemyBase>(); }

void zombieLv1::initOther() { detectDis = 0.6f; }
