#pragma once
// A harpooner: tough and slow, it strikes hard from half a unit away.
#include "enemies/family1/EnemyBase.hpp"

class Harpooner : public EnemyBase {
  PLAT_COMPONENT(Harpooner)
 public:
  static void describe(plat::Describe<Harpooner>& d);
  void initOther() override;
};
