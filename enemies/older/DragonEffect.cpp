/*
 * Gives the timed flame its scan numbers and pool item; TimedFlame supplies the life.
 */
#include "enemies/older/DragonEffect.hpp"

void DragonEffect::describe(plat::Describe<DragonEffect>& d) { d.base<TimedFlame>(); }

const FlameRule& DragonEffect::rule() const {
  static constexpr FlameRule kRule{"DragonEffect", 0.5f, {-5.0f, -1.0f}, {0.6f, 1.0f}, -5.0f, true};
  return kRule;
}
