/*
 * Configures a repeating ground flame: with oneHit false, a scan that found the wall does not end
 * the inherited loop.
 */
#include "enemies/older/Flamer_Fire.hpp"

void Flamer_Fire::describe(plat::Describe<Flamer_Fire>& d) {
  d.base<TimedFlame>().method("over", &Flamer_Fire::over);
}

const FlameRule& Flamer_Fire::rule() const {
  static constexpr FlameRule kRule{"flamer_fire", 0.6f, {-0.6f, 0.3f}, {0.6f, 1.0f}, 0.0f, false};
  return kRule;
}

void Flamer_Fire::over() { isAffecting = false; }
