// The walk to the wall, the scans, melee blows, ranged shots and "KeyMon"'s blast, with the real
// enemy templates against a recording wall at the left of the field (right face at x -5.3).
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "enemies/EnemyKinds.hpp"
#include "enemies/EnemyMissile.hpp"
#include "enemies/GlimmerMissile.hpp"
#include "platform/sceneio/SceneManager.hpp"

namespace {

// Pits enemies built from their templates against a wall that records each hurt with its time,
// place and damage. Tests of the approach spawn an enemy in the field and let it walk; tests of
// the attack use atReach(), so that the first scan already finds the wall. A shooting kind needs
// ready() first, which puts its projectile in the pool. Loops over kinds clear the wall's record
// before measuring and send the enemy home afterwards, so that one kind's blows and shots are not
// counted for the next.
constexpr float kWallFace = -5.3f;

class EnemyAttackTest : public EnemyFixture {
 protected:
  EnemyAttackTest() {
    // The effects shown by blows, shots and blasts come from the pool, so they are registered
    // before any enemy asks for one.
    for (const char* fx : {"LightningBlast", "ExplosionNovaBlue", "ExplosionNovaGreen",
                           "ExplosionNovaFire", "LightningExplosionYellow", "tHit_1_effect",
                           "NukeVerticalExplosionFire", "EnergyNovaMuzzleFire",
                           "EnergyNovaMuzzleBlue", "EnergyNovaMuzzleGreen", "LightningMuzzleYellow",
                           "PrincessSideEffect", "BatmanSideEffect"})
      poolPrefab(fx);
  }
  // An enemy of the kind standing just inside its reach of the wall (its first scan finds it).
  EnemyScript& atReach(const std::string& kind, float y = 0) {
    // Spawned first and moved afterwards, because detectDis is read from the enemy itself. With a
    // reach of 2 it would stand at -5.3 + 2 - 0.05 = -3.35.
    EnemyScript& e = spawn(kind, {0, y, 0});
    e.transform().setPosition({kWallFace + e.detectDis - 0.05f, y, 0});
    return e;
  }
  void ready(const std::string& kind) {
    const EnemyKind& k = EnemyKinds::of(kind);
    // A kind that does not shoot has an empty projectile name and needs nothing in the pool.
    if (!k.projectile.empty()) poolPrefab(k.projectile);
  }
};

TEST_F(EnemyAttackTest, WalkersStopAtTheirReachAndStrikeEveryIntervalAndAFrame) {
  for (const char* kind : {"Ak1", "Bboo1", "Too5"}) {  // a sprite, a skeletal, a reach of its own
    SCOPED_TRACE(kind);
    wall->hurts.clear();
    EnemyScript& e = spawn(kind, {-1, 0.5f, 0});
    // Walking straight keeps the height at 0.5, on which the checks of the blow and its explosion
    // rely.
    e.tdiagonalmove = false;
    ASSERT_TRUE(h.until([&] { return !e.canmove; }, 60 * 20));
    const float stopX = e.transform().position().x;
    // The wall is looked for in scans 0.05 s apart, not on each frame, so a walker can go a few
    // steps past its exact reach; four steps are allowed.
    EXPECT_NEAR(stopX - e.detectDis, kWallFace, e.speed * 4);
    h.gameSeconds(3 * (e.attack_duration + 0.05f) + 0.5f);
    EXPECT_FLOAT_EQ(e.transform().position().x, stopX);
    ASSERT_GE(wall->hurts.size(), 3u);
    // Comparing neighbouring blows cancels the time from the start of a strike to its landing,
    // leaving the interval plus the scan's 0.05 s. Waits end on whole frames, hence the two frames
    // of tolerance.
    for (size_t i = 1; i < wall->hurts.size(); ++i)
      EXPECT_NEAR(wall->hurts[i].time - wall->hurts[i - 1].time, e.attack_duration + 0.05f,
                  2.0f / 60);
    EXPECT_FLOAT_EQ(wall->hurts[0].damage, e.damage);
    EXPECT_FLOAT_EQ(wall->hurts[0].x, stopX - e.detectDis);
    // Each blow shows its explosion where it lands, for half a second.
    wall->hurts.clear();
    // The record was just cleared, so this stops on the frame of a new blow, while its short-lived
    // explosion is still there to be found.
    ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 5));
    bool blast = false;
    for (auto* fx : plat::world().findObjectsOfType<GlimmerExplosion>())
      if (fx->gameObject().name() == "LightningBlast") {
        blast = true;
        EXPECT_NEAR(fx->transform().position().x, stopX - e.detectDis, 1e-4f);
        // The explosion sits 0.4 below the enemy's height, while the blow itself is reported 0.01
        // above it, as checked further down.
        EXPECT_NEAR(fx->transform().position().y, 0.5f - 0.4f, 1e-4f);
        EXPECT_FLOAT_EQ(fx->transform().localScale().x, 0.5f);
        // One above the enemy's own order, so the explosion is drawn over the figure.
        EXPECT_EQ(fx->transform().find("explosion")->gameObject().getComponent<plat::Renderer>()
                      ->sortingOrder,
                  e.myorder + 1);
      }
    EXPECT_TRUE(blast);
    EXPECT_FLOAT_EQ(wall->hurts[0].y, 0.5f + 0.01f);
    e.deadOpjectPool();
  }
}

