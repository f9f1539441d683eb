// The skeletal twin's own rules: stats from the stage level, its damage table, its statuses,
// the hole, "cure" and its deaths.
#include <gtest/gtest.h>

#include "TwinFixture.hpp"
#include "core/GameManager.hpp"

namespace {

// The first two bands of the stat tables get round numbers, so that each expected value can be
// worked out by hand. Levels up to 10 read index 0 and level 11 reads index 1: an ordinary twin
// with Low hit points has 100 × 1.5 = 150 in the first band and 300 × 2 = 600 in the second.
class RigworkRules : public TwinFixture {
 protected:
  RigworkRules() {
    GameManager::getInstance();  // the saved coins are read before any twin dies
    GameData& g = gd();
    g.Enemy_Table_HP[0] = 100;
    g.Enemy_Table_HP[1] = 300;
    g.Enemy_Table_ATK[0] = 10;
    g.Enemy_Table_ATK[1] = 30;
    g.Enemy_Leveling[0] = 1.5f;
    g.Enemy_Leveling[1] = 2.0f;
    g.m_Boss_Leveling[0] = 1.1f;
    g.m_Boss_Leveling[1] = 1.2f;
  }
  // A twin that stays where it is put, with plenty of hit points.
  EnemyRigworkScript& standing(EnemyRigworkScript& t, float hp = 100000) {
    // To be called once the twin is out, since it overwrites the stats worked out for it. The bar
    // is set up again with the same figure, or it would go on counting from the old hit points.
    t.speed = 0;
    t.tdiagonalmove = false;
    t.hp = t.maxHp = hp;
    t.hpbar->getComponent<HpBar>()->setupHp(hp);
    return t;
  }
  // What the bar shows, which is not always the twin's own hp: burns and cures make the two
  // differ.
  float barHp(EnemyRigworkScript& t) { return t.hpbar->getComponent<HpBar>()->chp; }
};

// Mid hit points give int(100 × 1.4) × 1.5 = 210. Some kinds have a factor of their own that
// applies at High alone: FactoryA doubles 180 × 1.5 to 540 and ShieldA triples it to 810, while
// ShieldA at Mid keeps the plain 210. A boss takes 30 times the base: 120 × 30 × 1.1 = 3960.
TEST_F(RigworkRules, StatsComeFromTheStageLevelInEveryMode) {
  struct Case {
    const char* kind;
    int level, mode;
    EnemyHpType hp;
    EnemyDamageType dmg;
    BossType boss;
    float maxHp, damage;
  };
  using H = EnemyHpType;
  using D = EnemyDamageType;
  const Case cases[] = {
      {"BeardA", 10, 0, H::Low, D::Low, BossType::Normal, 150, 10},
      {"BeardA", 11, 0, H::Low, D::Low, BossType::Normal, 600, 30},
      {"BeardA", 11, 1, H::Low, D::Low, BossType::Normal, 600, 30},  // boss mode: same index
      {"BeardA", 11, 2, H::Low, D::Low, BossType::Normal, 600, 30},  // survival: same index
      {"BeardA", 1, 0, H::Mid, D::Mid, BossType::Normal, 210, 14},
      {"FactoryA", 1, 0, H::High, D::Low, BossType::Normal, 540, 10},
      {"ShieldA", 1, 0, H::High, D::Low, BossType::Normal, 810, 10},
      {"ShieldA", 1, 0, H::Mid, D::Low, BossType::Normal, 210, 10},
      {"SpaceA", 1, 0, H::Low, D::High, BossType::Normal, 150, 72},
      {"SpaceA", 1, 0, H::Low, D::Mid, BossType::Normal, 150, 14},
      {"bossHydra", 1, 0, H::Mid, D::Mid, BossType::NearBoss, 3960, 48},
      {"bossHydra", 11, 0, H::Low, D::High, BossType::NearBoss, 10800, 168},
  };
  // These two are set so that a wrong source would show. In the modes 1 and 2 the stats must still
  // follow currentLevel; wave 7, for one, would fall into the first band and give 150 instead of
  // 600.
  gd().Boss_currentLevel = 40;
  gd().SurvivalWave = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " level " + std::to_string(c.level));
    gd().currentLevel = c.level;
    gd().BattleMode = c.mode;
    // A bare twin, never placed in the scene: setStats() needs just the kind, the classes and the
    // game data.
    EnemyRigworkScript t;
    t.monster_name = c.kind;
    t.enemyHpType = c.hp;
    t.enemyDamageType = c.dmg;
    t.bossType = c.boss;
    t.setStats();
    EXPECT_FLOAT_EQ(t.maxHp, c.maxHp);
    EXPECT_FLOAT_EQ(t.damage, c.damage);
  }
}

