#pragma once
// A battlefield in code: the pool with simple templates that record their "startMove", the
// generator at its spawn point, and the player data of a fresh process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/LevelGenerator.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "platform/testing/Harness.hpp"

// Records each "startMove" it receives: where and when, and whether it was switched on.
class StartRecorder : public plat::Component {
  PLAT_COMPONENT(StartRecorder)
 public:
  static void describe(plat::Describe<StartRecorder>& d) {
    d.method("startMove", &StartRecorder::startMove);
  }
  struct Start {
    std::string name;
    plat::Vec3 position;
    double time;
    bool active;
    plat::GameObject* obj;
    size_t freeLeft;  // free copies of the item left in the pool at that moment
  };
  static std::vector<Start>& log() {
    static std::vector<Start> starts;
    return starts;
  }
  void startMove() {
    auto* pool = Tamsel::ObjectPool::ObjectPool::instance();
    auto* entry = pool ? pool->GetPoolItem(gameObject().name()) : nullptr;
    log().push_back({gameObject().name(), transform().position(), plat::time().time,
                     gameObject().activeInHierarchy(), &gameObject(),
                     entry ? entry->poolList.size() : 0});
  }
};

class BattleFixture : public ::testing::Test {
 protected:
  BattleFixture() { StartRecorder::log().clear(); }

  // A pool whose every item is a bare template carrying StartRecorder.
  Tamsel::ObjectPool::ObjectPool& makePool(const std::vector<std::string>& items, int count = 2) {
    auto pool = std::make_unique<Tamsel::ObjectPool::ObjectPool>();
    for (const std::string& name : items) {
      plat::GameObject& tmpl = h.make("template_" + name);
      tmpl.addComponent<StartRecorder>();
      tmpl.setActive(false);
      Tamsel::ObjectPool::PooledObject e;
      e.poolItemName = name;
      e.prefab = &tmpl;
      e.poolCount = count;
      pool->objectPool.push_back(e);
    }
    return static_cast<Tamsel::ObjectPool::ObjectPool&>(
        h.make("ObjectPool").attach(std::move(pool)));
  }

  // The generator at the spawn point, with the wave content of the assets folder.
  LevelGenerator& makeGenerator(plat::Vec3 at = {9.5f, -4.0f, 0}) {
    plat::GameObject& g = h.make("generator");
    g.transform().setPosition(at);
    return g.addComponent<LevelGenerator>();
  }

  std::vector<StartRecorder::Start>& starts() { return StartRecorder::log(); }
  GameData& gd() { return GameData::getInstance(); }

  plat::testing::Harness h;
};
