// The skill projectile: its arming by the hero's skill values, contact hits, area ticks,
// landing and return.
#include <gtest/gtest.h>

#include "HeroFixture.hpp"

namespace {

// Test mode is looked at first and multiplies by 1.1, with or without auto battle. Otherwise auto
// battle keeps the total and manual play multiplies by 1.2. Fractions are cut, so 9 gives 10 by
// hand from 10.8 and 9 in test mode from 9.9. The result is at least 1.
TEST(SkillProjectileRules, AttackSizeCodesAndTicks) {
  const struct {
    int32_t total;
    bool testMode, autoBattle;
    int32_t attack;
  } attacks[] = {{9, false, false, 10}, {9, false, true, 9}, {0, false, false, 1},
                 {-4, false, true, 1},  {9, true, false, 9}, {100, true, true, 110},
                 {100, false, false, 120}};
  for (const auto& c : attacks)
    EXPECT_EQ(missileForward::skillAttack(c.total, c.testMode, c.autoBattle), c.attack)
        << c.total << " test " << c.testMode << " auto " << c.autoBattle;

  // A size class ends on its multiple of 25: level 25 is still class 0 and 26 is class 1. The
  // skill classes in SkillTest.cpp step one level earlier, at 25 itself, so the two must not be
  // swapped.
  const std::pair<int32_t, int32_t> classes[] = {{1, 0}, {25, 0}, {26, 1}, {50, 1}, {51, 2},
                                                 {75, 2}, {76, 3}, {100, 3}};
  for (auto [level, cls] : classes) EXPECT_EQ(missileForward::sizeClass(level), cls) << level;

  // Three items have a contact code of their own; the others listed below share 200.
  EXPECT_EQ(missileForward::contactCode("Skill_Batman"), 317);
  EXPECT_EQ(missileForward::contactCode("Skill_Sorcerer"), 319);
  EXPECT_EQ(missileForward::contactCode("Skill_Princess"), 320);
  for (const char* item : {"Skill_Sword", "Skill_Barbarian", "Skill_Centaurus", "Skill_Soldier",
                           "Skill_Lizardman", "Skill_CaptainEarth"})
    EXPECT_EQ(missileForward::contactCode(item), 200) << item;

  // Ticks depend on the look as well as on the name. The Lizardman's ticks need the sprite look
  // and ignore bunning; the four particle items need sprite off and bunning on. A combination that
  // does not fit gives all zeros, which means no area ticks.
  const struct {
    const char* item;
    bool sprite, bunning;
    float period, half;
    int32_t count;
  } ticks[] = {{"Skill_Lizardman", true, false, 1.0f, 1.5f, 4},
               {"Skill_Lizardman", true, true, 1.0f, 1.5f, 4},
               {"Skill_Dark", false, true, 0.55f, 1.25f, 3},
               {"Skill_Dragon", false, true, 0.55f, 1.25f, 8},
               {"Skill_Psychic", false, true, 0.55f, 2.5f, 6},
               {"Skill_Necromancer", false, true, 0.55f, 2.5f, 4},
               {"Skill_Psychic", false, false, 0, 0, 0},
               {"Skill_Dark", true, true, 0, 0, 0},
               {"Skill_Sword", true, false, 0, 0, 0}};
  for (const auto& c : ticks) {
    const SkillTicks t = missileForward::ticksFor(c.item, c.sprite, c.bunning);
    EXPECT_EQ(t.count, c.count) << c.item;
    EXPECT_FLOAT_EQ(t.period, c.period) << c.item;
    EXPECT_FLOAT_EQ(t.halfBox, c.half) << c.item;
  }
}

class SkillProjectileTest : public HeroFixture {
 protected:
  // Takes an item from the pool, wakes and places it, then arms it, so the start point is already
  // set when missileForwardshowBullet runs. The timed return is not requested here: a test that
  // needs it calls missileForwardPushOpjectPool itself.
  missileForward& item(const std::string& name, plat::Vec3 at) {
    plat::GameObject* o = pool_->PopFromPool(name);
    o->setActive(true);
    o->transform().setPosition(at);
    auto& m = *o->getComponent<missileForward>();
    m.missileForwardshowBullet(name, "SwordHitYellowCritical", 30, 1, 0);
    return m;
  }
  // Damage is counted from full hp, so later checks in a test see the sum of the hits so far and
  // not just the last one.
  float taken(const EnemyScript& e) { return e.maxHp - e.hp; }
};

TEST_F(SkillProjectileTest, ArmingTakesTheSkillValuesAndTheBattleSpeed) {
  gd().TotalHeroSkillAtk[0] = 9;
  gd().AutoBattleflag = 0;
  gd().BattelSpeedNo = 1;
  gd().BattelSpeed[1] = 5;
  // The levels are out of order on purpose for the pool: 1 comes after 51, so a reused copy that
  // kept the scale of 0.85 would fail the check for 0.8.
  const struct {
    int32_t level;
    float scale;
  } sizes[] = {{50, 0.8f}, {51, 0.85f}, {1, 0.8f}, {100, 0.85f}};
  for (const auto& c : sizes) {
    gd().Skill_Lv[0] = c.level;
    missileForward& m = item("Skill_Sword", {0, 0, 0});
    // The total of 9 without auto battle gives 10, from 10.8 cut down.
    EXPECT_EQ(m.SkillAttack, 10);
    EXPECT_FLOAT_EQ(m.transform().localScale().x, c.scale) << c.level;
    EXPECT_EQ(m.rend->sortingOrder, 3000);
    // The item goes back before the next round, so the loop does not pile up armed copies.
    m.deadOpjectPool();
  }
  EXPECT_FLOAT_EQ(gd().BattelSpeed[1], 3);
  EXPECT_FLOAT_EQ(h.time().timeScale, 3);

  // A popup that has stopped time keeps it stopped.
  h.time().timeScale = 0;
  item("Skill_Sword", {0, 0, 0});
  EXPECT_FLOAT_EQ(h.time().timeScale, 0);
  h.time().timeScale = 1;

  // Particle looks: sizes by item.
  missileForward& batman = item("Skill_Batman", {0, 0, 0});
  // The item and its particle child are scaled separately, 1.2 and 0.8 here, so both must be
  // checked.
  EXPECT_FLOAT_EQ(batman.transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(batman.particle_rend->transform().localScale().x, 0.8f);
  EXPECT_TRUE(batman.projectileParticle->activeSelf());
  missileForward& dark = item("Skill_Dark", {0, 0, 0});
  EXPECT_FLOAT_EQ(dark.transform().localScale().x, 1);
  EXPECT_FLOAT_EQ(dark.particle_rend->transform().localScale().x, 1);
}

// Both swords fly on to x 14, past all the enemies. The one at y 0.5 meets the row at y 0, and the
// one at y 2.5 meets the enemy at x 9.6 alone. The limit of 9.5 is inclusive, as the nearer enemy
// stands exactly on it and is struck.
TEST_F(SkillProjectileTest, ContactsHitOnlyUpToTheFieldsEdge) {
  gd().TotalHeroSkillAtk[0] = 50;
  gd().AutoBattleflag = 1;
  EnemyScript& near = makeEnemy({.pos = {9.5f, 0, 0}});
  EnemyScript& far = makeEnemy({.pos = {9.6f, 2, 0}});
  EnemyScript& puddle = makeEnemy({.name = "PuddleA", .pos = {4, 0, 0}, .invincible = true});
  EnemyScript& older = makeEnemy({.pos = {5, 0, 0}, .tag = "Untagged"});
  EnemyScript& second = makeEnemy({.pos = {6, 0, 0}});
  missileForward& sword = item("Skill_Sword", {-9, 0.5f, 0});
  plat::tween::move(sword.transform(), {14, 0.5f, 0}, 0.8f);
  missileForward& high = item("Skill_Sword", {-9, 2.5f, 0});
  plat::tween::move(high.transform(), {14, 2.5f, 0}, 0.8f);
  h.gameSeconds(1);
  EXPECT_FLOAT_EQ(taken(near), 50);
  EXPECT_FLOAT_EQ(taken(second), 50) << "a hit does not stop the item";
  EXPECT_FLOAT_EQ(taken(far), 0) << "right of x 9.5";
  EXPECT_FLOAT_EQ(taken(puddle), 0);
  EXPECT_FLOAT_EQ(taken(older), 0);
  EXPECT_EQ(shown("SwordHitYellowCritical").size(), 0u) << "bursts are back after 0.5 s";

  // A ticking item never hits on contact, even flying through enemies.
  missileForward& dark = item("Skill_Dark", {-9, 0.5f, 0});
  plat::tween::move(dark.transform(), {14, 0.5f, 0}, 0.5f);
  // The look is taken at 0.3 s, before the first area tick at 0.55 s, so new damage could come
  // only from contact. It would show even with no skill attack set, since a skill hit deals at
  // least 1.
  h.gameSeconds(0.3f);
  EXPECT_FLOAT_EQ(taken(second), 50);
}

// Two fields run side by side with different damage, 10 and 7, and each reaches only its own
// enemy. Ticks fall every 0.55 s: one by 0.6 s, two by 1.15 s and four by 2.3 s. The Necromancer
// stops there at 28, while the Psychic goes on to six ticks and 60. Its lifetime of 4 s leaves
// room for the sixth, due at 3.3 s.
TEST_F(SkillProjectileTest, AreaTicksFollowTheirPeriodBoxAndCount) {
  gd().TotalHeroSkillAtk[4] = 10;
  gd().TotalHeroSkillAtk[8] = 7;
  gd().AutoBattleflag = 1;
  EnemyScript& inside = makeEnemy({.pos = {2.8f, 0, 0}});
  EnemyScript& outside = makeEnemy({.pos = {3.3f, 0, 0}});
  // A boss-mode boss, which code-200 hits never push back out of the area.
  EnemyScript& beyond = makeEnemy({.name = "DarkHero_1", .pos = {10.5f, -1, 0}, .boss = true});
  EnemyScript& older = makeEnemy({.pos = {0.5f, 0, 0}, .tag = "Untagged"});
  item("Skill_Psychic", {0, 0, 0}).missileForwardPushOpjectPool(4);
  item("Skill_Necromancer", {9, 0, 0}).missileForwardPushOpjectPool(3);
  const struct {
    float at;
    float inside, beyond;
  } checks[] = {{0.5f, 0, 0}, {0.6f, 10, 7}, {1.15f, 20, 14}, {2.3f, 40, 28}, {3.5f, 60, 28}};
  for (const auto& c : checks) {
    // Each row names a moment on the game clock, so the loop advances by what is still missing.
    // Frame rounding from one row is not carried into the next. This relies on the clock standing
    // at 0 when the items are armed.
    h.gameSeconds(c.at - float(h.time().time));
    EXPECT_FLOAT_EQ(taken(inside), c.inside) << c.at;
    EXPECT_FLOAT_EQ(taken(beyond), c.beyond) << c.at << ": area ticks reach past x 9.5";
  }
  EXPECT_FLOAT_EQ(taken(outside), 0);
  EXPECT_FLOAT_EQ(taken(older), 0);
}

// The first of three ticks has landed by 0.6 s. The wait after the return covers the times of the
// other two and the 3 s lifetime, so a tick that outlived the return would raise the damage above
// 10.
TEST_F(SkillProjectileTest, AnItemReturnedEarlyStopsTicking) {
  gd().TotalHeroSkillAtk[5] = 10;
  gd().AutoBattleflag = 1;
  EnemyScript& e = makeEnemy({.pos = {0, 0, 0}});
  missileForward& dark = item("Skill_Dark", {0, 0, 0});
  dark.missileForwardPushOpjectPool(3);
  h.gameSeconds(0.6f);
  EXPECT_FLOAT_EQ(taken(e), 10);
  dark.deadOpjectPool();
  EXPECT_TRUE(home("Skill_Dark", dark.gameObject()));
  h.gameSeconds(3);
  EXPECT_FLOAT_EQ(taken(e), 10);
}

TEST_F(SkillProjectileTest, ReturnsAfterItsLifetimeWithItsLookHidden) {
  missileForward& sword = item("Skill_Sword", {0, 0, 0});
  missileForward& dark = item("Skill_Dark", {0, 0, 0});
  sword.missileForwardPushOpjectPool(3);
  dark.missileForwardPushOpjectPool(3);
  h.gameSeconds(2.95f);
  EXPECT_TRUE(sword.gameObject().activeSelf());
  h.gameSeconds(0.1f);
  EXPECT_TRUE(home("Skill_Sword", sword.gameObject()));
  // A sprite item hides by switching its renderer off, a particle item by deactivating its
  // particle object, so each kind needs its own check.
  EXPECT_FALSE(sword.rend->enabled());
  EXPECT_TRUE(home("Skill_Dark", dark.gameObject()));
  EXPECT_FALSE(dark.projectileParticle->activeSelf());
}

// The landing is driven by the tween's end, as a real fall would do it. The burst appears at the
// landing point, and afterwards the item itself is put back at its start, (1, 8), though its
// lifetime is not over.
TEST_F(SkillProjectileTest, AFallingMissileBurstsWhereItLands) {
  missileForward& m = item("Skill_Soldier", {1, 8, 0});
  m.missileForwardPushOpjectPool(3);
  plat::tween::move(m.transform(), {1, -1.5f, 0}, 0.3f).onComplete([&m] {
    m.missileRainImpactParticle();
  });
  h.gameSeconds(0.35f);
  EXPECT_FALSE(m.rend->enabled());
  auto fx = shown("NukeVerticalExplosionFire");
  ASSERT_EQ(fx.size(), 1u);
  EXPECT_NEAR(fx[0]->transform().position().y, -1.5f, 1e-4f);
  // The burst's order grows as it lands lower: 100 per unit below y 0 on top of 1002, so y -1.5
  // adds 150 and draws in front of bursts higher up.
  EXPECT_EQ(fx[0]->transform().find("explosion")->gameObject()
                .getComponent<plat::SpriteRenderer>()->sortingOrder, 1002 + 150);
  h.gameSeconds(0.2f);
  EXPECT_FLOAT_EQ(m.transform().position().y, 8);
  EXPECT_FLOAT_EQ(m.transform().position().x, 1);
}

TEST_F(SkillProjectileTest, AFallingMissileReturnedEarlyStaysWhereItWasReturned) {
  missileForward& m = item("Skill_Soldier", {1, 8, 0});
  m.missileForwardPushOpjectPool(3);
  // Its skill's fall, as the Soldier's rain gives it.
  plat::Ref<missileForward> keep(&m);
  // The callback can outlive the item, so it holds a Ref and tests it before use.
  plat::tween::move(m.transform(), {1, -1.5f, 0}, 0.6f).onComplete([keep] {
    if (keep) keep->missileRainImpactParticle();
  });
  h.gameSeconds(0.2f);
  const plat::Vec3 at = m.transform().position();
  ASSERT_LT(at.y, 8);
  ASSERT_GT(at.y, -1.5f);
  m.deadOpjectPool();
  EXPECT_TRUE(home("Skill_Soldier", m.gameObject()));
  // The fall had 0.4 s left, so a tween that survived the return would finish in this second, move
  // the pooled item and call the landing. The three checks below each catch one trace of that.
  h.gameSeconds(1);
  EXPECT_FLOAT_EQ(m.transform().position().y, at.y) << "the fall ended with the return";
  EXPECT_TRUE(shown("NukeVerticalExplosionFire").empty()) << "no landing inside the pool";
  EXPECT_FALSE(h.log().contains("Coroutine couldn't be started"));
}

}  // namespace
