/*
 * Feeds the inherited scan its rectangle and period; the pool item is "FlamerFlame", not the class
 * name.
 */
#include "enemies/older/FlamerUnit_Flame.hpp"

void FlamerUnit_Flame::describe(plat::Describe<FlamerUnit_Flame>& d) { d.base<TimedFlame>(); }

const FlameRule& FlamerUnit_Flame::rule() const {
  static constexpr FlameRule kRule{"FlamerFlame", 0.5f, {-5.0f, -1.0f}, {0.6f, 1.0f}, -5.0f, true};
  return kRule;
}
