// The proving ground: the battle screen shown at once with a started wall and no spawn streams,
// what its sections set out at work, and the pool entries the sections bring along.
#include <gtest/gtest.h>

#include "battle/Wall.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/pool/PoolEntries.hpp"
#include "core/GameData.hpp"
#include "lobby/templates/PanelGameOver.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Text.hpp"

using Tamsel::ObjectPool::ObjectPool;
using Tamsel::ObjectPool::PoolEntries;
using Tamsel::ObjectPool::PooledObject;

namespace {

TEST(ProvingGround, RunsAFewSecondsWithAStartedWallAndItsSections) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("ProvingGround"));
  // Gives the loaded scene two frames of start-up before the wall's text is read.
  h.frames(2);
  Wall* wall = Wall::find();
  ASSERT_NE(wall, nullptr);
  ASSERT_TRUE(wall->txthp);
  EXPECT_EQ(wall->txthp->text, "100000/100000");
  EXPECT_TRUE(wall->aimer && wall->aimer->activeInHierarchy());
  EXPECT_GT(plat::time().timeScale, 0);
  EXPECT_TRUE(h.gameSeconds(3));
  // Placeholder art standing in for a missing picture is the only complaint allowed.
  for (const plat::LogLine& l : h.log().lines())
    if (l.text.find("is not in the sprite catalog") == std::string::npos) {
      // Covers the whole log, so complaints made while the scene loaded count as well as those
      // from the three seconds of play.
      EXPECT_LT(l.level, plat::LogLevel::Warning) << l.text;
    }
  // What answers the older families' "refreshView" here only counts it: no result panel.
  const plat::GameObject* over = plat::find("PanelGameOver");
  // Passes both when no object has that name and when one exists without the real panel component.
  EXPECT_FALSE(over && over->getComponent<PanelGameOver>());
  EXPECT_FALSE(GameData::getInstance().isFail);
}

class SectionEntries : public ::testing::Test {
 protected:
  // Builds a pool entry around a template made in the harness's scene. The template is switched
  // off so that it takes no part in the scene itself; the entry only points to it.
  PooledObject entry(const std::string& name, int count) {
    plat::GameObject& tmpl = h.make("template_" + name);
    tmpl.setActive(false);
    PooledObject e;
    e.poolItemName = name;
    e.prefab = &tmpl;
    e.poolCount = count;
    return e;
  }
  // The list is set before attach() because the pool fills while being attached; entries put in
  // afterwards would miss that step. Ownership passes to the game object, so the returned
  // reference lasts only as long as that object.
  ObjectPool& makePool(std::vector<PooledObject> own) {
    auto pool = std::make_unique<ObjectPool>();
    pool->objectPool = std::move(own);
    return static_cast<ObjectPool&>(h.make("ObjectPool").attach(std::move(pool)));
  }
  // As with the pool, the entries must be in place before attach(), which hands them over at once
  // if a filled pool already exists.
  PoolEntries& makeSection(const std::string& name, std::vector<PooledObject> entries) {
    auto section = std::make_unique<PoolEntries>();
    section->objectPool = std::move(entries);
    return static_cast<PoolEntries&>(h.make(name).attach(std::move(section)));
  }
  // Gives 0 both for an unknown name and for an item whose copies are all out, so a 0 alone does
  // not tell the two apart.
  size_t freeCopies(ObjectPool& pool, const std::string& name) {
    PooledObject* e = pool.GetPoolItem(name);
    return e ? e->poolList.size() : 0;
  }
  plat::testing::Harness h;
};

TEST_F(SectionEntries, ASectionOnBeforeOrAfterThePoolFillsGetsItsCopies) {
  PoolEntries& early = makeSection("Early", {entry("Twin", 2)});
  ObjectPool& pool = makePool({entry("Ak1", 1)});
  EXPECT_EQ(freeCopies(pool, "Twin"), 2u) << "adopted when the pool fills";
  makeSection("Late", {entry("Rain", 3)});
  EXPECT_EQ(freeCopies(pool, "Rain"), 3u) << "made at once once the pool is filled";
  EXPECT_EQ(freeCopies(pool, "Ak1"), 1u);
  plat::GameObject* twin = pool.PopFromPool("Twin");
  ASSERT_NE(twin, nullptr);
  // A copy hangs under the pool and not under the section, which is what lets it survive the
  // section's removal.
  EXPECT_EQ(twin->transform().parent(), &pool.transform());
  // The section's scene may go: what it brought stays with the pool.
  plat::world().destroy(early.gameObject());
  // Lets the destruction take effect; from here on the reference early must not be used. Of Twin's
  // two copies one is still out, so one is free until the push brings it back to 2.
  h.frame();
  EXPECT_EQ(freeCopies(pool, "Twin"), 1u);
  EXPECT_TRUE(pool.PushToPool("Twin", *twin));
  EXPECT_EQ(freeCopies(pool, "Twin"), 2u);
}

TEST_F(SectionEntries, AKnownNameIsLeftOutAndASectionSwitchedOnAgainAddsNothing) {
  ObjectPool& pool = makePool({entry("Ak1", 1)});
  // Three entries are offered but only one is taken: Ak1 is already known and the second Twin
  // repeats the first. With the pool's own Ak1 that makes 2 entries.
  PoolEntries& section = makeSection("Section", {entry("Ak1", 5), entry("Twin", 1), entry("Twin", 4)});
  ASSERT_EQ(pool.objectPool.size(), 2u);
  EXPECT_EQ(freeCopies(pool, "Ak1"), 1u) << "the pool's own entry wins";
  EXPECT_EQ(freeCopies(pool, "Twin"), 1u) << "the first entry of a name wins";
  section.gameObject().setActive(false);
  // Switching on runs the hand-over again, and the names already present must keep it from adding
  // entries or copies.
  section.gameObject().setActive(true);
  EXPECT_EQ(pool.objectPool.size(), 2u);
  EXPECT_EQ(freeCopies(pool, "Twin"), 1u);
}

TEST_F(SectionEntries, ASwitchedOffSectionBringsNothing) {
  // Both sections are switched off before any pool exists; with a filled pool present they would
  // have delivered inside makeSection. One is off through its object, the other through the
  // component alone, and the pool must skip both.
  PoolEntries& off = makeSection("Off", {entry("Twin", 2)});
  off.gameObject().setActive(false);
  PoolEntries& disabled = makeSection("Disabled", {entry("Rain", 2)});
  disabled.setEnabled(false);
  ObjectPool& pool = makePool({});
  EXPECT_TRUE(pool.objectPool.empty());
}

}  // namespace
