#pragma once
// The named object pool: the one store of reusable scene objects. Enemies, missiles, skill
// projectiles, damage numbers and effects are lent by item name and given back by it, first in,
// first out; an item that runs dry makes one more copy per request. Parts of a scene may bring
// entries of their own (`PoolEntries`). The pool lives on a scene
// object that survives every scene load; a second pool destroys itself at creation.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "battle/pool/PooledObject.hpp"
#include "platform/scene/Arg.hpp"
#include "battle/pool/Singleton.hpp"

namespace Tamsel::ObjectPool {

class ObjectPool : public Singleton<ObjectPool> {
  PLAT_COMPONENT_NAMED(ObjectPool, "Tamsel.ObjectPool.ObjectPool")
 public:
  static void describe(plat::Describe<ObjectPool>& d);

  // Entries in list order (scene data); the first entry of a name is the one used.
  std::vector<PooledObject> objectPool;

  // The pool that survived creation (one per process); null when none or destroyed.
  static ObjectPool* instance();

  // Creation: a second pool destroys itself; the first one survives every scene load.
  void awake() override;
  // The first time it is on (its entries are all set by then), the copies are made.
  void onEnable() override;

  // Lends the oldest free object of the item, inactive and where it was left; null (after the
  // warning "There's no matched pool list.") for a name no entry has.
  // @warning The lent object belongs to the pool: it is the caller's until it goes back with
  // PushToPool (or Return), after which the pool lends it again; keep it as a Ref and never
  // destroy it.
  [[nodiscard]] plat::GameObject* PopFromPool(std::string_view itemName,
                                              plat::Transform* parent = nullptr);
  // Takes `item` back under the parent (the pool's own object when none) and switches it off.
  // False, with the warning, for an unknown name; the item is then left as it was.
  bool PushToPool(std::string_view itemName, plat::GameObject& item,
                  plat::Transform* parent = nullptr);
  PooledObject* GetPoolItem(std::string_view itemName);
  // Adds copies of the entries whose item names the pool lacks (the others are left out); once
  // the pool has made its copies, the new entries make theirs at once. The active `PoolEntries`
  // of the loaded scenes are adopted when the pool first fills, later ones when they switch on.
  void adopt(const std::vector<PooledObject>& entries);

  // What pooled objects do to go home: pushes `item` under `itemName` into the pool found by
  // the lookup, with no parent. False when there is no pool or no such item.
  static bool Return(std::string_view itemName, plat::GameObject& item);
  // The pool found by the lookup lends an object, or null.
  [[nodiscard]] static plat::GameObject* Borrow(std::string_view itemName);

 private:
  // Where each item name's first entry is, so a lend or a return does not compare the name
  // with every entry. Built again when the list grows or a name no longer matches its place.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return size_t(plat::detail::nameHash(s)); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
  size_t indexed_ = 0;  // the entries the index was built from
  void reindex();

  bool filled_ = false;
};

}  // namespace Tamsel::ObjectPool
