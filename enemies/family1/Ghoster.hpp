#pragma once
// The ghost: only lightning hurts it fully. Once it has gone 1 past where it last became
// visible and stands 2 or more left of the object "wall", it fades out for 3 or 4 s: no
// detection, no healing, hidden from every search for "enemy" (tag "Untagged"). It comes back
// at most twice.
#include "enemies/family1/EnemyBase.hpp"

class Ghoster : public EnemyBase {
  PLAT_COMPONENT(Ghoster)
 public:
  static void describe(plat::Describe<Ghoster>& d);
  void initOther() override;
  void otherUpdate() override;
  void unvisible();
  plat::Routine revisible();

  plat::Vec3 startPos1;
  bool isvisible = true;
  int32_t isover = 0;  // comebacks so far

 private:
  void fadeAll(float alpha);
  plat::Ref<plat::GameObject> wall;
};
