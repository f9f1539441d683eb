#pragma once
// The dragon's blast: it scans ahead every 0.5 s and hurts the wall once; it goes home after
// its life, bullet_life_time.
#include "enemies/older/OlderFlame.hpp"

class Blast01_arrow : public OlderFlame {
  PLAT_COMPONENT(Blast01_arrow)
 public:
  static void describe(plat::Describe<Blast01_arrow>& d);
  const FlameRule& rule() const override;
};
