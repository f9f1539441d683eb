#pragma once
// The witcher: it stops 5 to 5.5 from the wall, strikes and casts a bolt (a copy of
// "witherbullet"). The bolt flies to x +6, away from the wall, as the kind always did; only a
// wall in that path is hit.
#include "enemies/family1/EnemyBase.hpp"

class Witcher1 : public EnemyBase {
  PLAT_COMPONENT(Witcher1)
 public:
  static void describe(plat::Describe<Witcher1>& d);
  void initOther() override;
  void dieAnimEX() override;
  void attackEX();

 private:
  plat::Ref<plat::GameObject> wbullet;
};
