#pragma once
// The proving ground's driver for the first family: it starts the kinds set out under its
// object one after another ("startMove", every `startInterval` seconds, in child order) and,
// standing in for the heroes, hits every family enemy that has stopped at the wall with the
// next weapon code of `codes` every `hitInterval` seconds, so each kind is seen walking,
// striking and dying, and the eye boss's death ends the field.
#include <vector>

#include "platform/scene/Component.hpp"

class Family1Parade : public plat::Component {
  PLAT_COMPONENT(Family1Parade)
 public:
  static void describe(plat::Describe<Family1Parade>& d);

  float startInterval = 1.5f;
  float hitInterval = 1;
  std::vector<int32_t> codes;

  void start() override;
  plat::Routine parade();
  plat::Routine volley();

 private:
  size_t next_ = 0;
};
