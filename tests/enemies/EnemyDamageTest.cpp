// Hits by weapon code, statuses, the Necromancer's hole and "cure".
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/tween/Tween.hpp"

namespace {

// Drives enemies through weapon hits, pulls, cures and direct status calls, then advances the
// harness clock and reads back hit points, flags, tweens and damage numbers. still() supplies an
// enemy that neither walks nor dies from a small hit, so a change in position or hp comes from the
// reaction under test; spawn() serves where walking or death matters. Skill levels go into the
// shared GameData before the hit, because they set the strength of freeze, burn and pull. Timed
// checks look just before and just after a limit, so the clock steps must stay in order.
class EnemyDamageTest : public EnemyFixture {
 protected:
  // A real enemy held still (no walk, no scans), so only its reactions move it.
  EnemyScript& still(const std::string& kind, plat::Vec3 pos = {2, 0, 0}) {
    EnemyScript& e = spawn(kind, pos);
    e.stopRoutine("detect");
    e.canmove = false;
    // Far above the damage dealt here, so the enemy survives, yet small enough that a float still
    // holds a difference of 50 exactly.
    e.hp = e.maxHp = 100000;
    return e;
  }
  // The damage numbers rising now.
  std::vector<EnemyHurtText*> numbers() {
    return plat::world().findObjectsOfType<EnemyHurtText>();
  }
  // The one number rising now (null, with a failure, when there are none or several).
  EnemyHurtText* number() {
    std::vector<EnemyHurtText*> n = numbers();
    // EXPECT does not stop the test, so callers can receive null here; text() turns that into
    // "(none)" and the comparison fails without a crash.
    EXPECT_EQ(n.size(), 1u);
    return n.size() == 1 ? n[0] : nullptr;
  }
  static std::string text(EnemyHurtText* n) {
    return n ? n->getComponent<plat::TextMesh>()->text : "(none)";
  }
};

TEST_F(EnemyDamageTest, WeaponCodesByKindOfEnemy) {
  // The values index kinds and the four arrays of each row, so all of them must keep this order.
  enum Who { Normal, Boss, DarkHero };
  const char* kinds[] = {"Ak1", "Bear", "DarkHero_3"};
  const struct {
    int code;
    bool duringStun;
    float damage[3];   // taken with attack 50
    float pushed[3];   // knock-back distance (0: none)
    bool shaken[3];
    bool stunned[3];
  } cases[] = {
      {100, false, {50, 50, 50}, {0, 0, 0}, {true, true, false}, {false, false, false}},
      {200, false, {50, 50, 50}, {0.5f, 0.1f, 0}, {false, false, false}, {true, true, true}},
      {200, true, {50, 50, 50}, {0, 0, 0}, {true, true, false}, {true, true, true}},
      {320, false, {50, 50, 50}, {1.2f, 1.2f, 1.2f}, {false, false, false}, {true, true, true}},
      {320, true, {50, 50, 50}, {0, 0, 0}, {true, true, false}, {true, true, true}},
      {1100, false, {0, 0, 0}, {1.2f, 1.2f, 1.2f}, {false, false, false}, {true, true, true}},
      {1100, true, {0, 0, 0}, {0, 0, 0}, {true, true, true}, {true, true, true}},
      {313, false, {50, 50, 50}, {0, 0, 0}, {true, true, true}, {false, false, false}},
      {2103, false, {0, 0, 0}, {0, 0, 0}, {true, true, true}, {false, false, false}},
      {11000, false, {0, 0, 0}, {0, 0, 0}, {true, true, true}, {false, false, false}},
  };
  for (const auto& c : cases)
    for (int who : {Normal, Boss, DarkHero}) {
      SCOPED_TRACE(std::to_string(c.code) + (c.duringStun ? " stunned " : " ") + kinds[who]);
      EnemyScript& e = still(kinds[who]);
      // Set by hand to put the enemy in a stun before the hit. The rows with duringStun show that
      // a code that would push, such as 200 or 320, then moves nobody.
      e.isMFrozen = c.duringStun;
      // Gives the enemy a target, so that a stunning hit can be seen to clear it.
      e.cEnemy = plat::find("wallhitarea");
      const plat::Vec3 start = e.transform().position();
      e.hurtByWeapon(c.code, 50, 0, 0);
      EXPECT_FLOAT_EQ(e.maxHp - e.hp, c.damage[who]);
      EnemyHurtText* n = number();
      ASSERT_NE(n, nullptr);
      EXPECT_EQ(text(n), std::to_string(int(c.damage[who])));
      EXPECT_FLOAT_EQ(n->transform().localScale().x, who == Normal ? 1.0f : 1.7f);
      EXPECT_EQ(n->getComponent<plat::Renderer>()->sortingOrder, 5000);
      // Shaking and knock-back both run as tweens on the enemy's transform, so one check covers
      // either; DarkHero_3 hit by code 100 has neither and must have no tween.
      EXPECT_EQ(plat::tween::isTweening(&e.transform()), c.shaken[who] || c.pushed[who] > 0);
      EXPECT_EQ(e.isMFrozen, c.stunned[who] || c.duringStun);
      if (c.stunned[who]) {
        EXPECT_EQ(e.cEnemy.get(), nullptr);
      }
      // The wait also clears the number away before the next case, since number() accepts exactly
      // one.
      h.gameSeconds(0.5f);  // a boss's number rises for 20 frames
      // A push goes towards larger x, away from the castle. A shake must end where it began, so
      // its expected distance is 0.
      EXPECT_NEAR(e.transform().position().x - start.x, c.pushed[who], 1e-4f);
      EXPECT_NEAR(e.transform().position().y, start.y, 1e-4f);
      EXPECT_FALSE(e.isMFrozen);  // the stun is over after 0.1 s
      // Hands the enemy back to the pool, so the next case does not share the field with it.
      e.deadOpjectPool();
    }
}

TEST_F(EnemyDamageTest, ACriticalNumberIsYellowAndAHitOnTheDeadOrInvincibleShowsNothing) {
  EnemyScript& e = still("Ak1");
  e.hurtByWeapon(100, 57, 0, 1);
  EXPECT_EQ(text(number()), "<color=#ffff33>57</color>");
  // No time passes from here to the last check, so the first number is still present and an equal
  // count means the two later hits added none.
  const size_t shown = numbers().size();
  e.invincible = true;
  e.hurtByWeapon(100, 57, 0, 0);
  e.invincible = false;
  e.isDead = true;
  e.hurtByWeapon(100, 57, 0, 0);
  EXPECT_EQ(numbers().size(), shown);
  // Only the first 57 was taken: the invincible and the dead enemy lost nothing.
  EXPECT_FLOAT_EQ(e.maxHp - e.hp, 57);
}

TEST_F(EnemyDamageTest, AHitLargerThanWhatIsLeftEmptiesTheBarAndKills) {
  EnemyScript& e = spawn("Ak1", {2, 0, 0});
  e.hp = e.maxHp = 3;
  // The bar was set up for the hit points the enemy spawned with, so it has to be told about the
  // new maximum of 3.
  e.gameObject().broadcastMessage("setupHp", 3.0f);
  HpBar* bar = child(e, "hpbar").getComponent<HpBar>();
  e.hurtByWeapon(100, 5, 0, 0);
  EXPECT_EQ(e.hp, 0);
  // The number shows the full hit of 5 although only 3 points were left, while hp stops at 0 and
  // does not go to -2.
  EXPECT_EQ(text(number()), "5");
  EXPECT_EQ(bar->chp, 0);
  EXPECT_TRUE(e.isDead);
  EXPECT_TRUE(inPool("Ak1", e.gameObject()));
}

TEST_F(EnemyDamageTest, FreezeLastsByTheLizardmansLevelAndCannotBeRestarted) {
  for (int level : {20, 100}) {
    gd().Skill_Lv[6] = level;
    // Level 20 gives 2 + 1 = 3 s and level 100 gives 2 + 5 = 7 s.
    const float length = 2 + 0.05f * float(level);
    EnemyScript& e = spawn("Ak1", {2, 0, 0});
    const float x0 = e.transform().position().x;
    e.hurtByWeapon(315, 1, 6, 0);
    EXPECT_TRUE(e.isFrozen);
    EXPECT_EQ(e.getComponent<plat::Animator>()->speed, 0);
    h.gameSeconds(1);
    e.hurtByWeapon(315, 1, 6, 0);  // a second freeze keeps the first one's end
    EXPECT_FLOAT_EQ(e.transform().position().x, x0);  // frozen walkers stand
    // For level 20 this reaches 2.9 s after the first freeze, and the next step 3.1 s. A restart
    // by the second hit at 1 s would have kept the enemy frozen until 4 s.
    h.gameSeconds(length - 1 - 0.1f);
    EXPECT_TRUE(e.isFrozen);
    h.gameSeconds(0.2f);
    EXPECT_FALSE(e.isFrozen);
    EXPECT_EQ(e.getComponent<plat::Animator>()->speed, 1);
    h.gameSeconds(0.5f);
    EXPECT_LT(e.transform().position().x, x0);  // and walk on afterwards
  }
  EnemyScript& boss = still("Bear");
  // Codes 315, 317 and 319 would freeze, shock and burn an ordinary enemy; a boss takes none of
  // the three.
  boss.hurtByWeapon(315, 1, 6, 0);
  boss.hurtByWeapon(317, 1, 9, 0);
  boss.hurtByWeapon(319, 1, 7, 0);
  EXPECT_FALSE(boss.isFrozen || boss.isShocked || boss.isOnFire);
}

TEST_F(EnemyDamageTest, ShockHalvesTheWalkAndSlowsAttacksByClass) {
  // Shock multiplies the attack duration by 2.5 in each row, for example 1.8 to 4.5, and the old
  // value returns when it ends. With equal speed, Long2 takes twice as long as Near: 3.6 against
  // 1.8.
  const struct {
    EnemyAttackSpeedType speed;
    AttackDistanceType reach;
    float shocked, after;
  } cases[] = {
      {EnemyAttackSpeedType::High, AttackDistanceType::Near, 4.5f, 1.8f},
      {EnemyAttackSpeedType::Mid, AttackDistanceType::Middle1, 6, 2.4f},
      {EnemyAttackSpeedType::Low, AttackDistanceType::Near, 7.5f, 3},
      {EnemyAttackSpeedType::High, AttackDistanceType::Long2, 9, 3.6f},
  };
  for (const auto& c : cases) {
    KindSpec k;
    k.attackSpeed = c.speed;
    k.distance = c.reach;
    EnemyScript& e = makeEnemy(k, {5, 0, 0});
    e.startMove();
    e.tdiagonalmove = false;
    e.shock(5);
    EXPECT_FLOAT_EQ(e.attack_duration, c.shocked);
    h.gameSeconds(4.9f);
    EXPECT_FLOAT_EQ(e.attack_duration, c.shocked);
    h.gameSeconds(0.2f);
    EXPECT_FALSE(e.isShocked);
    EXPECT_FLOAT_EQ(e.attack_duration, c.after);
  }
  // Walking: the same number of physics steps covers half the distance.
  EnemyScript& a = spawn("Ak1", {5, 0, 0});
  EnemyScript& b = spawn("Ak1", {5, -1, 0});
  // With diagonal movement off the whole walk is along x, so the x distances can be compared
  // directly.
  a.tdiagonalmove = b.tdiagonalmove = false;
  b.shock(5);
  EXPECT_TRUE(b.battmanSideEffect->activeSelf());
  const float ax = a.transform().position().x, bx = b.transform().position().x;
  h.gameSeconds(1);
  EXPECT_NEAR(bx - b.transform().position().x, 0.5f * (ax - a.transform().position().x), 1e-4f);
  // speed is the distance of one physics step and a second holds 50 steps; the tolerance allows
  // for one step more or less.
  EXPECT_NEAR(ax - a.transform().position().x, a.speed * 50, a.speed * 1.5f);
}

TEST_F(EnemyDamageTest, BurnTicksSixTimesByTheSorcerersBandAndAtLeastOne) {
  gd().Skill_Lv[7] = 60;  // band 2: 8 % a tick
  const struct {
    float maxHp;
    float tick;
  } cases[] = {{1000, 80}, {10, 1}};
  // 8 % of 1000 is 80. For 10 hit points it is 0.8, which truncates to 0 and is raised to the
  // minimum of 1.
  for (const auto& c : cases) {
    EnemyScript& e = still("Ak1");
    e.hp = e.maxHp = c.maxHp;
    // The hit itself deals 0, so the hit points lost below come from ticks alone.
    e.hurtByWeapon(319, 0, 7, 0);
    EXPECT_TRUE(e.isOnFire);
    EXPECT_TRUE(e.princessSideEffect->activeSelf());
    h.gameSeconds(1.0f);
    EXPECT_FLOAT_EQ(e.hp, c.maxHp - c.tick);
    EnemyHurtText* tick = number();
    EXPECT_EQ(text(tick), std::to_string(int(c.tick)));
    if (tick) {
      // Tick numbers are drawn below the numbers of direct hits, which use 5000.
      EXPECT_EQ(tick->getComponent<plat::Renderer>()->sortingOrder, 2000);
    }
    e.hurtByWeapon(319, 0, 7, 0);  // neither restarts nor adds ticks
    h.gameSeconds(6);
    // Seven seconds have passed in all, and still only six ticks count: 1000 - 6 * 80 = 520, and
    // 10 - 6 = 4.
    EXPECT_FLOAT_EQ(e.hp, c.maxHp - 6 * c.tick);
    EXPECT_FALSE(e.isOnFire);
    EXPECT_FALSE(e.princessSideEffect->activeSelf());
  }
  // A burn that empties the hit points kills once, and ticks stop when the battle ends.
  EnemyScript& weak = spawn("Ak1", {2, 1, 0});
  weak.hp = weak.maxHp = 100;
  weak.fired(5);
  h.gameSeconds(1);
  // maxHp stays 100, so the next tick takes 8 and kills. A tick worked out from the current 5
  // would take 1 and leave the enemy alive.
  weak.hp = 5;
  const int killed = gd().EnemyStageKilled;
  h.gameSeconds(1);
  EXPECT_EQ(gd().EnemyStageKilled, killed + 1);
  EXPECT_TRUE(inPool("Ak1", weak.gameObject()));
  EnemyScript& late = still("Ak1");
  late.fired(5);
  gd().isWin = true;
  h.gameSeconds(3);
  // Exactly one tick still lands after the win, 8000 of 100000, and the rest of the burn is
  // dropped.
  EXPECT_FLOAT_EQ(late.hp, late.maxHp - std::max(1.0f, std::trunc(0.08f * late.maxHp)));
}

TEST_F(EnemyDamageTest, TheHolePullsByItsChanceWithAFourSecondCoolDown) {
  gd().Skill_Lv[8] = 10;  // band 0: 20 %
  EnemyScript& e = still("Ak1");
  int pulled = 0;
  const int trials = 2000;
  for (int i = 0; i < trials; ++i) {
    // An attempt starts the cool-down whether or not it pulls, so it is cleared here to let each
    // trial roll again.
    e.Holehurt = false;
    e.HolehurtByWeapon(310, -3, 1, 0, 8);
    if (plat::tween::isTweening(&e.transform())) ++pulled;
    // Removes a pull that succeeded, or the next trial would count it a second time.
    plat::tween::kill(&e.transform());
  }
  // About 400 pulls are expected with a standard deviation near 18, so 60 leaves more than three
  // deviations on each side.
  EXPECT_NEAR(pulled, trials / 5, 60);
  // Bosses, other codes and a hero number the levels don't hold (level 0) by their own rules.
  EnemyScript& boss = still("Bear");
  boss.HolehurtByWeapon(310, -3, 1, 0, 8);
  EXPECT_FALSE(boss.Holehurt);
  e.Holehurt = false;
  e.HolehurtByWeapon(200, -3, 1, 0, 8);
  EXPECT_FALSE(e.Holehurt);
  e.HolehurtByWeapon(310, -3, 1, 0, 99);
  EXPECT_TRUE(e.Holehurt);
  // The cool-down: no pull while it runs, however the dice fall.
  plat::tween::kill(&e.transform());
  // Without the cool-down, 50 rolls at 20 % would all miss only about once in 70,000 runs.
  for (int i = 0; i < 50; ++i) e.HolehurtByWeapon(310, -3, 1, 0, 8);
  EXPECT_FALSE(plat::tween::isTweening(&e.transform()));
  h.gameSeconds(3.9f);
  EXPECT_TRUE(e.Holehurt);
  h.gameSeconds(0.2f);
  EXPECT_FALSE(e.Holehurt);
}

TEST_F(EnemyDamageTest, ACompletedPullKillsAtTheHole) {
  gd().Skill_Lv[8] = 100;  // band 3: 80 %
  EnemyScript* pulledOne = nullptr;
  // Even at 80 % one roll in five misses, so fresh enemies are tried until one is pulled.
  for (int i = 0; i < 20 && !pulledOne; ++i) {
    EnemyScript& e = still("Ak1", {2, float(i) * 0.1f, 0});
    e.HolehurtByWeapon(310, -3, 1, 0, 8);
    if (plat::tween::isTweening(&e.transform())) pulledOne = &e;
  }
  ASSERT_NE(pulledOne, nullptr);
  const int killed = gd().EnemyStageKilled;
  // Half a second is still mid-pull; the kill comes with completion, before 1.1 s.
  h.gameSeconds(0.5f);
  EXPECT_FALSE(pulledOne->isDead);
  h.gameSeconds(0.6f);
  EXPECT_TRUE(pulledOne->isDead);
  EXPECT_EQ(gd().EnemyStageKilled, killed + 1);
}

TEST_F(EnemyDamageTest, CureChangesHitPointsWithoutACap) {
  EnemyScript& e = still("Ak1");
  e.hp = e.maxHp = 200;
  HpBar* bar = child(e, "hpbar").getComponent<HpBar>();
  // The argument is damage, so a negative one heals: 200 becomes 250, above maxHp, and the number
  // shows 50 without its sign. The bar must still not pass its own full value.
  e.cure(-50);
  EXPECT_FLOAT_EQ(e.hp, 250);
  EXPECT_EQ(text(number()), "50");
  EXPECT_LE(bar->chp, bar->hp);
  e.sendMessage("cure", 30);
  EXPECT_FLOAT_EQ(e.hp, 220);
}

TEST_F(EnemyDamageTest, SkillBands) {
  // The bands begin at 25, 50 and 100; levels below 1 fall into band 0 and levels above 100 stay
  // in band 3.
  const std::pair<int, int> cases[] = {{-5, 0}, {1, 0},  {24, 0},  {25, 1}, {49, 1},
                                       {50, 2}, {99, 2}, {100, 3}, {150, 3}};
  for (auto [level, band] : cases) EXPECT_EQ(EnemyScript::Skill_Class_Fuction(level), band);
}

}  // namespace
