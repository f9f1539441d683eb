// The real pool and wave content: every wave id is a pool item, every item has its prefab, and a
// battle spawns real enemies from it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "BattleFixture.hpp"
#include "enemies/EnemyScript.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sceneio/SceneLoader.hpp"

namespace {

class PoolContentTest : public ::testing::Test {
 protected:
  // The harness is declared first, so it exists before the prefabs are built and outlives the
  // other members. A prefab that fails to load leaves its pointer null and its reason in error,
  // which is why each test asserts the pointers before using them.
  PoolContentTest() {
    plat::GameObject* p = plat::SceneLoader::instantiatePrefab("ObjectPool", nullptr, &error);
    pool = p ? p->getComponent<Tamsel::ObjectPool::ObjectPool>() : nullptr;
    plat::GameObject* g = plat::SceneLoader::instantiatePrefab("generator", nullptr, &error);
    gen = g ? g->getComponent<LevelGenerator>() : nullptr;
  }
  plat::testing::Harness h;
  std::string error;
  Tamsel::ObjectPool::ObjectPool* pool = nullptr;
  LevelGenerator* gen = nullptr;
};

// Checks both directions: each id named in the wave strings leads to a pool item, and each item
// the spawner can map has a usable prefab and appears in some wave. The set named used carries the
// first pass's findings into the second.
TEST_F(PoolContentTest, EveryWaveIdIsAPoolItemWithItsPrefab) {
  ASSERT_TRUE(pool && gen) << error;
  EXPECT_FALSE(h.log().contains("There's no matched pool list."));
  EXPECT_FALSE(h.log().contains("Wave table load error"));
  EXPECT_FALSE(h.log().contains("Pool item"));
  std::vector<std::string> strings = {"3021_3022", "3009", "9999", "100"};  // fixed ones
  for (auto* list :
       {&gen->WaveEnemyType, &gen->WaveEnemyType2, &gen->WaveEnemyType3, &gen->WaveEnemyType4,
        &gen->WaveBossType, &gen->BossModeWaveType, &gen->SurvivalWaveEnemyType})
    strings.insert(strings.end(), list->begin(), list->end());
  std::set<std::string> used;
  for (const std::string& s : strings) {
    size_t start = 0;
    for (;;) {
      // Splits on underscores. For "3021_3022" the first cut is 4, giving 3021, and start moves to
      // 5; the next search finds nothing, so substr takes the rest, 3022, and the loop ends. An
      // empty piece, as after a trailing underscore, would make stoi throw.
      size_t cut = s.find('_', start);
      const int id = std::stoi(s.substr(start, cut - start));
      // An id of 0 spawns nothing, so it needs no table entry.
      if (id != 0) {
        const auto copies = LevelGenerator::spawnTable(id);
        EXPECT_FALSE(copies.empty()) << s;
        for (const auto& c : copies) {
          EXPECT_NE(pool->GetPoolItem(c.item), nullptr) << "id " << id << " in \"" << s << "\"";
          used.insert(c.item);
        }
      }
      if (cut == std::string::npos) break;
      start = cut + 1;
    }
  }
  // Every name the spawner maps is a pool item with a prefab of its kind, and the waves use
  // every one of them except the test kind.
  for (int id = 0; id <= 10000; ++id)
    for (const auto& c : LevelGenerator::spawnTable(id)) {
      auto* entry = pool->GetPoolItem(c.item);
      // These must be ASSERTs, since the lines below follow the pointers.
      ASSERT_NE(entry, nullptr) << c.item;
      EXPECT_TRUE(plat::Resources::locate(plat::SceneLoader::prefabPath(c.item))) << c.item;
      ASSERT_TRUE(entry->prefab) << c.item;
      auto* kind = entry->prefab->getComponent<EnemyScript>();
      ASSERT_NE(kind, nullptr) << c.item;
      EXPECT_EQ(kind->monster_name, c.item);
      EXPECT_GT(entry->poolCount, 0);
      if (c.item != "Sample") {
        EXPECT_TRUE(used.count(c.item)) << c.item << " is in no wave";
      }
    }
}

TEST_F(PoolContentTest, FeedbackAndEffectItemsArePooled) {
  ASSERT_TRUE(pool) << error;
  for (const char* item : {"EnemyHurtText", "EnemyDie", "DeadBreed", "HpText", "bloodeffect",
                           "PrincessSideEffect", "BatmanSideEffect", "NukeVerticalExplosionFire",
                           "ExplosionNovaBlue", "EnergyNovaMuzzleFire", "EnergyNovaMuzzleBlue",
                           "EnergyNovaMuzzleGreen", "EnergyNovaMuzzlePink", "Missile_Muzzle"}) {
    auto* entry = pool->GetPoolItem(item);
    ASSERT_NE(entry, nullptr) << item;
    // Nothing has been popped yet, so the free list must hold the full configured number of
    // copies.
    EXPECT_EQ(int(entry->poolList.size()), entry->poolCount) << item;
  }
}

TEST_F(PoolContentTest, AFirstBattleSpawnsLiveEnemiesFromThePool) {
  ASSERT_TRUE(pool && gen) << error;
  // Placed before the spawning starts, because the enemies are expected below to carry its 8.5 as
  // their right-hand limit.
  plat::SceneLoader::instantiatePrefab("limitpositon_x1");
  GameData& gd = GameData::getInstance();
  gd.currentLevel = 3;
  gd.passedLevel = 3;
  gen->gameObject().setActive(true);
  gen->generate();
  ASSERT_TRUE(h.until([] { return plat::countWithTag("enemy") >= 3; }, 60 * 10));
  for (plat::GameObject* o : plat::findAllWithTag("enemy")) {
    auto* e = o->getComponent<EnemyScript>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(o->name(), e->monster_name);
    EXPECT_FLOAT_EQ(e->hp, e->maxHp);
    EXPECT_GT(e->maxHp, 0);
    EXPECT_FLOAT_EQ(e->limitpositon_x1, 8.5f);
    // The lowest accepted height is -4.0 + 0.8 = -3.2, with 1e-4 of slack for float rounding.
    EXPECT_GE(o->transform().position().y, -4.0f + 0.8f - 1e-4f);
  }
  // The battle is left: every live enemy goes home.
  gen->StopCoroutineAction();
  // Looks up one enemy at a time because each return changes the set of tagged objects. The loop
  // ends only if deadOpjectPool really takes the enemy out of the tag search.
  while (plat::GameObject* o = plat::findWithTag("enemy"))
    o->getComponent<EnemyScript>()->deadOpjectPool();
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
}

}  // namespace
