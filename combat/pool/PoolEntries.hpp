#pragma once
// Pool entries brought by a part of a scene rather than by the pool's own list: while switched on
// it hands its entries to the surviving pool, which makes their copies as it does for its own.
// An entry whose item name the pool already has is left out (the first entry of a name is the
// one used), so a scene loaded twice adds nothing the second time. The copies stay under the
// pool's object, like every other pooled object.
#include <vector>

#include "combat/pool/PooledObject.hpp"
#include "platform/scene/Component.hpp"

namespace Tamsel::ObjectPool {

class PoolEntries : public plat::Component {
  PLAT_COMPONENT_NAMED(PoolEntries, "Tamsel.ObjectPool.PoolEntries")
 public:
  static void describe(plat::Describe<PoolEntries>& d);

  // Entries as in the pool's own list; templates are best named by prefab, since the copies
  // outlive the scene.
  std::vector<PooledObject> objectPool;

  void onEnable() override;
};

}  // namespace Tamsel::ObjectPool
