#pragma once
// `Reaper`, a ranged kind that stops 10 from the wall and fires a shell at every attack event.
// It fades out 8 s after "startMove" and back in at 15 s, a cycle of 21 s: while invisible it is
// tagged "Untagged" (no lookup for "enemy" finds it), it does not detect the wall and refuses
// "cure", but hits by message or direct call still hurt it.
#include "enemies/family2/EnemyBase2.hpp"

class Reaper : public EnemyBase2 {
  PLAT_COMPONENT(Reaper)
 public:
  static void describe(plat::Describe<Reaper>& d);

  // Where it last reappeared.
  plat::Vec3 startPos1;

  void initOther() override;
  void AniEvent_OnAttack_Func() override;
  plat::Routine UnvisibleTimer();
  void unvisible();
  void revisible();

 private:
  void fadeTo(float alpha, float seconds);
};
