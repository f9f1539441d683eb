#pragma once
// The big slime: from 6 or 7 away each attack event buds a small slime (a copy of
// "sheremsmall"), started at once as a new enemy. Its strike itself sends nothing.
#include "enemies/family1/EnemyBase.hpp"

class sherembig : public EnemyBase {
  PLAT_COMPONENT(sherembig)
 public:
  static void describe(plat::Describe<sherembig>& d);
  void initOther() override;
  void dieAnimEX() override;
  void attackEX();

 private:
  plat::Ref<plat::GameObject> sheremsmall;
};
