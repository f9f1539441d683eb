/*
 * Sets only tuning values; all behaviour is inherited from the base.
 */
#include "enemies/family1/dogman.hpp"

void dogman::describe(plat::Describe<dogman>& d) { d.base<EnemyBase>(); }

void dogman::initOther() {
  hp = 300;
  speed = 0.01f;
  detectDis = 0.4f;
  mode2 = 1;
}
