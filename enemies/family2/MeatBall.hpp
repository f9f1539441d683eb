#pragma once
// `MeatBall`: it stops 10 to 10.5 from the wall, and at an attack event, at most once in 10 s,
// winds up for 1 s, rushes 10.5 to the left in 1.5 s, hits the wall for 10 (whatever its damage)
// and rolls back to where it stood over 4 s. It cannot be hurt from the end of the wind-up until
// it is back.
#include "enemies/family2/EnemyBase2.hpp"
#include "platform/tween/Tween.hpp"

class MeatBall : public EnemyBase2 {
  PLAT_COMPONENT(MeatBall)
 public:
  static void describe(plat::Describe<MeatBall>& d);

  // The last tween built: the wind-up, then the rush, then the return.
  plat::Tween moving;
  plat::Sequence rushseq;
  // Where the rush starts and returns to.
  float offsetx = 0;
  // A rush began less than 10 s ago.
  bool rushCooling = false;

  void initOther() override;
  void AniEvent_OnAttack_Func() override;
  void coolRush();
  plat::Routine recoverrush();
  plat::Routine Invinciblerush();

 private:
  void rush();
  void strike();
  void rushOver();
};
