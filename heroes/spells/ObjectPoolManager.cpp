/*
 * Keeps one list of missiles per process context and hands out the first that is free. start()
 * registers the manager and fills the list; later requests search it from the front and lengthen
 * it when nothing fits. Handing a missile out doesn't mark it as taken: it stops being usable once
 * the caller switches it on, so that must happen before the next request.
 */
#include "heroes/spells/ObjectPoolManager.hpp"

#include <string>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace Kestrelwing {

namespace {
// Shared by every launcher of one process context; a second manager takes it over.
struct Shared {
  plat::Ref<ObjectPoolManager> instance;
  std::vector<plat::Ref<plat::GameObject>> missiles;
};
Shared& shared() { return plat::ctx().single<Shared>(); }

bool usable(const plat::GameObject& m) {
  return !m.activeSelf() && m.name().find("NOTAVAILABLE") == std::string::npos;
}
}  // namespace

void ObjectPoolManager::describe(plat::Describe<ObjectPoolManager>& d) {
  d.field("missileTemplate", &ObjectPoolManager::missileTemplate)
      .field("numMissilesToSpawn", &ObjectPoolManager::numMissilesToSpawn)
      .field("pooledObjectFolder", &ObjectPoolManager::pooledObjectFolder);
}

ObjectPoolManager* ObjectPoolManager::instance() { return shared().instance.get(); }

const std::vector<plat::Ref<plat::GameObject>>& ObjectPoolManager::missileObjectPool() {
  return shared().missiles;
}

void ObjectPoolManager::start() {
  Shared& s = shared();
  // Registration comes before the loop because makeMissile takes its template from the registered
  // manager.
  s.instance = this;
  // The manager's own object replaces any folder set beforehand.
  pooledObjectFolder = &gameObject();
  s.missiles.clear();
  // A count of zero or less makes none, and a failed copy is not stored.
  for (int32_t i = 0; i < numMissilesToSpawn; ++i)
    if (plat::GameObject* m = makeMissile("_READY")) s.missiles.emplace_back(m);
}

plat::GameObject* ObjectPoolManager::makeMissile(const char* mark) {
  ObjectPoolManager* owner = instance();
  plat::GameObject* tmpl = owner ? owner->missileTemplate.get() : nullptr;
  if (!tmpl) {
    plat::log::error("The missile pool has no missile template to copy.");
    return nullptr;
  }
  plat::GameObject& copy = plat::instantiate(*tmpl);
  copy.setName(copy.name() + mark);
  SetParentTransform(copy);
  // Only a switched-off copy passes usable(), so this is what makes it available.
  copy.setActive(false);
  return &copy;
}

void ObjectPoolManager::SetParentTransform(plat::GameObject& o) {
  if (plat::GameObject* folder = pooledObjectFolder.get()) o.transform().setParent(&folder->transform());
}

plat::GameObject* ObjectPoolManager::GetUsableMissileFromObjectPool() {
  for (const plat::Ref<plat::GameObject>& ref : shared().missiles) {
    plat::GameObject* m = ref.get();
    // A missile destroyed elsewhere leaves an empty reference in the list, which is skipped.
    if (!m || !usable(*m)) continue;
    // Relies on the template's layout: the sprite is the first child and the smoke the first child
    // of the sprite. Parts that are absent are skipped, and the missile itself stays off.
    if (plat::Transform* sprite = m->transform().child(0)) {
      sprite->gameObject().setActive(true);
      if (auto* r = sprite->gameObject().getComponent<plat::SpriteRenderer>()) r->setEnabled(true);
      if (plat::Transform* smoke = sprite->child(0))
        if (auto* p = smoke->gameObject().getComponent<plat::ParticleSystem>())
          p->setEmissionRate(kSmokeRate);
    }
    return m;
  }
  plat::log::warn("<color=orange>Ran out of reusable missile objects! Now instantiating a new one</color>");
  // The new copy is returned as the template has it, without the sprite and smoke steps above;
  // without a template the result is null.
  plat::GameObject* m = makeMissile("_INSTANTIATED_READY");
  if (m) shared().missiles.emplace_back(m);
  return m;
}

}  // namespace Kestrelwing