// Each product is cut down to a whole number after every step, so the order counts. In the second
// case 378 × 1.2 = 453.6 becomes 453, and 453 × 30 × 0.65 = 8833.5 becomes 8833. In the first,
// 0.65 as a float lies slightly below its true value, which is enough to turn 7371 into 7370.
TEST_F(RigworkRules, HitPointsAreWorkedOutInWholeNumbers) {
  // Where the exact product is whole, a float one comes out one low.
  struct Case {
    const char* what;
    float hp, leveling;
    EnemyHpType type;
    BossType boss;
    float maxHp;
  } cases[] = {
      {"boss: int(378 x 30 x 0.65)", 378, 0.65f, EnemyHpType::Low, BossType::NearBoss, 7371},
      {"boss, Mid: int(int(378 x 1.2) x 30 x 0.65)", 378, 0.65f, EnemyHpType::Mid,
       BossType::NearBoss, 8833},
      {"ordinary: int(150 x 0.78)", 150, 0.78f, EnemyHpType::Low, BossType::Normal, 117},
      {"ordinary, High: int(int(35 x 1.8) x 0.9)", 35, 0.9f, EnemyHpType::High,
       BossType::Normal, 56},
  };
  gd().currentLevel = 1;
  for (const Case& c : cases) {
    gd().Enemy_Table_HP[0] = int32_t(c.hp);
    // Both levelling tables get the case's factor, so the row works whether its twin is a boss or
    // not.
    gd().m_Boss_Leveling[0] = gd().Enemy_Leveling[0] = c.leveling;
    EnemyRigworkScript t;
    t.monster_name = "BeardA";
    t.enemyHpType = c.type;
    t.bossType = c.boss;
    t.setStats();
    EXPECT_EQ(t.maxHp, c.maxHp) << c.what;
  }
}

// One twin goes through setStats() again and again with changed classes, so each call has to work
// the values out afresh and not build on the last. Long1 reach doubles the Mid attack time from
// 1.6 to 3.2.
TEST_F(RigworkRules, PaceAndAttackTimeByClass) {
  EnemyRigworkScript t;
  t.enemyMovingSpeedType = EnemyMovingSpeedType::Mid;
  t.enemyAttackSpeedType = EnemyAttackSpeedType::Mid;
  t.setStats();
  EXPECT_FLOAT_EQ(t.speed, 0.045f);
  EXPECT_FLOAT_EQ(t.attack_duration, 1.6f);
  t.attackDistanceType = AttackDistanceType::Long1;
  t.setStats();
  EXPECT_FLOAT_EQ(t.attack_duration, 3.2f);
  // The reach is still Long1 from the step before; the boss values below are checked with it.
  t.bossType = BossType::NearBoss;
  t.enemyMovingSpeedType = EnemyMovingSpeedType::High;
  t.enemyAttackSpeedType = EnemyAttackSpeedType::Low;
  t.setStats();
  EXPECT_FLOAT_EQ(t.speed, 0.07f);
  EXPECT_FLOAT_EQ(t.attack_duration, 3.6f);
  // A stage past the tables plays as their last band rather than reading beyond them.
  gd().currentLevel = 100000;
  t.setStats();
  EXPECT_GT(t.maxHp, 0);
}

