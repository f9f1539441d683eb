/*
 * Swings the height of `blur` up and down; from the defaults, the first step takes `n` from 1 to
 * 0.8.
 */
#include "heroes/spells/lasercure.hpp"

void lasercure::describe(plat::Describe<lasercure>& d) { d.field("blur", &lasercure::blur); }

void lasercure::fixedUpdate() {
  if (n + spd <= -1 || n + spd >= 1) spd = -spd;
  n += spd;
  if (plat::GameObject* b = blur.get()) {
    plat::Vec3 s = b->transform().localScale();
    s.y += spd;
    b->transform().setLocalScale(s);
  }
}
