// The skeletal twin on its way and at the wall: the walk and its limits, the holds, and the
// attacks its animation's events start (a shot from its table, a melee blow, the self-destruct).
#include <gtest/gtest.h>

#include "TwinFixture.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyMissile.hpp"
#include "enemies/GlimmerMissile.hpp"

namespace {

// The x of the wall's front. A twin walks left and holds once its own x less its detectDis comes
// to about this value.
constexpr float kWallFace = -5.3f;

// GameManager is created before any twin, so that its start-up loading is over before a test reads
// or changes the game data.
class RigworkAttack : public TwinFixture {
 protected:
  RigworkAttack() { GameManager::getInstance(); }
};

// The three parts run on one twin in turn. The shock of 5 s and the freeze of 2 s both outlast the
// second in which they are measured, and the freeze falls inside the shock, so standing still must
// win over half pace.
TEST_F(RigworkAttack, TheWalkKeepsLeftOfTheLimitHalvesWhenShockedAndStopsWhenFrozen) {
  EnemyRigworkScript& t = bearded({9.5f, 0, 0});
  t.tdiagonalmove = false;
  h.gameSeconds(0.03f);
  EXPECT_LE(t.transform().position().x, 8.5f) << "put back on the limit";
  // Speed is the distance covered in one step of 0.02 s: a speed of 0.045, for example, means 2.25
  // units a second.
  const float v = t.speed / 0.02f;  // units a second
  float x = t.transform().position().x;
  h.gameSeconds(1);
  EXPECT_NEAR(x - t.transform().position().x, v, v * 0.1f);
  t.shock(5);
  x = t.transform().position().x;
  h.gameSeconds(1);
  EXPECT_NEAR(x - t.transform().position().x, v / 2, v * 0.1f);
  t.frozen(2);
  x = t.transform().position().x;
  h.gameSeconds(1);
  EXPECT_FLOAT_EQ(t.transform().position().x, x);
}

// The diagonal walk is drawn by chance at each appearance, so the test counts 48 of them: both
// directions must turn up, yet straight walkers must outnumber the two together. A longer reach or
// boss rank rules the diagonal out.
TEST_F(RigworkAttack, OnlyNearOrdinaryTwinsWalkDiagonallyBothWays) {
  int up = 0, down = 0, straight = 0;
  for (int i = 0; i < 48; ++i) {
    EnemyRigworkScript& t = twin("RigworkTest", "TestRigworkEnemy");
    if (!t.tdiagonalmove)
      ++straight;
    else
      ++(t.tdiagonalmoveUp ? up : down);
    // Sent home at once, so that the next round is a fresh appearance and the field doesn't fill
    // up.
    t.deadOpjectPool();
  }
  EXPECT_GT(up, 0);
  EXPECT_GT(down, 0);
  EXPECT_GT(straight, up + down);
  for (int i = 0; i < 24; ++i) {
    EnemyRigworkScript& m = bearded();  // Middle1 reach
    EnemyRigworkScript& b = boss();
    EXPECT_FALSE(m.tdiagonalmove || b.tdiagonalmove);
    m.deadOpjectPool();
    b.deadOpjectPool();
  }
}

TEST_F(RigworkAttack, ADiagonalWalkerTurnsAtTheEdgesOfTheField) {
  EnemyRigworkScript& t = twin("RigworkTest", "TestRigworkEnemy", {8, 3.3f, 0});
  t.tdiagonalmove = true;
  t.tdiagonalmoveUp = true;
  // Both start outside the field on the wrong side, so the first frame replaces them.
  float top = -10, bottom = 10;
  for (int i = 0; i < 60 * 8; ++i) {
    h.frame();
    top = std::max(top, t.transform().position().y);
    bottom = std::min(bottom, t.transform().position().y);
    // This kind reaches 1.8 and would hold the wall near x = -3.5, so the walk is cut off while it
    // is still moving.
    if (t.transform().position().x < -3) break;
  }
  EXPECT_NEAR(top, 3.4f, 0.05f);
  EXPECT_NEAR(bottom, -3.2f, 0.05f);
}

// The twin has to hold the wall before its animation's attack event fires anything. The bullet
// then carries the twin's own damage, and the twin doesn't drift while it shoots.
TEST_F(RigworkAttack, ARangedTwinHoldsTheWallAndShootsFromItsTableOnItsAnimationEvent) {
  EnemyRigworkScript& t = bearded({1, 0, 0});
  ASSERT_TRUE(h.until([&] { return !t.canmove && t.cEnemy; }, 60 * 10));
  EXPECT_NEAR(t.transform().position().x - t.detectDis, kWallFace, 0.3f);
  const float x = t.transform().position().x;
  ASSERT_TRUE(h.until([] { return !shown("enemyBulletR2").empty(); }, 60 * 3))
      << "the skeleton's attack event fires the kind's bullet";
  EXPECT_EQ(shown("EnergyNovaMuzzleFire").size(), 1u);
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 3));
  EXPECT_FLOAT_EQ(wall->hurts[0].damage, t.damage);
  h.gameSeconds(3);
  EXPECT_GE(wall->hurts.size(), 3u) << "one shot each pass of the attack animation";
  EXPECT_FLOAT_EQ(t.transform().position().x, x);
}