TEST_F(EnemyAttackTest, DiagonalWalkersTurnAtTheEdgesOfTheFieldAndRedrawByHeight) {
  // Starts 0.01 under the upper edge and heading up, so the first turn comes within a few steps.
  EnemyScript& e = spawn("Ak1", {8, 3.39f, 0});
  e.tdiagonalmove = e.tdiagonalmoveUp = true;
  h.until([&] { return e.transform().position().y >= 3.4f; }, 10);
  EXPECT_FALSE(e.tdiagonalmoveUp);
  float low = 10, high = -10;
  for (int i = 0; i < 60 * 8; ++i) {
    h.frame();
    const float y = e.transform().position().y;
    low = std::min(low, y);
    high = std::max(high, y);
    // Ordered by the height before its last step.
    EXPECT_NEAR(e.myorder, 1000 - int32_t(y * 100) + 60, 4);
    if (!e.canmove) break;
  }
  EXPECT_LE(low, -3.2f);
  // The turn happens after the edge has been crossed, so the walker may be beyond it by one step
  // at most.
  EXPECT_GE(low, -3.2f - 0.031f);
  EXPECT_LE(high, 3.4f + 0.031f);
  EXPECT_EQ(order(child(e, "Pivot/Image")), e.myorder);
}

TEST_F(EnemyAttackTest, AnEnemyPlacedBeyondTheLimitStepsOntoIt) {
  EnemyScript& e = spawn("Ak1", {9.5f, 1, 0});
  h.frames(2);
  EXPECT_LE(e.transform().position().x, 8.5f);
  // The lower bound shows that the enemy was set on the limit and walked on from there, not thrown
  // further into the field.
  EXPECT_GT(e.transform().position().x, 8.5f - 3 * e.speed);
}

TEST_F(EnemyAttackTest, AFrozenEnemyNeitherWalksNorStrikesAndStrikesAtOnceAfterwards) {
  EnemyScript& e = atReach("Ak1");
  gd().Skill_Lv[6] = 20;  // 3 s
  h.gameSeconds(0.01f);
  e.hurtByWeapon(315, 1, 6, 0);
  // Counted from here, so that a blow landed before the freeze does not matter.
  const size_t before = wall->hurts.size();
  h.gameSeconds(2.8f);
  EXPECT_EQ(wall->hurts.size(), before);
  // 0.2 s completes the 3 s freeze, 0.05 s reaches the next scan and 0.6 s lets the blow land, too
  // short for a second one.
  h.gameSeconds(0.2f + 0.05f + 0.6f);  // the next scan strikes, the blow lands in the animation
  EXPECT_EQ(wall->hurts.size(), before + 1);
  // Away from the wall a frozen walker stands and walks on afterwards.
  EnemyScript& w = spawn("Ak1", {5, 2, 0});
  w.tdiagonalmove = false;
  // Frozen directly for one second: it must still stand after 0.9 s and have moved by 1.2 s.
  w.frozen(1);
  const float x = w.transform().position().x;
  h.gameSeconds(0.9f);
  EXPECT_FLOAT_EQ(w.transform().position().x, x);
  h.gameSeconds(0.3f);
  EXPECT_LT(w.transform().position().x, x);
}

