#pragma once
// Fire on the ground: every 0.6 s it scans a small box just above itself and hurts the wall
// it stands on each time, until its life, fireovertime, ends.
#include "enemies/older/OlderFlame.hpp"

class Flamer_Fire : public TimedFlame {
  PLAT_COMPONENT(Flamer_Fire)
 public:
  static void describe(plat::Describe<Flamer_Fire>& d);
  const FlameRule& rule() const override;

  // Set at creation; over() clears it. Nothing reads it: the flame scans on until its life ends.
  bool isAffecting = true;
  void over();
};
