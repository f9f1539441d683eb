#pragma once
// The exploder: weak to ice, it walks up to the wall, swells and shrinks eight times (1.6 s) and
// blows up, hurting a wall within its blast for 250. Its strike itself sends nothing.
#include "enemies/family1/EnemyBase.hpp"

class Exploder : public EnemyBase {
  PLAT_COMPONENT(Exploder)
 public:
  static void describe(plat::Describe<Exploder>& d);
  void initOther() override;
  // The attack clip's event: starts a pulse sequence of its own that ends in destroyed().
  void attackEX();
  // Gone at once; unless already dead, the blast.
  void destroyed();
};
