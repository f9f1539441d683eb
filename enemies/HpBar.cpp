/*
 * Keeps its own copy of the hit points and turns their share of the maximum into an x scale;
 * setupHp must come first, as hpChange clamps to its value.
 */
#include "enemies/HpBar.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"

void HpBar::describe(plat::Describe<HpBar>& d) {
  d.field("BarScaleX", &HpBar::BarScaleX)
      .method("setupHp", &HpBar::setupHp)
      .method("hpChange", &HpBar::hpChange);
}

void HpBar::start() { cScaleY = transform().localScale().y; }

void HpBar::setupHp(float thp) {
  hp = chp = thp;
  cScaleY = transform().localScale().y;
  plat::Vec3 s = transform().localScale();
  transform().setLocalScale({BarScaleX, cScaleY, s.z});
}

void HpBar::hpChange(float changevalue) {
  chp = std::min(chp + changevalue, hp);
  if (chp < 0) chp = 0;
  plat::Vec3 s = transform().localScale();
  // With 50 of 200 points and `BarScaleX` 10 the scale is 2.5; a zero maximum would divide by
  // zero.
  s.x = hp == 0 ? 0.0f : chp / hp * BarScaleX;
  transform().setLocalScale(s);
}
