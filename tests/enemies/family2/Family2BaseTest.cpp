// The family's shared life: stats grown by the stage level, the damage table by element group,
// freeze, shock, burn and knock-back, heals, the self-destruct, a reused enemy, the notices of a
// death, and the attack once more after the wall is lost.
#include <gtest/gtest.h>

#include "Family2Fixture.hpp"
#include "core/Testobject.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/tween/Tween.hpp"

namespace {

// Runs single enemies of the family through hits, states, deaths and reuse, and reads the outcome
// from their fields and positions and from the recording wall, camera and panel. An enemy comes
// from the fixture's place(), which takes it out of the pool, switches it on and sends startMove,
// so a test overrides stats only after that call. Damage and states are then set off by direct
// calls such as hurtByWeapon(), shock() or hurt(), and the h helper moves game time on between the
// checks. Tests that loop over rows share one world, so what a row leaves behind is reset or
// relied on by the next.
class Family2BaseTest : public Family2Fixture {
 protected:
  // A Marine far from the wall with hit points to spare, standing still.
  EnemyBase2& target(int32_t mode1 = 0, int32_t mode2 = 0) {
    EnemyBase2& e = place("Marine", {6, 0, 0});
    e.mode1 = mode1;
    e.mode2 = mode2;
    // Must follow place(), because startMove sets hp back to maxHp. 1000 outlasts the largest hit
    // in the damage table, 200.
    e.hp = 1000;
    e.canmove = false;
    return e;
  }
  // The text of the damage number shown last.
  static std::string lastNumber() {
    // Several numbers can be up at once, so the one activated latest is taken, whatever order the
    // search returns them in.
    EnemyHurtText* last = nullptr;
    for (EnemyHurtText* t : plat::world().findObjectsOfType<EnemyHurtText>())
      if (!last || t->gameObject().activationOrder() > last->gameObject().activationOrder())
        last = t;
    // With no number on show the result is empty, so a comparison with an expected number fails
    // instead of reading through a null pointer.
    return last ? last->getComponent<plat::TextMesh>()->text : "";
  }
  static int numbers() { return int(plat::world().findObjectsOfType<EnemyHurtText>().size()); }
};

TEST_F(Family2BaseTest, StartMoveGrowsTheBaseValuesByTheStageLevel) {
  // Both stats grow as init * (1 + level * rate). Level 10 at 0.2 gives a factor of 3, so 60
  // becomes 180 and 10 becomes 30; level 5 at 0.1 gives 1.5, so 100 becomes 150.
  struct Row {
    int32_t level;
    float initHp, initDamage, rate, hp, damage;
  } rows[] = {
      {.level = 0, .initHp = 60, .initDamage = 10, .rate = 0.2f, .hp = 60, .damage = 10},
      {.level = 10, .initHp = 60, .initDamage = 10, .rate = 0.2f, .hp = 180, .damage = 30},
      {.level = 5, .initHp = 100, .initDamage = 20, .rate = 0.1f, .hp = 150, .damage = 30},
  };
  // One enemy is restarted for each row, so startMove has to work from the init values. Growing
  // the last result instead would give 180 * 1.5 = 270 in the third row, not 150.
  EnemyBase2& e = place("Zombie");
  for (const Row& r : rows) {
    SCOPED_TRACE(r.level);
    gd().currentLevel = r.level;
    e.initMaxHp = r.initHp;
    e.initDamage = r.initDamage;
    e.increaseRate = r.rate;
    e.startMove();
    EXPECT_FLOAT_EQ(e.maxHp, r.hp);
    EXPECT_FLOAT_EQ(e.hp, r.hp);
    EXPECT_FLOAT_EQ(e.damage, r.damage);
    // Speed is taken over as it is; the stage level does not scale it.
    EXPECT_FLOAT_EQ(e.speed, e.initSpeed);
    EXPECT_EQ(e.myorder, 1000);
  }
}

TEST_F(Family2BaseTest, WeaponCodesDealTheirGroupsDamageByTheElementRule) {
  // In these rows a matching single-digit mode1 adds a tenth, a matching doubled digit leaves a
  // tenth, and mode2 = 1 adds a fifth to code 1001. So 1001 deals 70, with mode2 84, and with
  // mode1 11 as well 70 * 0.1 * 1.2 = 8.4. Which mode1 counts depends on the code: 33 cuts 2002 to
  // 7 but leaves 2004 at 60.
  struct Row {
    int code;
    int32_t mode1, mode2;
    float damage;
    const char* number;
  } rows[] = {
      {.code = 88, .mode1 = 22, .mode2 = 0, .damage = 10, .number = "10"},
      {.code = 1001, .mode1 = 0, .mode2 = 0, .damage = 70, .number = "70"},
      {.code = 1001, .mode1 = 11, .mode2 = 1, .damage = 8.4f, .number = "8"},
      {.code = 1001, .mode1 = 0, .mode2 = 1, .damage = 84, .number = "84"},
      {.code = 1002, .mode1 = 1, .mode2 = 0, .damage = 66, .number = "66"},
      {.code = 1002, .mode1 = 22, .mode2 = 0, .damage = 6, .number = "6"},
      {.code = 1004, .mode1 = 3, .mode2 = 0, .damage = 66, .number = "66"},
      {.code = 2002, .mode1 = 33, .mode2 = 0, .damage = 7, .number = "7"},
      {.code = 2003, .mode1 = 33, .mode2 = 0, .damage = 7, .number = "7"},
      {.code = 2004, .mode1 = 33, .mode2 = 0, .damage = 60, .number = "60"},
      {.code = 2104, .mode1 = 33, .mode2 = 0, .damage = 70, .number = "70"},
      {.code = 2104, .mode1 = 3, .mode2 = 0, .damage = 77, .number = "77"},
      {.code = 2102, .mode1 = 0, .mode2 = 0, .damage = 60, .number = "60"},
      {.code = 2103, .mode1 = 11, .mode2 = 0, .damage = 6, .number = "6"},
      {.code = 2105, .mode1 = 2, .mode2 = 0, .damage = 66, .number = "66"},
      {.code = 2504, .mode1 = 0, .mode2 = 0, .damage = 70, .number = "70"},
      {.code = 3000, .mode1 = 33, .mode2 = 1, .damage = 1, .number = "1"},
      {.code = 9999, .mode1 = 11, .mode2 = 0, .damage = 200, .number = "200"},
      {.code = 10000, .mode1 = 0, .mode2 = 0, .damage = 80, .number = "80"},
      {.code = 11000, .mode1 = 22, .mode2 = 0, .damage = 80, .number = "80"},
      {.code = 100, .mode1 = 0, .mode2 = 0, .damage = 0, .number = "0"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.code << " mode1 " << r.mode1 << " mode2 " << r.mode2);
    EnemyBase2& e = target(r.mode1, r.mode2);
    const float before = e.hp;
    e.hurtByWeapon(r.code);
    // The tolerance absorbs float rounding near 1000. The hit points lose the full 8.4 even where
    // the number on show reads 8.
    EXPECT_NEAR(before - e.hp, r.damage, 1e-3f);
    EXPECT_EQ(lastNumber(), r.number);
    // Every hit but the knock-back shakes the enemy.
    EXPECT_TRUE(plat::tween::isTweening(&e.transform()));
    e.dead();
    h.frames(1);
  }
}

TEST_F(Family2BaseTest, ReducedHitsNeverFreezeBurnOrShockAndLightningAlwaysShocks) {
  // With the template in the world, an isOnFire that stays false cannot be put down to a missing
  // flame.
  burnTemplate();
  h.frames(1);
  // Catching fire is a matter of chance, so one clean try would prove little; thirty enemies make
  // a stray effect likely to show.
  for (int i = 0; i < 30; ++i) {
    EnemyBase2& e = target(33);
    e.hurtByWeapon(1002);
    e.hurtByWeapon(1003);
    EXPECT_FALSE(e.isFrozon || e.isOnFire);
    e.dead();
  }
  EnemyBase2& excluded = target(22);
  excluded.hurtByWeapon(1004);
  EXPECT_FALSE(excluded.isShocked);
  // The same code on an enemy without a mode is the counter-check: it shocks at the first hit and
  // sets the attack wait to 2 s.
  EnemyBase2& e = target(0);
  e.hurtByWeapon(1004);
  EXPECT_TRUE(e.isShocked);
  EXPECT_FLOAT_EQ(e.attack_duration, 2);
}

TEST_F(Family2BaseTest, AShockLastsTwentySecondsOnceAndLeavesTheAttackWaitAtOne) {
  EnemyBase2& e = place("FullMetalJacket", {6, 0, 0});  // waits 1.5 s between attacks
  EXPECT_FLOAT_EQ(e.attack_duration, 1.5f);
  e.hp = 1000;
  e.hurtByWeapon(1004);
  h.gameSeconds(10);
  e.hurtByWeapon(1004);  // neither extends nor restarts it
  EXPECT_TRUE(e.isShocked);
  // 20.1 s after the first hit. Had the second hit restarted the shock, it would run until 30 s
  // and still be on here.
  h.gameSeconds(10.1f);
  EXPECT_FALSE(e.isShocked);
  EXPECT_FLOAT_EQ(e.attack_duration, 1);
}

TEST_F(Family2BaseTest, AShockedEnemyWalksAtHalfSpeedAndAFrozenOneStandsStill) {
  EnemyBase2& e = place("Zombie", {6, 0, 0});
  const float x0 = e.transform().position().x;
  h.gameSeconds(1);
  const float normal = x0 - e.transform().position().x;
  e.shock();
  const float x1 = e.transform().position().x;
  h.gameSeconds(1);
  // Speed is the distance of one step, and the tolerance is one such step, since a step may fall
  // on either side of the measured second.
  EXPECT_NEAR(x1 - e.transform().position().x, normal / 2, e.speed);
  e.frozon();
  EXPECT_FLOAT_EQ(e.anim->speed, 0);
  const float x2 = e.transform().position().x;
  // 2.9 s and then 0.2 s straddle the end of the 3 s freeze, so it is checked just before and just
  // after.
  h.gameSeconds(2.9f);
  EXPECT_FLOAT_EQ(e.transform().position().x, x2);
  h.gameSeconds(0.2f);
  EXPECT_FALSE(e.isFrozon);
  EXPECT_FLOAT_EQ(e.anim->speed, 1);
  // The shock outlasts the freeze, so this short stretch is walked at half speed; the check asks
  // only for some progress.
  EXPECT_LT(e.transform().position().x, x2);
}

TEST_F(Family2BaseTest, AKnockBackPushesAWalkerBackAndCutsAFreezeShort) {
  EnemyBase2& e = place("Zombie", {6, 0, 0});
  e.hurtByWeapon(2105);
  h.gameSeconds(0.1f);
  // The push of 1.2 is over within a tenth of a second, and isFrozon then keeps the walker from
  // coming straight back.
  EXPECT_NEAR(e.transform().position().x, 6 + 1.2f, 0.05f);
  EXPECT_TRUE(e.isFrozon);
  // 0.55 s after the hit, just past the half second for which the knock-back holds an enemy.
  h.gameSeconds(0.45f);
  EXPECT_FALSE(e.isFrozon);

  EnemyBase2& frozen = place("Zombie", {4, 0, 0});
  frozen.frozon();
  frozen.hurtByWeapon(2105);
  h.gameSeconds(0.2f);
  EXPECT_NEAR(frozen.transform().position().x, 4, 1e-3f);  // only shaken
  h.gameSeconds(0.35f);
  EXPECT_FALSE(frozen.isFrozon);  // the 3 s freeze ended after 0.5 s
}

TEST_F(Family2BaseTest, AnEnemyBurnsOnceInItsLifeAndTheBurnTicksTen) {
  burnTemplate();
  h.frames(1);
  EnemyBase2& e = target();
  while (!e.isOnFire) e.hurtByWeapon(1003);
  ASSERT_TRUE(e.onfired);
  // The flame is a child of the enemy, so it moves along with it.
  EXPECT_EQ(&e.onfired->transform().parent()->gameObject(), &e.gameObject());
  // Read only once the fire has caught, so the hits needed to light it do not count as burn
  // damage.
  const float hp = e.hp;
  h.gameSeconds(1.0f);
  EXPECT_FLOAT_EQ(hp - e.hp, 3 * 10);  // 88 every 0.3 s
  h.gameSeconds(4.1f);
  EXPECT_FALSE(e.onfired);
  for (int i = 0; i < 20; ++i) e.hurtByWeapon(1003);
  h.frames(1);
  EXPECT_FALSE(e.onfired);
  EXPECT_EQ(live<FireMagicsmall>().size(), 1u);  // the template alone
}

TEST_F(Family2BaseTest, HeIsHealedPastHisMaximumWhileHeCanAttackAndHurtShowsNoNumber) {
  EnemyBase2& e = place("Zombie", {6, 0, 0});
  // cure() takes a negative amount: -50 adds 50 hit points, with no cap at maxHp.
  e.cure(-50);
  EXPECT_FLOAT_EQ(e.hp, e.maxHp + 50);
  EXPECT_EQ(lastNumber(), "50");
  // canAttack also decides whether a heal is accepted, so the second cure changes nothing.
  e.canAttack = false;
  e.cure(-50);
  EXPECT_FLOAT_EQ(e.hp, e.maxHp + 50);
  const int shown = numbers();
  e.hurt(20);
  EXPECT_FLOAT_EQ(e.hp, e.maxHp + 30);
  EXPECT_EQ(numbers(), shown);
  // Hits on an invincible enemy show nothing and move nothing.
  e.invincible = true;
  // Ends any shake still running, so that the last check can only see one started by the hits
  // below.
  plat::tween::kill(&e.transform());
  e.hurtByWeapon(1001);
  e.hurt(20);
  EXPECT_FLOAT_EQ(e.hp, e.maxHp + 30);
  EXPECT_EQ(numbers(), shown);
  EXPECT_FALSE(plat::tween::isTweening(&e.transform()));
}

TEST_F(Family2BaseTest, TheSelfDestructHurtsOnlyAWallBesideItAndCountsNoKill) {
  streamsEnded(true);
  struct Row {
    // Distance from the wall's face to the enemy. The blast reaches 0.1 but not 0.35.
    float gap;
    size_t hurts;
  } rows[] = {{.gap = 0.1f, .hurts = 1}, {.gap = 0.35f, .hurts = 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.gap);
    // The recorders add up over the whole test, so each row clears them to count only its own
    // blast.
    wall->hurts.clear();
    wall->checkwins = 0;
    camera->shakes.clear();
    EnemyBase2& e = place("Terrorist_Exploder", {kWallFace + r.gap, 0, 0});
    e.initSpeed = e.speed = 0;  // it goes off where it was put
    ASSERT_TRUE(h.until([&] { return pooled(e); }, 60 * 3));
    EXPECT_EQ(wall->hurts.size(), r.hurts);
    if (r.hurts) {
      // The enemy is already back in the pool, but the pool keeps the object, so its damage can
      // still be read.
      EXPECT_FLOAT_EQ(wall->hurts[0].damage, e.damage);
    }
    EXPECT_EQ(gd().EnemyStageKilled, 0);
    EXPECT_EQ(wall->checkwins, 1);
    // The camera shakes once per blast, even when the wall is out of reach.
    EXPECT_EQ(camera->shakes, std::vector<float>{0.3f});
  }
}

TEST_F(Family2BaseTest, AReusedTerroristLivesAgain) {
  EnemyBase2& e = place("Terrorist_Exploder", {kWallFace + 0.1f, 0, 0});
  ASSERT_TRUE(h.until([&] { return pooled(e); }, 60 * 3));
  EnemyBase2& again = place("Terrorist_Exploder", {2, 0, 0});
  // The pool must lend the very same object; a fresh one would show nothing about what a past life
  // leaves behind.
  ASSERT_EQ(&again, &e);
  EXPECT_FALSE(again.isDead || again.isOver);
  h.gameSeconds(1);
  EXPECT_LT(again.transform().position().x, 2);
  const float hp = again.hp;
  again.hurtByWeapon(88);
  EXPECT_FLOAT_EQ(again.hp, hp - 10);
}

TEST_F(Family2BaseTest, AnEnemyThatDiedFrozenAndShockedWalksAtFullPaceInItsNextLife) {
  EnemyBase2& e = place("Zombie", {4, 0, 0});
  e.frozon();
  e.shock();
  // Dies with both effects still running, so neither has ended by its own timer.
  e.hurt(100000);
  ASSERT_TRUE(pooled(e));
  EnemyBase2& again = place("Zombie", {4, 0, 0});
  ASSERT_EQ(&again, &e);
  h.gameSeconds(0.5f);
  // Half a second holds 25 steps. A leftover shock would give about 12 and a leftover freeze none,
  // both far outside the two steps allowed.
  EXPECT_NEAR(4 - again.transform().position().x, again.speed * 25, again.speed * 2);
}

TEST_F(Family2BaseTest, ADeathTellsTheResultPanelButAdvancesAWonBattleOnce) {
  PanelRecorder& panel = resultPanel();
  EnemyBase2& a = place("Zombie", {6, 0, 0});
  EnemyBase2& b = place("Friday", {6, 1, 0});
  EnemyBase2& c = place("Prisoner", {6, 2, 0});
  h.frames(1);
  a.hurt(100000);
  EXPECT_EQ(panel.views, 2);  // from die() and from dieAnim()
  gd().isWin = true;
  b.hurt(100000);
  c.hurt(100000);
  // b still sends one of its two notices and c none, so the count goes from 2 to 3.
  EXPECT_EQ(panel.views, 3);
  // The next battle: notices go out again.
  gd().isWin = false;
  EnemyBase2& d = place("Zombie", {6, 0, 0});
  d.hurt(100000);
  // d sends both notices again: 3 + 2 = 5.
  EXPECT_EQ(panel.views, 5);
}

TEST_F(Family2BaseTest, AnEnemyThatLosesTheWallAttacksOnceMoreThenWalksOn) {
  EnemyBase2& e = atReach("Zombie");
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 3));
  // Carried out of reach just after a blow: the next decision still strikes the old target.
  e.transform().setPosition({3, 0, 0});
  // Taken after the move, so only the blow struck from out of reach adds to it.
  const size_t before = wall->hurts.size();
  ASSERT_TRUE(h.until([&] { return e.canmove; }, 60 * 4));
  EXPECT_EQ(wall->hurts.size(), before + 1);
  // Two more seconds show that the extra blow was the last one.
  h.gameSeconds(2);
  EXPECT_EQ(wall->hurts.size(), before + 1);
  EXPECT_LT(e.transform().position().x, 3);
}

TEST_F(Family2BaseTest, AnEnemyThatStartsSetsTheGameSpeedOnlyWhereTheTestSettingsAre) {
  struct Row {
    bool settings, testMode;
    float scale;
  } rows[] = {{.settings = false, .testMode = false, .scale = 2},
              {.settings = true, .testMode = false, .scale = 1},
              {.settings = true, .testMode = true, .scale = 2.2f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.settings << r.testMode);
    // The settings object made in the second row stays for the third, so the row without it has to
    // come first.
    plat::GameObject* settings = plat::find(Testobject::kObjectName);
    if (r.settings && !settings) {
      settings = &h.make(Testobject::kObjectName);
      settings->addComponent<Testobject>();
    }
    if (settings) settings->getComponent<Testobject>()->test_Mode = r.testMode;
    // Set anew for each row, as the row before may have changed it. Without settings it stays 2;
    // with them it becomes 1, or 2.2 in test mode.
    plat::time().timeScale = 2;  // a battle at speed 2
    place("Zombie", {6, 0, 0});
    h.frames(1);
    EXPECT_FLOAT_EQ(plat::time().timeScale, r.scale);
  }
}

}  // namespace
