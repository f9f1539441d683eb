/*
 * Supplies the constants that OlderFlame's scan and pool return work with; the control flow stays
 * in the base class.
 */
#include "enemies/older/Blast01_arrow.hpp"

void Blast01_arrow::describe(plat::Describe<Blast01_arrow>& d) { d.base<OlderFlame>(); }

const FlameRule& Blast01_arrow::rule() const {
  static constexpr FlameRule kRule{"Blast01_arrow", 0.5f,  {-5.0f, -1.0f},
                                   {0.6f, 1.0f},    -5.0f, true};
  return kRule;
}
