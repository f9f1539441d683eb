/*
 * Exposes the inherited pool return by name under this type's own method.
 */
#include "combat/effects/AttackHit3.hpp"

void AttackHit3::describe(plat::Describe<AttackHit3>& d) {
  d.base<AttackHit1>().method("AttackHit3_PushOpjectPool", &AttackHit3::AttackHit3_PushOpjectPool);
}
