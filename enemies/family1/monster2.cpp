/*
 * Sets tuning values and the monster_name; behaviour is inherited.
 */
#include "enemies/family1/monster2.hpp"

void monster2::describe(plat::Describe<monster2>& d) { d.base<EnemyBase>(); }

void monster2::initOther() {
  hp = 240;
  speed = 0.03f;
  detectDis = 0.6f;
  monster_name = "monster2";
}
