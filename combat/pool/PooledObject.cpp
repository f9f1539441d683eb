#include "combat/pool/PooledObject.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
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

plat::GameObject* PooledObject::PopFromPool(plat::Transform* parent) {
  while (!poolList.empty() && !poolList.front()) poolList.pop_front();
  if (poolList.empty()) return CreateItem(parent);
  plat::GameObject* item = poolList.front().get();
  poolList.pop_front();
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
