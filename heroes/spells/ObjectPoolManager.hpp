#pragma once
// The homing missiles' own pool, apart from the game's named object pool. Before its first
// frame the manager becomes the pool that launchers use and makes `numMissilesToSpawn` copies
// of its missile template, marked "_READY", switched off under `pooledObjectFolder`. A missile
// is usable while it is switched off and its name has no "NOTAVAILABLE" (a missile waiting for
// its leftovers to be cleaned up has); when none is, one more is made and kept.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace Kestrelwing {

class ObjectPoolManager : public plat::Component {
  PLAT_COMPONENT_NAMED(ObjectPoolManager, "Kestrelwing.ObjectPoolManager")
 public:
  static void describe(plat::Describe<ObjectPoolManager>& d);
  static constexpr float kSmokeRate = 150;

  plat::Ref<plat::GameObject> missileTemplate;
  int32_t numMissilesToSpawn = 0;
  plat::Ref<plat::GameObject> pooledObjectFolder;

  // The manager that set itself up last (one per process context), or null.
  static ObjectPoolManager* instance();
  // Every missile of that pool, in creation order.
  static const std::vector<plat::Ref<plat::GameObject>>& missileObjectPool();

  void start() override;
  // A switched-off missile ready to be placed and switched on, its sprite and smoke back on.
  plat::GameObject* GetUsableMissileFromObjectPool();
  void SetParentTransform(plat::GameObject& gameObjectRef);

 private:
  plat::GameObject* makeMissile(const char* mark);
};

}  // namespace Kestrelwing
