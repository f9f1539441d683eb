// The twins of the proving ground, as its section sets them out against the real wall.
#include <gtest/gtest.h>

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "enemies/twin/EnemyRigworkScript.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "tests/ProvingSection.hpp"

namespace {

// Here the twins come from the loaded section and meet the real castle, so results are read from
// the game data instead of a recorder. The harness is a member and therefore exists before SetUp()
// loads the section into its world.
class RigworkField : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::loadProvingSection("ProvingTwin"));
    // The twins alone: the section's ordnance would shoot them down on their way.
    if (plat::GameObject* drill = plat::find("ProvingTwin/OrdnanceDrill")) drill->setActive(false);
    h.frames(2);
  }
  // Finds a twin of the kind that is out on the field. One that lies in the pool isn't found, so a
  // null result also serves as proof that the kind has gone home.
  static EnemyRigworkScript* out(const std::string& kind) {
    for (EnemyRigworkScript* t : plat::world().findObjectsOfType<EnemyRigworkScript>())
      if (t->monster_name == kind) return t;
    return nullptr;
  }
  // Both halves matter: the pool entry has to know the object, and the object has to be switched
  // off.
  static bool home(const std::string& kind, const plat::GameObject& o) {
    auto* entry = Tamsel::ObjectPool::ObjectPool::instance()->GetPoolItem(kind);
    return entry && entry->contains(o) && !o.activeSelf();
  }
  GameData& gd() { return GameData::getInstance(); }
  plat::testing::Harness h;
};

// Follows one twin through a whole round: walk, hold, shots that cost the castle hit points,
// death, and its next appearance from the section.
TEST_F(RigworkField, ATwinWalksHoldsTheWallShootsAndDiesOnceToAHeroHit) {
  EnemyRigworkScript* t = out("BeardA");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->gameObject().compareTag("enemy"));
  EXPECT_TRUE(t->canmove);
  const float startX = t->transform().position().x;
  ASSERT_TRUE(h.until([&] { return t->cEnemy && !t->canmove; }, 60 * 10));
  EXPECT_LT(t->transform().position().x, startX - 1);
  const float before = gd().Castle_Hp;
  EXPECT_TRUE(h.until([&] { return gd().Castle_Hp < before; }, 60 * 4)) << "its bullets hit";
  const int kills = gd().EnemyStageKilled;
  EnemyScript& asEnemy = *t;  // how the heroes' weapons reach it
  // Each hit takes the full hit points. The second one reaches a twin that is already dead and
  // must not count another kill.
  asEnemy.hurtByWeapon(100, int(t->maxHp), 0, 0);
  asEnemy.hurtByWeapon(100, int(t->maxHp), 0, 0);
  EXPECT_EQ(gd().EnemyStageKilled, kills + 1);
  EXPECT_TRUE(home("BeardA", t->gameObject()));
  EXPECT_TRUE(h.gameSeconds(3.2f));
  EXPECT_NE(out("BeardA"), nullptr) << "the section sends the kind out again";
}

TEST_F(RigworkField, SpaceAReachesTheWallAndBlowsItselfUp) {
  EnemyRigworkScript* t = out("SpaceA");
  ASSERT_NE(t, nullptr);
  const int kills = gd().EnemyStageKilled;
  const float hp = gd().Castle_Hp;
  // The object is kept by reference because it goes back to the pool instead of being destroyed,
  // so it can still be asked about afterwards.
  plat::GameObject& o = t->gameObject();
  ASSERT_TRUE(h.until([&] { return home("SpaceA", o); }, 60 * 20));
  // At most, not exactly: other enemies may hurt the castle during the same wait, so the test asks
  // for at least this twin's damage.
  EXPECT_LE(gd().Castle_Hp, hp - t->damage);
  EXPECT_EQ(gd().EnemyStageKilled, kills);
}

TEST_F(RigworkField, TheBattleCleanUpReturnsEveryTwin) {
  h.gameSeconds(1);
  // The other sections' enemies share the field; the twins are the ones to count.
  std::vector<plat::GameObject*> enemies;
  // The tag is shared with the other sections' enemies, so the twins are picked out by their
  // component.
  for (plat::GameObject* e : plat::findAllWithTag("enemy"))
    if (e->getComponent<EnemyRigworkScript>()) enemies.push_back(e);
  // One twin for each of the five kinds named in the loop below.
  ASSERT_EQ(enemies.size(), 5u);
  // Sent by name to the object, as a clean-up that doesn't know the component's type would do it.
  for (plat::GameObject* e : enemies) e->sendMessage("deadOpjectPool");
  for (const char* kind : {"TestRigworkEnemy", "BeardA", "WitchA", "SpaceA", "bossHydra"})
    EXPECT_EQ(out(kind), nullptr) << kind;
}

}  // namespace
