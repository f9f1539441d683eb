/*
 * Keeps the given pool name in poolItemname before asking the pool for the delayed return, and
 * registers field and method by name.
 */
#include "combat/effects/AttackHit1.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"

void AttackHit1::describe(plat::Describe<AttackHit1>& d) {
  d.field("poolItemname", &AttackHit1::poolItemname)
      .method("AttackHit1_PushOpjectPool", &AttackHit1::AttackHit1_PushOpjectPool);
}

void AttackHit1::AttackHit1_PushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  Tamsel::ObjectPool::ObjectPool::ReturnAfter(*this, 0.2f);
}
