#pragma once
// A dragon's fire, played wherever the scene asks for it: it scans ahead every 0.5 s and hurts
// the wall once; it goes home after its life, fireovertime.
#include "enemies/older/OlderFlame.hpp"

class DragonEffect : public TimedFlame {
  PLAT_COMPONENT(DragonEffect)
 public:
  static void describe(plat::Describe<DragonEffect>& d);
  const FlameRule& rule() const override;
};
