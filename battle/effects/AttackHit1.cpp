/*
 * Gives its object back to the pool 0.2 seconds after a caller names the pool item.
 */
#include "battle/effects/AttackHit1.hpp"

#include "battle/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"

void AttackHit1::describe(plat::Describe<AttackHit1>& d) {
  d.field("poolItemname", &AttackHit1::poolItemname)
      .method("AttackHit1_PushOpjectPool", &AttackHit1::AttackHit1_PushOpjectPool)
      .routine("bulletwaitover", &AttackHit1::bulletwaitover);
}

void AttackHit1::AttackHit1_PushOpjectPool(std::string tpoolItemname) {
  // Stored before the routine starts, because the routine reads the name after its wait; it must
  // not change until then.
  poolItemname = std::move(tpoolItemname);
  startRoutine("bulletwaitover");
}

plat::Routine AttackHit1::bulletwaitover() {
  co_await plat::waitSeconds(0.2f);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