TEST_F(RigworkRules, DamageByWeaponCode) {
  EnemyRigworkScript& t = standing(bearded());
  // 77 is the damage the weapon brings. Codes that list 77 let it through; the others replace it
  // with a fixed amount, and 310 and 316 take nothing.
  const std::pair<int, float> table[] = {{100, 77},   {200, 77},  {313, 77},    {1100, 77},
                                         {88, 10},    {1000, 1000}, {2003, 70}, {2104, 70},
                                         {2103, 60},  {2105, 10},  {3000, 1},   {9999, 200},
                                         {10000, 3},  {11000, 2},  {310, 0},    {316, 0}};
  for (auto [code, damage] : table) EXPECT_FLOAT_EQ(t.getHurt(code, 77), damage) << code;
  // The live enemy's hit call, as the heroes' weapons make it, meets the twin's own table.
  EnemyScript& asEnemy = t;
  asEnemy.hurtByWeapon(11000, 1, 0, 0);
  asEnemy.hurtByWeapon(10000, 1, 0, 0);
  asEnemy.hurtByWeapon(100, 500, 0, 1);
  // The first two hits bring 1 but cost the fixed 2 and 3 of their codes, and the third costs the
  // 500 it brings, so 99495 remain.
  EXPECT_FLOAT_EQ(t.hp, 100000 - 2 - 3 - 500);
  EXPECT_FLOAT_EQ(barHp(t), t.hp);
}

// The three codes would freeze, shock and burn an ordinary twin. A boss loses 3 × 40 = 120 and
// keeps all three flags down, yet it can still be pushed back by half a unit.
TEST_F(RigworkRules, ABossTakesTheDamageOfStatusCodesWithoutTheStatus) {
  EnemyRigworkScript& b = standing(boss());
  for (int code : {315, 317, 319}) b.hurtByWeapon(code, 40, 0, 0, false);
  EXPECT_FLOAT_EQ(b.hp, 100000 - 120);
  EXPECT_FALSE(b.isFrozen || b.isShocked || b.isOnFire);
  h.gameSeconds(0.5f);
  const float x = b.transform().position().x;
  b.hurtByWeapon(200, 1, 0, 0, false);
  h.gameSeconds(0.05f);
  EXPECT_NEAR(b.transform().position().x, x + 0.5f, 1e-4f) << "knocked back like any enemy";
}

TEST_F(RigworkRules, AStatusWeaponStartsTheTwinsOwnStatus) {
  gd().Skill_Lv[6] = 20;  // the Frost Mage's level: a freeze of 2 + 0.05 × 20 s
  EnemyRigworkScript& t = standing(bearded());
  EnemyScript& asEnemy = t;  // the heroes' hit call
  asEnemy.hurtByWeapon(315, 40, 0, 0);
  EXPECT_TRUE(t.isFrozen);
  EXPECT_FLOAT_EQ(t.frozen_timer, 3);
  asEnemy.hurtByWeapon(317, 40, 0, 0);
  EXPECT_TRUE(t.isShocked);
  // The expected time is worked out by attackTime from the shock's figures, so that it fits
  // whatever attack class this kind has.
  EXPECT_FLOAT_EQ(t.attack_duration, t.attackTime({5.0f, 4.0f, 3.0f})) << "the twin's shock";
  ASSERT_TRUE(t.battmanSideEffect);
  EXPECT_EQ(t.battmanSideEffect->transform().parent(), &t.transform());
  asEnemy.hurtByWeapon(319, 40, 0, 0);
  EXPECT_TRUE(t.isOnFire);
  EXPECT_TRUE(t.isRoutineRunning("burnTicks")) << "the twin's burn";
  // No game time has passed since the burn began, so the three hits are all that has been taken
  // off.
  EXPECT_FLOAT_EQ(t.hp, 100000 - 120);
  EXPECT_FLOAT_EQ(barHp(t), t.hp);
}

