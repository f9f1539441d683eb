#pragma once
// The flamer's breath: every 0.5 s it scans a long box ahead of it (to the left) and hurts
// the wall once; it goes home after its life, fireovertime.
#include "enemies/older/OlderFlame.hpp"

class FlamerUnit_Flame : public TimedFlame {
  PLAT_COMPONENT(FlamerUnit_Flame)
 public:
  static void describe(plat::Describe<FlamerUnit_Flame>& d);
  const FlameRule& rule() const override;
};
