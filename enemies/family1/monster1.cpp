/*
 * Sets tuning values and the monster_name; all behaviour is inherited.
 */
#include "enemies/family1/monster1.hpp"

void monster1::describe(plat::Describe<monster1>& d) { d.base<EnemyBase>(); }

void monster1::initOther() {
  hp = 240;
  speed = 0.03f;
  detectDis = 0.6f;
  damage = 15;
  monster_name = "monster1";
}
