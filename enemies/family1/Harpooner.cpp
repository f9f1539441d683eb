/*
 * Sets only tuning values; walking, striking and dying stay inherited.
 */
#include "enemies/family1/Harpooner.hpp"

void Harpooner::describe(plat::Describe<Harpooner>& d) { d.base<EnemyBase>(); }

void Harpooner::initOther() {
  hp = 240;
  speed = 0.03f;
  detectDis = 0.5f;
  damage = 30;
}
