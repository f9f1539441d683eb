#pragma once
// Skeletal twins from their real templates, lent by a pool that also holds what they show and
// shoot, against the recording wall of the enemy fixture.
#include <string>

#include "../EnemyFixture.hpp"
#include "enemies/twin/EnemyRigworkScript.hpp"

class TwinFixture : public EnemyFixture {
 protected:
  TwinFixture() {
    for (const char* item :
         {"EnemyHurtText", "EnemyDie", "DeadBreed", "LightningBlast", "NukeVerticalExplosionFire",
          "EnergyNovaMuzzleFire", "EnergyNovaMuzzleBlue", "enemyBulletR2", "enemyEnergyNovaBlue"})
      poolPrefab(item);
  }
  // The twin of `kind` from the template `prefab`, lent, placed, switched on and started.
  EnemyRigworkScript& twin(const std::string& prefab, const std::string& kind,
                           plat::Vec3 pos = {4, 0, 0}) {
    if (!pool_->GetPoolItem(kind)) pool_->objectPool.push_back({kind, {}, 0, {}, prefab});
    plat::GameObject* o = pool_->PopFromPool(kind);
    EXPECT_NE(o, nullptr) << prefab;
    o->transform().setPosition(pos);
    o->setActive(true);
    o->sendMessage("startMove");
    return *o->getComponent<EnemyRigworkScript>();
  }
  EnemyRigworkScript& bearded(plat::Vec3 pos = {4, 0, 0}) {
    return twin("RigworkBeardA", "BeardA", pos);
  }
  EnemyRigworkScript& boss(plat::Vec3 pos = {4, 0, 0}) {
    return twin("RigworkHydra", "bossHydra", pos);
  }
  // Switched-on objects of that name anywhere (lent objects stay under the pool's object).
  static std::vector<plat::GameObject*> shown(const std::string& item) {
    std::vector<plat::GameObject*> out;
    std::vector<plat::Transform*> todo;
    for (plat::GameObject* o : plat::world().roots()) todo.push_back(&o->transform());
    while (!todo.empty()) {
      plat::Transform* t = todo.back();
      todo.pop_back();
      if (t->gameObject().name() == item && t->gameObject().activeInHierarchy())
        out.push_back(&t->gameObject());
      for (plat::Transform* c : t->children()) todo.push_back(c);
    }
    return out;
  }
};
