#include "combat/pool/PooledObject.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"

namespace Tamsel::ObjectPool {

void PooledObject::Initialize(plat::Transform* parent) {
  templateObject(parent);
  for (int32_t i = 0; i < poolCount; ++i)
    if (plat::GameObject* copy = CreateItem(parent)) poolList.push_back(copy);
}

plat::GameObject* PooledObject::templateObject(plat::Transform* holder) {
  if (prefab || prefabName.empty()) return prefab.get();
  std::string error;
  plat::GameObject* made = plat::SceneLoader::instantiatePrefab(prefabName, holder, &error);
  if (!made) {
    plat::log::warn("Pool item " + poolItemName + ": " + error);
    prefabName.clear();  // reported once
    return nullptr;
  }
  made->setActive(false);
  prefab = made;
  return made;
}

plat::GameObject* PooledObject::CreateItem(plat::Transform* parent) {
  plat::GameObject* tmpl = templateObject(parent);
  if (!tmpl) {
    plat::log::warn("Pool item " + poolItemName + " has no template to copy.");
    return nullptr;
  }
  plat::GameObject& copy = plat::instantiate(*tmpl);
  copy.setName(poolItemName);
  if (parent) copy.transform().setParent(parent, true);
  copy.setActive(false);
  return &copy;
}

namespace {
// A free copy waits long (an effect 2 s, a number a few frames) and its memory has gone cold
// by the time it is lent, while the lender touches its object, its component list and each
// component at once. Lends of one item come in runs (a kill lends a number and two effects,
// a volley many missiles), so each lend asks ahead for the next copies' memory, one level
// deeper the nearer a copy is to its turn: the object of the third in line, the component list
// of the second (its object asked for a lend ago), the components of the next.
void askAhead(const std::deque<plat::Ref<plat::GameObject>>& free) {
  const size_t n = free.size();
  if (n > 2)
    if (const plat::GameObject* o = free[2].get())
      for (size_t at = 0; at < sizeof(plat::GameObject); at += 64)
        __builtin_prefetch(reinterpret_cast<const char*>(o) + at);
  if (n > 1)
    if (const plat::GameObject* o = free[1].get()) __builtin_prefetch(o->components().data());
  if (n > 0)
    if (const plat::GameObject* o = free[0].get())
      for (const plat::Component* c : o->components()) {
        __builtin_prefetch(c);
        __builtin_prefetch(reinterpret_cast<const char*>(c) + 64);
      }
}
}  // namespace

plat::GameObject* PooledObject::PopFromPool(plat::Transform* parent) {
  while (!poolList.empty() && !poolList.front()) poolList.pop_front();
  if (poolList.empty()) return CreateItem(parent);
  plat::GameObject* item = poolList.front().get();
  poolList.pop_front();
  askAhead(poolList);
  return item;
}

void PooledObject::PushToPool(plat::GameObject& item, plat::Transform* parent) {
  item.transform().setParent(parent, true);
  item.setActive(false);
  poolList.push_back(&item);
}

bool PooledObject::contains(const plat::GameObject& item) const {
  return std::any_of(poolList.begin(), poolList.end(),
                     [&](const plat::Ref<plat::GameObject>& r) { return r.get() == &item; });
}

}  // namespace Tamsel::ObjectPool

namespace plat {

std::string FieldTraits<Tamsel::ObjectPool::PooledObject>::read(Tamsel::ObjectPool::PooledObject& v,
                                                                const Json& j, RefResolver* r) {
  if (!j.is_object()) return detail::typeError("pool entry object", j);
  for (auto it = j.begin(); it != j.end(); ++it) {
    std::string err;
    if (it.key() == "poolItemName")
      err = FieldTraits<std::string>::read(v.poolItemName, *it, r);
    else if (it.key() == "prefab" && it->is_string())
      v.prefabName = it->get<std::string>();
    else if (it.key() == "prefab")
      err = FieldTraits<Ref<GameObject>>::read(v.prefab, *it, r);
    else if (it.key() == "poolCount") {
      int32_t count = 0;
      err = FieldTraits<int32_t>::read(count, *it, r);
      if (err.empty() && (count < 0 || count > Tamsel::ObjectPool::PooledObject::kMaxPoolCount))
        err = "expected a count from 0 to " + std::to_string(Tamsel::ObjectPool::PooledObject::kMaxPoolCount) +
              ", got " + std::to_string(count);
      if (err.empty()) v.poolCount = count;
    }
    else
      err = "unknown pool entry field";
    if (!err.empty()) return it.key() + ": " + err;
  }
  return {};
}

Json FieldTraits<Tamsel::ObjectPool::PooledObject>::write(const Tamsel::ObjectPool::PooledObject& v,
                                                          RefResolver* r) {
  Json j = Json::object();
  j["poolItemName"] = v.poolItemName;
  j["prefab"] =
      v.prefabName.empty() ? FieldTraits<Ref<GameObject>>::write(v.prefab, r) : Json(v.prefabName);
  j["poolCount"] = v.poolCount;
  return j;
}

void FieldTraits<Tamsel::ObjectPool::PooledObject>::remap(Tamsel::ObjectPool::PooledObject& v,
                                                          const HandleMap& m) {
  FieldTraits<Ref<GameObject>>::remap(v.prefab, m);
}

}  // namespace plat