// Code 200 pushes by 0.5. The 320 that follows two frames later, about 0.03 s, adds nothing. After
// a pause the same code works again and adds 1.2, which makes 1.7 in all.
TEST_F(RigworkRules, ASecondKnockBackWithinATenthOfASecondOnlyShakes) {
  EnemyRigworkScript& t = standing(bearded());
  h.gameSeconds(0.3f);
  const float x = t.transform().position().x;
  t.hurtByWeapon(200, 1, 0, 0, false);
  h.frames(2);
  t.hurtByWeapon(320, 1, 0, 0, false);
  h.gameSeconds(0.3f);
  EXPECT_NEAR(t.transform().position().x, x + 0.5f, 1e-3f);
  EXPECT_FALSE(t.isMFrozen);
  t.hurtByWeapon(320, 1, 0, 0, false);
  h.gameSeconds(0.1f);
  EXPECT_NEAR(t.transform().position().x, x + 1.7f, 1e-3f);
}

// This code takes a fixed 60 though the call brings 0, and unlike 317 it shocks a boss too. The
// shock lasts about a second, lifts the attack time from 1.6 to 4 and then gives it back, and a
// second hit starts it again.
TEST_F(RigworkRules, ShockByCode1004EveryTimeAndABossAttackTimeAfterIt) {
  EnemyRigworkScript& b = standing(boss());
  b.hurtByWeapon(1004, 0, 0, 0, false);
  EXPECT_FLOAT_EQ(b.hp, 100000 - 60);
  EXPECT_TRUE(b.isShocked);
  EXPECT_FLOAT_EQ(b.attack_duration, 4);  // Mid attack speed
  ASSERT_TRUE(b.battmanSideEffect);
  EXPECT_EQ(b.battmanSideEffect->transform().parent(), &b.transform());
  h.gameSeconds(1.1f);
  EXPECT_FALSE(b.isShocked);
  EXPECT_FLOAT_EQ(b.attack_duration, 1.6f);
  EXPECT_FALSE(b.battmanSideEffect->activeSelf()) << "the glow went home after the shock";
  b.hurtByWeapon(1004, 0, 0, 0, false);
  EXPECT_TRUE(b.isShocked);
}

TEST_F(RigworkRules, ABurnTicksEveryFourTenthsAndOnceMoreAfterItEnds) {
  gd().Skill_Lv[7] = 30;  // the Sorcerer's level: class 1, 40 a tick
  EnemyRigworkScript& t = standing(bearded());
  // Twelve ticks fall inside the burn (the last at 4.8 s, a frame or two later on the field).
  t.fired(5.1f);
  t.fired(5.1f);  // a second burn while one runs changes nothing
  // Just past the first tick at 0.4 s.
  h.gameSeconds(0.45f);
  EXPECT_FLOAT_EQ(t.hp, 100000 - 40);
  // The burn ends at 5.1 s, between the twelfth tick at 4.8 s and the one due at 5.2 s.
  h.gameSeconds(4.7f);  // 5.15 s
  EXPECT_FALSE(t.isOnFire);
  EXPECT_FLOAT_EQ(t.hp, 100000 - 12 * 40);
  // The tick at 5.2 s was already waiting when the flag fell, so it still hurts. Several more
  // would fit into this time if the routine didn't stop there.
  h.gameSeconds(1.5f);
  EXPECT_FLOAT_EQ(t.hp, 100000 - 13 * 40) << "one tick after the flag, then no more";
  EXPECT_FLOAT_EQ(barHp(t), 100000) << "the bar doesn't show burn damage";
}

TEST_F(RigworkRules, BurnTickSizeBySorcererClass) {
  // The levels sit on the borders of the classes: 25 is the last to give 10 a tick and 26 the
  // first to give 40, while 51 already gives 100.
  const std::pair<int, float> table[] = {{1, 10}, {25, 10}, {26, 40}, {51, 100}, {100, 200}};
  for (auto [level, tick] : table) {
    gd().Skill_Lv[7] = level;
    EnemyRigworkScript& t = standing(bearded({4, float(level) / 50, 0}));
    t.fired(1);
    h.gameSeconds(0.45f);
    EXPECT_FLOAT_EQ(t.hp, 100000 - tick) << level;
    t.deadOpjectPool();
  }
}

