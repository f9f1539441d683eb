#pragma once
// An enemy's health bar, a child of the enemy object: mirrors the hit points it is sent by
// scaling itself in x, full at `BarScaleX`, empty at 0.
#include "platform/scene/Component.hpp"

class HpBar : public plat::Component {
  PLAT_COMPONENT(HpBar)
 public:
  static void describe(plat::Describe<HpBar>& d);

  float hp = 0;
  float chp = 0;
  float BarScaleX = 10;
  float cScaleY = 1;

  void start() override;
  // A full bar of `thp` hit points.
  void setupHp(float thp);
  // A signed change of the current hit points; the bar stays between empty and full.
  void hpChange(float changevalue);
};