// Each half takes away one condition for a shot. First the twin stands at x = 8 with no speed and
// never reaches the wall; then it is put 1 unit in front of it, but with no damage to deal.
TEST_F(RigworkAttack, NoShotBeforeTheWallIsHeld) {
  EnemyRigworkScript& t = bearded({8, 0, 0});
  t.speed = 0;
  h.gameSeconds(3);
  EXPECT_TRUE(shown("enemyBulletR2").empty());
  EXPECT_TRUE(wall->hurts.empty());
  t.damage = 0;  // and none without damage at the wall either
  t.transform().setPosition({kWallFace + 1, 0, 0});
  h.gameSeconds(3);
  EXPECT_TRUE(wall->hurts.empty());
}

TEST_F(RigworkAttack, AKindOutsideTheTableStrikesTheWallDirectly) {
  EnemyRigworkScript& t = twin("RigworkTest", "TestRigworkEnemy", {-2, 0, 0});
  t.tdiagonalmove = false;
  EXPECT_FLOAT_EQ(t.detectDis, 1.8f);
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 10));
  const plat::Vec3 p = t.transform().position();
  EXPECT_FLOAT_EQ(wall->hurts[0].damage, t.damage);
  EXPECT_FLOAT_EQ(wall->hurts[0].x, p.x - 1.8f);
  EXPECT_FLOAT_EQ(wall->hurts[0].y, p.y + 0.01f);
  ASSERT_EQ(shown("LightningBlast").size(), 1u);
  EXPECT_NEAR(shown("LightningBlast")[0]->transform().position().x, p.x - 1.8f, 1e-4f);
}

// Reaching the wall is the end of this kind: one hit for its damage, the death effects, a camera
// shake and the return to the pool. The kill count stays at 0, since nobody shot it down.
TEST_F(RigworkAttack, SpaceABlowsItselfUpAtTheWallWithoutCountingAKill) {
  EnemyRigworkScript& t = twin("RigworkSpaceA", "SpaceA", {-4, 0.5f, 0});
  t.tdiagonalmove = false;
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 10));
  h.frame();
  EXPECT_EQ(wall->hurts.size(), 1u);
  EXPECT_FLOAT_EQ(wall->hurts[0].damage, t.damage);
  EXPECT_TRUE(inPool("SpaceA", t.gameObject()));
  EXPECT_TRUE(t.isOver);
  EXPECT_EQ(shown("EnemyDie").size(), 1u);
  EXPECT_EQ(shown("DeadBreed").size(), 1u);
  EXPECT_EQ(shown("NukeVerticalExplosionFire").size(), 1u);
  ASSERT_EQ(camera->shakes.size(), 1u);
  EXPECT_FLOAT_EQ(camera->shakes[0], 0.3f);
  EXPECT_EQ(gd().EnemyStageKilled, 0);
  // A twin already in the pool must not strike a second time.
  h.gameSeconds(3);
  EXPECT_EQ(wall->hurts.size(), 1u);
}

TEST_F(RigworkAttack, DrawOrderFollowsHeightBossesAThousandHigher) {
  EnemyRigworkScript& t = bearded({4, 1.5f, 0});
  // The order is 1000 less a hundred times the height: 1000 - 150 = 850 at y = 1.5. The bar lies
  // one above the body and the shadow one below.
  EXPECT_EQ(t.myorder, 850);
  EXPECT_EQ(order(child(t, "RigworkAnimation")), 850);
  EXPECT_EQ(order(child(t, "hpbar")), 851);
  EXPECT_EQ(order(child(t, "shadow")), 849);
  EnemyRigworkScript& b = boss({4, -0.25f, 0});
  // A boss adds 1000, and a height below zero raises the order: 2000 + 25 = 2025.
  EXPECT_EQ(b.myorder, 2025);
}

}  // namespace
