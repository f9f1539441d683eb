/*
 * Sets damage and monster_name, and passes the attack clip's event on to attack().
 */
#include "enemies/family1/snowmansmall.hpp"

void snowmansmall::describe(plat::Describe<snowmansmall>& d) {
  d.base<EnemyBase>().method("attackEX", &snowmansmall::attackEX);
}

void snowmansmall::initOther() {
  damage = 20;
  monster_name = "snowmansmall";
}

void snowmansmall::attackEX() { attack(); }