TEST_F(EnemyAttackTest, EachRangedKindShootsItsProjectileThatHurtsTheWallOnce) {
  const char* kinds[] = {"Ak2",   "Ak3",    "Ak4",    "Bboo3", "Bboo4", "Cho3",  "Cho4",
                         "Ka3",   "Ka4",    "Moong2", "Moong3", "Moong4", "Poo2", "Poo3",
                         "Poo4",  "Too2",   "Too3",   "Too4",  "Pol3",  "Pol4",  "satan",
                         "DarkHero_1", "DarkHero_7"};
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    ready(kind);
    wall->hurts.clear();
    EnemyScript& e = atReach(kind, 0.2f);
    const EnemyKind& k = EnemyKinds::of(kind);
    // Bosses hold their first attack back for 3 s; everyone's first shot is out by then.
    const float firstShot = e.isBoss() ? e.attack_duration + 1.5f : 1.0f;
    // The limit is in frames: an ordinary kind gets (1 + 3.5) * 60 = 270, while a boss gets its
    // attack interval on top.
    ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, int(60 * (firstShot + 3.5f))));
    // The extra half second would show a projectile hurting the wall again on later frames. It has
    // to end before the next shot arrives.
    h.gameSeconds(0.5f);
    ASSERT_EQ(wall->hurts.size(), 1u);
    const auto& hit = wall->hurts[0];
    EXPECT_FLOAT_EQ(hit.damage, e.damage);
    EXPECT_NEAR(hit.x, kWallFace, 0.6f);  // met at the wall's face
    // Shots fly 0.6 above the enemy's position, here at 0.8.
    EXPECT_NEAR(hit.y, 0.2f + 0.6f, 0.05f);
    // The projectile is the table's, scaled as it says.
    bool found = false;
    for (auto* m : plat::world().findObjectsOfType<EnemyMissile>())
      if (m->poolItemname == k.projectile) {
        found = true;
        EXPECT_EQ(m->monster_name, kind);
        EXPECT_EQ(m->nHit, 0);
        // A zero vector in the table means that no scale is given, so there is nothing to compare.
        if (k.projectileScale != plat::Vec3{}) {
          EXPECT_EQ(m->transform().localScale(), k.projectileScale);
        }
      }
    for (auto* m : plat::world().findObjectsOfType<GlimmerMissile>())
      if (m->poolItemname == k.projectile) found = true;
    EXPECT_TRUE(found);
    // effectMissile tells which of the two projectile types a kind uses. The check counts the
    // whole world, so it depends on the previous kind's projectiles being gone.
    EXPECT_EQ(k.effectMissile, plat::world().findObjectsOfType<GlimmerMissile>().size() > 0);
    // The shooter leaves first; otherwise it would fire again during the wait that empties the
    // field.
    e.deadOpjectPool();
    h.gameSeconds(3.1f);  // every projectile home
    EXPECT_TRUE(plat::world().findObjectsOfType<EnemyMissile>().empty());
    EXPECT_TRUE(plat::world().findObjectsOfType<GlimmerMissile>().empty());
  }
}

TEST_F(EnemyAttackTest, ArcsComeDownOnTheWallFromAnywhereInReach) {
  for (const char* kind : {"Bboo2", "Ka2", "Cho2", "Pol2"}) {
    ready(kind);
    for (float y : {-3.2f, 0.0f, 3.4f})
      for (bool far : {false, true}) {
        SCOPED_TRACE(std::string(kind) + " y " + std::to_string(y) + (far ? " far" : " near"));
        wall->hurts.clear();
        EnemyScript& e = spawn(kind, {0, y, 0});
        const auto distance = e.attackDistanceType;
        const float lo = distance == AttackDistanceType::Long1 ? 9 : 5;
        // Long1 is tried at 9 and 9.5, the other distance types at 5 and 5.5. The reach is then
        // written into detectDis and the enemy placed 0.01 inside it: 9.5 puts it at x 4.19.
        const float reach = far ? lo + 0.5f : lo;
        e.detectDis = reach;
        e.transform().setPosition({kWallFace + reach - 0.01f, y, 0});
        ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 4));
        EXPECT_NEAR(wall->hurts[0].x, kWallFace, 0.3f);
        e.deadOpjectPool();
        h.gameSeconds(2.1f);
      }
  }
}

