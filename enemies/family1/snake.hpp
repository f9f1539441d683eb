#pragma once
// The snake: quick and frail; dead, it hops, turns over and fades with its shadow.
#include "enemies/family1/EnemyBase.hpp"

class snake : public EnemyBase {
  PLAT_COMPONENT(snake)
 public:
  static void describe(plat::Describe<snake>& d);
  void initOther() override;
  void dieAnimEX() override;
};
