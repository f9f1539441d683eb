// The hero missile: its set-up by the hero's totals, the hit rule, flight and return.
#include <gtest/gtest.h>

#include "HeroFixture.hpp"

namespace {

// With autoShoot off the attack is the total raised by a quarter and cut to a whole number: 100
// gives 125, 7 gives 8 from 8.75, and 3 stays 3 from 3.75. With autoShoot on the total is used as
// it is.
TEST(MissileRules, AttackCriticalAndHitsOfAShot) {
  const struct {
    int32_t total;
    bool autoShoot;
    int32_t attack;
  } attacks[] = {{100, false, 125}, {3, false, 3}, {100, true, 100}, {0, false, 0}, {7, false, 8}};
  for (const auto& c : attacks)
    EXPECT_EQ(arrowScript::shotAttack(c.total, c.autoShoot), c.attack) << c.total;

  // A shot has one hit, one more for each full 100 of penetrate, and one more when the draw is
  // below the remainder. For 150 the remainder is 50, so draw 49 gives 3 hits and draw 50 gives 2.
  // A negative value still leaves the one basic hit.
  const struct {
    int32_t penetrate, draw, hits;
  } hits[] = {{0, 0, 1},    {100, 0, 2},   {150, 49, 3}, {150, 50, 2},
              {250, 49, 4}, {250, 99, 3},  {99, 98, 2},  {99, 99, 1},
              {-50, 0, 1},  {1000, 0, 11}};
  for (const auto& c : hits)
    EXPECT_EQ(arrowScript::hitCount(c.penetrate, c.draw), c.hits) << c.penetrate << "/" << c.draw;
}

// The draw is passed in, so chance plays no part here. An element match adds a fifth of the
// attack, and a critical adds half of the attack before that bonus: 125 becomes 150 by element,
// then 212 with the critical, where half of 150 would have given 225. The chance counts in
// ten-thousandths and the draw must lie below it, so 1249 is critical at 1250 and 1250 is not.
TEST(MissileRules, DamageOfOneContact) {
  const struct {
    const char* label;
    int32_t attack, cri;
    bool element;
    int32_t draw;
    int32_t damage;
    bool critical;
  } cases[] = {
      {"plain", 125, 0, false, 0, 125, false},
      {"element", 125, 0, true, 0, 150, false},
      {"element and critical", 125, 1250, true, 1249, 212, true},
      {"draw at the chance is no critical", 125, 1250, true, 1250, 150, false},
      {"critical alone", 100, 10000, false, 9999, 150, true},
      {"no chance never criticals", 100, 0, false, 0, 100, false},
      {"no attack still deals 1", 0, 0, false, 0, 1, false},
      {"negative attack deals 1, critical adds 0", -5, 10000, true, 0, 1, true},
      {"small element bonus truncates", 4, 0, true, 0, 4, false},
  };
  for (const auto& c : cases) {
    const MissileHit hit = arrowScript::hitFor(c.attack, c.cri, c.element, c.draw);
    EXPECT_EQ(hit.damage, c.damage) << c.label;
    EXPECT_EQ(hit.critical, c.critical) << c.label;
  }
  // The speed is 30 plus 0.2 per level, and stim multiplies the sum by 1.5: level 150 gives 60,
  // with stim 90.
  EXPECT_FLOAT_EQ(arrowScript::flightSpeed(100, false), 50);
  EXPECT_FLOAT_EQ(arrowScript::flightSpeed(100, true), 75);
  EXPECT_FLOAT_EQ(arrowScript::flightSpeed(1, false), 30.2f);
  EXPECT_FLOAT_EQ(arrowScript::flightSpeed(150, true), 90);
}

class MissileTest : public HeroFixture {};

// Set-up also writes to shared state. The battle speed of 4.5 is cut to 3 in the game data itself
// and then becomes the time scale. The critical chance changes its unit from percent to
// ten-thousandths, so 12.5 is stored as 1250.
TEST_F(MissileTest, SetUpTakesTheHerosTotalsAndTheBattleSpeed) {
  gd().TotalHeroAtk[3] = 100;
  gd().TotalHeroAtkCri[3] = 12.5f;
  gd().AutoShootFlag = false;
  gd().BattelSpeed[2] = 4.5f;
  gd().BattelSpeedNo = 2;
  arrowScript& a = launch("Missile_03", {-6, 0, 0}, {3, 0, 0});
  EXPECT_EQ(a.WeaponAttack, 125);
  EXPECT_EQ(a.WeaponCri, 1250);
  EXPECT_EQ(a.nHit, 1);
  EXPECT_FLOAT_EQ(gd().BattelSpeed[2], 3);
  EXPECT_FLOAT_EQ(h.time().timeScale, 3);

  // Launching normally applies the battle speed to the time scale, which would set a paused game
  // running again. The second launch shows that a scale of 0 survives it.
  gd().isPause = true;
  h.time().timeScale = 0;
  launch("Missile_03", {-6, 0, 0}, {3, 0, 0});
  EXPECT_FLOAT_EQ(h.time().timeScale, 0) << "a paused game stays paused";
}

// Which element table a missile reads, against each enemy element.
TEST_F(MissileTest, ElementBonusByTableAndEnemyElement) {
  gd().Weapon_Equip[3] = 4;
  for (int32_t table = 0; table < 5; ++table) {
    // Each table gets a different element at the equipped tier, table 0 the element 1 up to table
    // 4 the element 5, so a match tells which table was read.
    auto* t = std::array{&gd().WeaponAttribute_0, &gd().WeaponAttribute_1, &gd().WeaponAttribute_2,
                         &gd().WeaponAttribute_3, &gd().WeaponAttribute_4}[table];
    (*t)[4] = table + 1;  // the element of tier 4 in this table
  }
  arrowScript& a = launch("Missile_03", {-6, 0, 0}, {3, 0, 0});
  for (int32_t attributeType : {0, 1, 2, 3, 4, 5, -1}) {
    a.AttributeType = attributeType;
    // Types outside 0 to 4 fall back to table 0. That is why 5 and -1 both expect element 1.
    const int32_t weaponElement = attributeType >= 0 && attributeType <= 4 ? attributeType + 1 : 1;
    for (int32_t enemyElement = 0; enemyElement <= 5; ++enemyElement)
      EXPECT_EQ(a.elementMatches(enemyElement), enemyElement != 0 && enemyElement == weaponElement)
          << "table " << attributeType << " enemy " << enemyElement;
  }
  // With both elements at 0 a bare comparison would call them equal, so the enemy's 0 has to be
  // ruled out separately.
  gd().WeaponAttribute_0[4] = 0;
  a.AttributeType = 0;
  EXPECT_FALSE(a.elementMatches(0)) << "an enemy without an element never matches";
}

// What each enemy on the line receives from one missile: penetration, boss stop, skips.
TEST_F(MissileTest, ContactsAlongTheFlight) {
  // Each row fires one missile of attack 40 from the left, so a damage of 40 means struck once and
  // 0 means not hurt. The two invincible rows differ in the hit count: PuddleA costs the missile
  // nothing and the next enemy is struck, while Ak1 takes no damage but still uses up the single
  // hit. The boss row has 3 hits to spend and ends at the first contact all the same.
  const struct {
    const char* label;
    int32_t penetrate;
    std::vector<EnemySpec> line;      // left to right on y 0
    std::vector<float> damageTaken;   // per enemy
  } cases[] = {
      {"one hit stops at the first", 0, {{.pos = {0, 0, 0}}, {.pos = {2, 0, 0}}}, {40, 0}},
      {"penetration 100 hits two", 100,
       {{.pos = {0, 0, 0}}, {.pos = {2, 0, 0}}, {.pos = {4, 0, 0}}}, {40, 40, 0}},
      {"a boss stops every missile", 200,
       {{.pos = {0, 0, 0}, .boss = true}, {.pos = {3, 0, 0}}}, {40, 0}},
      {"an invincible PuddleA is passed through", 0,
       {{.name = "PuddleA", .pos = {0, 0, 0}, .invincible = true}, {.pos = {2, 0, 0}}}, {0, 40}},
      {"other invincible kinds still count", 0,
       {{.name = "Ak1", .pos = {0, 0, 0}, .invincible = true}, {.pos = {2, 0, 0}}}, {0, 0}},
      {"older families are ignored", 0,
       {{.pos = {0, 0, 0}, .tag = "Untagged"}, {.pos = {2, 0, 0}}}, {0, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<EnemyScript*> enemies;
    for (const EnemySpec& s : c.line) enemies.push_back(&makeEnemy(s));
    gd().TotalHeroAtk[3] = 40;
    gd().AutoShootFlag = true;
    gd().TotalHeroAtkPenetrate[3] = c.penetrate;
    arrowScript& a = launch("Missile_03", {-6, 0.5f, 0}, {3, 0.5f, 0});
    // The check comes well before the timed return at 1.5 s, so a dark missile here has spent its
    // hits and has not just gone home.
    h.gameSeconds(0.6f);
    for (size_t i = 0; i < enemies.size(); ++i)
      EXPECT_FLOAT_EQ(enemies[i]->maxHp - enemies[i]->hp, c.damageTaken[i]) << "enemy " << i;
    EXPECT_FALSE(a.rend->enabled()) << "used up: dark";
    // The old line must be gone before the next row is set up. The second that follows brings the
    // row to 1.6 s, past the missile's return.
    for (EnemyScript* e : enemies) h.world().destroy(e->gameObject());
    h.gameSeconds(1.0f);
  }
}

// The flag is set by hand while hp is still full, so the skip must depend on isDead and not on hp.
// The single hit has to be left over for the enemy behind.
TEST_F(MissileTest, DeadEnemiesAreNotStruck) {
  EnemyScript& dead = makeEnemy({.pos = {0, 0, 0}});
  dead.isDead = true;
  EnemyScript& next = makeEnemy({.pos = {2, 0, 0}});
  gd().TotalHeroAtk[3] = 40;
  gd().AutoShootFlag = true;
  launch("Missile_03", {-6, 0.5f, 0}, {3, 0.5f, 0});
  h.gameSeconds(0.6f);
  EXPECT_FLOAT_EQ(dead.hp, dead.maxHp);
  EXPECT_FLOAT_EQ(next.maxHp - next.hp, 40);
}

TEST_F(MissileTest, FlightSpeedByLevelAndStim) {
  const struct {
    int32_t level;
    bool crazy;
    float speed;
  } cases[] = {{1, false, 30.2f}, {100, false, 50}, {100, true, 75}};
  for (const auto& c : cases) {
    gd().UnitLv[3] = c.level;
    gd().crazyMode[3] = c.crazy;
    h.time().timeScale = 1;
    arrowScript& a = launch("Missile_03", {-6, 0, 0}, {3, 0, 0});
    // The tween runs to a point 1000 units beyond the aim, so from x -6 through x 3 the path is
    // 1009 long. At speed 50 that takes 20.18 s.
    EXPECT_NEAR(a.myMove.duration(), (1009.0f) / c.speed, 1e-3f) << c.level;
    h.gameSeconds(0.1f);
    // The expected place uses the tween's own elapsed time rather than 0.1 s, so the rounding of
    // frames does not enter the comparison.
    EXPECT_NEAR(a.transform().position().x, -6 + a.myMove.elapsed() * c.speed, 1e-3f);
    a.deadOpjectPool();
  }
}

TEST_F(MissileTest, FlightTurnsAndGoesOnThroughTheAim) {
  arrowScript& a = launch("Missile_03", {0, 0, 0}, {3, 4, 5}, 53.13f);
  EXPECT_FLOAT_EQ(a.transform().eulerAngles().z, 53.13f);
  // Completing the tween puts the missile at its end point at once. The aim's z of 5 counts in the
  // length, the root of 50, but is dropped from the end point: x ends near 427.3 and y near 569.7.
  a.myMove.complete();
  const plat::Vec3 far = arrowScript::farPoint({0, 0, 0}, {3, 4, 5});
  EXPECT_FLOAT_EQ(far.z, 0);
  EXPECT_NEAR(far.x, 3 + 1000 * 3 / std::sqrt(50.0f), 1e-2f);
  EXPECT_NEAR(a.transform().position().y, far.y, 1e-2f);

  // A touch exactly on the launch point: no direction, no flight, no NaN.
  arrowScript& still = launch("Missile_03", {1, 1, 0}, {1, 1, 0});
  h.gameSeconds(0.5f);
  const plat::Vec3 p = still.transform().position();
  EXPECT_FLOAT_EQ(p.x, 1);
  EXPECT_FLOAT_EQ(p.y, 1);
}

// The two waits bracket the return: still active at 1.45 s, home and dark at 1.55 s.
TEST_F(MissileTest, ReturnsOneAndAHalfSecondsAfterLaunch) {
  arrowScript& a = launch("Missile_03", {-6, 0, 0}, {3, 0, 0});
  EXPECT_TRUE(a.rend->enabled());
  h.gameSeconds(1.45f);
  EXPECT_TRUE(a.gameObject().activeSelf());
  h.gameSeconds(0.1f);
  EXPECT_TRUE(home("Missile_03", a.gameObject()));
  EXPECT_FALSE(a.rend->enabled());

  // Taken back early by the clean-up: home at once, returned only once, strikes nothing.
  const size_t before = freeCopies("Missile_03");
  arrowScript& b = launch("Missile_03", {-6, 0, 0}, {3, 0, 0});
  EnemyScript& e = makeEnemy({.pos = {-2, 0, 0}});
  b.deadOpjectPool();
  EXPECT_TRUE(home("Missile_03", b.gameObject()));
  // This wait runs past the 1.5 s timer of the early return. If that timer still fired, the pool
  // would count one free copy too many, and if the missile still flew, the enemy ahead of it would
  // lose hp.
  h.gameSeconds(2);
  EXPECT_EQ(freeCopies("Missile_03"), before);
  EXPECT_FLOAT_EQ(e.hp, e.maxHp);
}

TEST_F(MissileTest, ImpactEffectsByKindReturnAfterHalfASecond) {
  const struct {
    const char* missile;
    const char* effect;  // "" none
  } cases[] = {{"Missile_03", "RoundHitYellow"},
               {"Missile_08", "RoundHitYellow"},
               {"Missile_05", "ExplosionNovaFire"},
               {"Missile_06", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missile);
    EnemyScript& e = makeEnemy({.pos = {0, 0, 0}, .order = 640});
    // A chance of 100 percent makes each hit critical whatever the draw, so the effect's critical
    // size of 0.3 can be checked without luck.
    gd().TotalHeroAtkCri[3] = gd().TotalHeroAtkCri[5] = gd().TotalHeroAtkCri[6] =
        gd().TotalHeroAtkCri[8] = 100;
    launch(c.missile, {-6, 0.5f, 0}, {3, 0.5f, 0});
    h.gameSeconds(0.3f);
    EXPECT_LT(e.hp, e.maxHp);
    if (*c.effect) {
      auto fx = shown(c.effect);
      ASSERT_EQ(fx.size(), 1u);
      EXPECT_FLOAT_EQ(fx[0]->transform().localScale().x, 0.3f) << "critical";
      // The effect is drawn two orders above the enemy it strikes, 642 over the 640 given here.
      EXPECT_EQ(fx[0]->transform().find("explosion")->gameObject()
                    .getComponent<plat::SpriteRenderer>()->sortingOrder, 642);
      h.gameSeconds(0.5f);
      EXPECT_TRUE(shown(c.effect).empty());
    } else {
      EXPECT_TRUE(shown("RoundHitYellow").empty());
      EXPECT_TRUE(shown("ExplosionNovaFire").empty());
    }
    h.world().destroy(e.gameObject());
    h.gameSeconds(1.5f);
  }
}

// The launch passes 30 degrees, yet the rotation stays 0. The muzzle flash is a pooled object of
// its own and is gone again by 0.55 s.
TEST_F(MissileTest, ParticleMissileFlashesAndDrawsOnTop) {
  arrowScript& a = launch("Missile_05", {-6, 0, 0}, {3, 0, 0}, 30);
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 0.45f);
  EXPECT_FLOAT_EQ(a.transform().eulerAngles().z, 0) << "particles are not turned";
  ASSERT_TRUE(a.projectileParticle);
  EXPECT_TRUE(a.projectileParticle->activeSelf());
  EXPECT_EQ(a.particle_rend->sortingOrder, 3000);
  auto flash = shown("EnergyNovaMuzzleFire");
  ASSERT_EQ(flash.size(), 1u);
  EXPECT_FLOAT_EQ(flash[0]->transform().localScale().x, 0.3f);
  h.gameSeconds(0.55f);
  EXPECT_TRUE(shown("EnergyNovaMuzzleFire").empty());

  // The first flash has already gone, so one seen now could come only from this launch.
  launch("Missile_06", {-6, 0, 0}, {3, 0, 0});
  EXPECT_TRUE(shown("EnergyNovaMuzzleFire").empty()) << "muzzle None";
}

}  // namespace
