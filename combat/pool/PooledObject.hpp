#pragma once
// One entry of the named object pool: the item name callers ask for, the template it copies,
// how many copies to make up front, and the free copies, oldest return first.
#include <deque>
#include <string>

#include "platform/scene/FieldTraits.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace Tamsel::ObjectPool {

class PooledObject {
 public:
  std::string poolItemName;
  // The template: an object in the scene, or (scene files) a prefab by name, `prefabName`.
  plat::Ref<plat::GameObject> prefab;
  int32_t poolCount = 0;
  // The most copies a scene file may ask of one entry (each copy is a whole object tree).
  static constexpr int32_t kMaxPoolCount = 10000;
  // Free copies (not a scene setting). A copy destroyed while free is dropped when reached.
  std::deque<plat::Ref<plat::GameObject>> poolList;
  // A prefab file read once into the template, kept switched off under the pool's object.
  std::string prefabName;

  // Makes the `poolCount` initial copies under `parent`.
  void Initialize(plat::Transform* parent);
  // A new inactive copy named `poolItemName`, under `parent` (the scene root when null), keeping
  // the template's world position. Null, with a warning, when the template is missing.
  plat::GameObject* CreateItem(plat::Transform* parent);
  // The oldest free copy, unmoved and inactive; makes exactly one new copy when none is free.
  plat::GameObject* PopFromPool(plat::Transform* parent);
  // Re-parents `item` (keeping its world position), switches it off and appends it, in constant
  // time: the free list is not searched, so an item returned twice is listed twice (callers
  // return each lent object once).
  void PushToPool(plat::GameObject& item, plat::Transform* parent);
  // Whether `item` is on the free list (a scan; for checks, not for the battle's returns).
  bool contains(const plat::GameObject& item) const;

 private:
  // The template, built from `prefabName` under `holder` on first need; null (after a warning)
  // when there is none.
  plat::GameObject* templateObject(plat::Transform* holder);
};

}  // namespace Tamsel::ObjectPool

// Scene files set an entry as {"poolItemName": ..., "prefab": "PrefabName" or {"ref": ...},
// "poolCount": n}.
template <>
struct plat::FieldTraits<Tamsel::ObjectPool::PooledObject> {
  static constexpr const char* name() { return "PooledObject"; }
  static constexpr bool kHasRefs = true;
  static std::string read(Tamsel::ObjectPool::PooledObject& v, const Json& j, RefResolver* r);
  static Json write(const Tamsel::ObjectPool::PooledObject& v, RefResolver* r);
  static void remap(Tamsel::ObjectPool::PooledObject& v, const HandleMap& m);
};