TEST_F(EnemyAttackTest, ASkeletalBossHoldsThreeSecondsThenHitsAfterItsDelay) {
  wall->hurts.clear();
  EnemyScript& boss = atReach("Bear", -1);
  const double start = plat::time().time;
  h.gameSeconds(3.0f);
  EXPECT_TRUE(wall->hurts.empty());
  // The boss has already found the wall and stopped; only its attack is held back.
  EXPECT_FALSE(boss.canmove);
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 12));
  // First scan at 0.05 s (no attack yet), the next after the interval, the blow 0.4 s later.
  EXPECT_NEAR(wall->hurts[0].time - start, 0.05 + boss.attack_duration + 0.05 + 0.4,
              5.0 / 60);  // each of the four waits ends on a frame
  EXPECT_FLOAT_EQ(wall->hurts[0].x, boss.transform().position().x - boss.detectDis);
}

TEST_F(EnemyAttackTest, KeyMonBlowsItselfUpOnceAndShakesTheCamera) {
  for (bool ended : {false, true}) {
    // The two passes differ in these four flags alone. The record, the win checks and the shakes
    // are shared by both, so they are reset as well.
    gd().EnemyGenerate_isEnd1 = gd().EnemyGenerate_isEnd2 = ended;
    gd().EnemyGenerate_isEnd3 = gd().EnemyGenerate_isEnd4 = ended;
    wall->hurts.clear();
    wall->checkwins = 0;
    camera->shakes.clear();
    const int killed = gd().EnemyStageKilled;
    EnemyScript& k = atReach("KeyMon");
    ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 2));
    // A further second gives a second blast time to show itself, and the body time to return to
    // the pool.
    h.gameSeconds(1);
    EXPECT_EQ(wall->hurts.size(), 1u);
    EXPECT_FLOAT_EQ(wall->hurts[0].damage, k.damage);
    EXPECT_EQ(camera->shakes, std::vector<float>{0.3f});
    EXPECT_EQ(gd().EnemyStageKilled, killed + 1);
    EXPECT_TRUE(inPool("KeyMon", k.gameObject()));
    // The blast counts as a kill, so it also has the wall check for a win, but not while the flags
    // say that enemies are still being generated.
    EXPECT_EQ(wall->checkwins > 0, ended);
  }
}

TEST_F(EnemyAttackTest, NothingIsHurtOnceTheBattleIsDecided) {
  ready("Ak2");
  EnemyScript& shooter = atReach("Ak2");
  EnemyScript& brawler = atReach("Ak1", 2);
  // The first shot is in the air when the battle is won.
  ASSERT_TRUE(h.until([&] { return !plat::world().findObjectsOfType<EnemyMissile>().empty(); },
                      60 * 2));
  gd().isWin = true;
  // Cleared after the win, because the brawler may already have struck while the shot was being
  // awaited.
  wall->hurts.clear();
  h.gameSeconds(8);
  EXPECT_TRUE(wall->hurts.empty());
  (void)shooter;
  (void)brawler;
}

}  // namespace

namespace {

TEST(EnemyFieldScene, AFirstStagesEnemiesWalkInStopAtTheWallAndStrikeIt) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("EnemyField"));
  int blasts = 0, standing = 0;
  for (int i = 0; i < 60 * 16; ++i) {
    h.frame();
    // Looked for on each frame, since an explosion lasts only half a second. One explosion is
    // counted on many frames, so the total is not a number of blows and is only compared with
    // zero.
    for (auto* fx : plat::world().findObjectsOfType<GlimmerExplosion>())
      blasts += fx->gameObject().name() == "LightningBlast";
  }
  for (auto* e : plat::world().findObjectsOfType<EnemyScript>())
    if (!e->canmove && e->cEnemy) {
      ++standing;
      EXPECT_NEAR(e->transform().position().x - e->detectDis, -5.3f, 0.1f);
    }
  EXPECT_GT(standing, 2);
  EXPECT_GT(blasts, 0);
}

}  // namespace
