/*
 * Hands this component's entries to the surviving pool when switched on.
 */
#include "combat/pool/PoolEntries.hpp"

#include "combat/pool/ObjectPool.hpp"

namespace Tamsel::ObjectPool {

void PoolEntries::describe(plat::Describe<PoolEntries>& d) {
  d.field("objectPool", &PoolEntries::objectPool);
}

void PoolEntries::onEnable() {
  // Without a pool yet, the entries wait until one fills and gathers them.
  if (ObjectPool* pool = ObjectPool::instance()) pool->adopt(objectPool);
}

}  // namespace Tamsel::ObjectPool
