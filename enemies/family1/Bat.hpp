#pragma once
// The bat: from 6 away it strikes and throws a pooled "Stone" in an arc at each attack event;
// dead, it drops and tumbles.
#include "enemies/family1/EnemyBase.hpp"

class Bat : public EnemyBase {
  PLAT_COMPONENT(Bat)
 public:
  static void describe(plat::Describe<Bat>& d);
  void initOther() override;
  void attack() override;
  void dieAnimEX() override;
};
