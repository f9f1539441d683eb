/*
 * Sets tuning values and passes the attack clip's event on to the inherited attack().
 */
#include "enemies/family1/shielderman.hpp"

void shielderman::describe(plat::Describe<shielderman>& d) {
  d.base<EnemyBase>().method("attackEX", &shielderman::attackEX);
}

void shielderman::initOther() {
  hp = 220;
  speed = 0.02f;
  detectDis = 0.4f;
  mode2 = 1;
}

void shielderman::attackEX() { attack(); }