// The amount is handed over as damage, so -50 adds 50. The hit points may rise above the maximum,
// but the bar stops at full.
TEST_F(RigworkRules, CureHealsPastTheMaximumAndTheBarStaysFull) {
  EnemyRigworkScript& t = bearded();
  const float full = t.maxHp;
  t.gameObject().sendMessage("cure", -50);
  EXPECT_FLOAT_EQ(t.hp, full + 50);
  EXPECT_FLOAT_EQ(barHp(t), full);
}

TEST_F(RigworkRules, ADeathCountsOnceSendsCheckwinTwiceAndPaysNothing) {
  // All four waves are marked as finished, the state in which a death can settle the battle; the
  // wall then receives checkwin twice for this one twin.
  gd().EnemyGenerate_isEnd1 = gd().EnemyGenerate_isEnd2 = gd().EnemyGenerate_isEnd3 =
      gd().EnemyGenerate_isEnd4 = true;
  const int coins = gd().Coin;
  EnemyRigworkScript& t = bearded();
  t.hurtByWeapon(100, int(t.maxHp) + 5, 0, 0, false);
  // It must not change the kill count, the messages or the effects, which are all checked
  // afterwards.
  t.hurtByWeapon(100, 5, 0, 0, false);  // a late hit on the dead
  EXPECT_EQ(gd().EnemyStageKilled, 1);
  EXPECT_EQ(wall->checkwins, 2);
  EXPECT_EQ(gd().Coin, coins);
  EXPECT_TRUE(inPool("BeardA", t.gameObject()));
  EXPECT_EQ(shown("EnemyDie").size(), 1u);
  EXPECT_EQ(shown("DeadBreed").size(), 1u);
}

// A boss is dead at once but stays on the field for a moment. Its effects and its return to the
// pool come within 0.85 s, and of the two effects DeadBreed alone is enlarged, to 1.6.
TEST_F(RigworkRules, ABossLeavesItsDeathEffectsLateAndScaledAndPaysNothing) {
  const int coins = gd().Coin;
  EnemyRigworkScript& b = standing(boss(), 10);
  b.hurtByWeapon(100, 50, 0, 0, false);
  EXPECT_TRUE(b.isDead);
  EXPECT_TRUE(b.gameObject().activeSelf());
  EXPECT_TRUE(shown("EnemyDie").empty());
  h.gameSeconds(0.85f);
  EXPECT_TRUE(inPool("bossHydra", b.gameObject()));
  ASSERT_EQ(shown("EnemyDie").size(), 1u);
  ASSERT_EQ(shown("DeadBreed").size(), 1u);
  EXPECT_FLOAT_EQ(shown("EnemyDie")[0]->transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(shown("DeadBreed")[0]->transform().localScale().x, 1.6f);
  EXPECT_EQ(gd().Coin, coins);
}

TEST_F(RigworkRules, TheHoleDrawsTheTwinInAndKillsItAtTheEndOfThePull) {
  gd().Skill_Lv[8] = 100;  // (100 × 0.5 + 50) %: always
  EnemyRigworkScript& t = standing(bearded({4, 1, 0}));
  EnemyScript& asEnemy = t;
  // The pull ends at x = 2. Half a second in, the twin is near 3, half of the way from 4, and so
  // it arrives after about a second. Code 310 itself takes no hit points, so the death comes from
  // the end of the pull.
  asEnemy.HolehurtByWeapon(310, 2, -1, 999, 8);
  EXPECT_TRUE(t.Holehurt);
  h.gameSeconds(0.5f);
  EXPECT_NEAR(t.transform().position().x, 3, 0.1f);
  EXPECT_FALSE(t.isDead);
  h.gameSeconds(0.6f);
  EXPECT_TRUE(t.isDead);
  EXPECT_TRUE(inPool("BeardA", t.gameObject()));
  // Bosses and other codes are not drawn.
  EnemyRigworkScript& b = standing(boss());
  // The twin's own form of the call, with four arguments. Even at a chance of 100 % a boss must
  // not be caught.
  b.HolehurtByWeapon(310, 2, -1, 8);
  t.HolehurtByWeapon(311, 2, -1, 8);
  EXPECT_FALSE(b.Holehurt);
}

}  // namespace
