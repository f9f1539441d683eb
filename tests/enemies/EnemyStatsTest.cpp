// An enemy's stats for its battle mode, level and kind, set when it is started.
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"

namespace {

// One row of the stats table: the mode decides which level field the level is written to, and
// maxHp and damage are what startMove must work out from it. Expected values are doubles, written
// as products where the factors are worth seeing and as plain results elsewhere.
struct StatCase {
  const char* what;
  int mode;
  int level;  // stage level, boss-mode level or survival wave by mode
  KindSpec kind;
  double maxHp;
  double damage;
};

// Defaults describe the plainest enemy, an ordinary one with Low hit points and Low damage, so a
// row names only what makes it differ.
KindSpec kind(std::string name, EnemyHpType hp = EnemyHpType::Low,
              EnemyDamageType dmg = EnemyDamageType::Low, BossType boss = BossType::Normal) {
  KindSpec k;
  k.name = std::move(name);
  k.hpType = hp;
  k.damageType = dmg;
  k.boss = boss;
  return k;
}

class EnemyStatsTest : public EnemyFixture {};

TEST_F(EnemyStatsTest, StatsByModeLevelAndKind) {
  using H = EnemyHpType;
  using D = EnemyDamageType;
  const BossType boss = BossType::NearBoss;
  // Stage 1 with Mid types gives 270 * 1.2 * 0.72 * 0.85 = 198.288 hit points; Low drops the 1.2
  // and gives 165.24. Rows come in pairs around each edge: stages 10 and 11 fall in different
  // bands, 660 and 900 give the same stats, and boss-mode levels 0, 61 and 500 are pulled into 1
  // to 60. The named kinds show that an extra factor belongs to High alone: ShieldA triples its
  // hit points and KeyMon multiplies its damage by 4 only there.
  const StatCase cases[] = {
      {"stage 1, Mid", 0, 1, kind("Ak2", H::Mid, D::Mid), 270 * 1.2 * 0.72 * 0.85,
       200 * 1.2 * 0.7 * 0.9},
      {"stage 10 keeps band 0", 0, 10, kind("Ak1"), 270 * 0.72 * 0.85, 200 * 0.7 * 0.9},
      {"stage 11 is band 1", 0, 11, kind("Ak1"), 600 * 0.8 * 0.85, 260 * 0.9 * 0.9},
      {"stage 41, High", 0, 41, kind("Cho4", H::Mid, D::High), 1750 * 1.2 * 0.88 * 0.85, 669.06},
      {"stage 660", 0, 660, kind("Ak1"), 23493653.625, 80999.1},
      {"past the last stage", 0, 900, kind("Ak1"), 23493653.625, 80999.1},
      {"stage boss, Mid", 0, 1, kind("Amaimon", H::Mid, D::Mid, boss), 23692.5, 729},
      {"stage boss, High", 0, 81, kind("Dragon", H::High, D::High, boss), 810967.5, 8993},
      {"ShieldA High", 0, 1, kind("ShieldA", H::High), 270 * 1.4 * 0.72 * 0.85 * 3, 126},
      {"ShieldA Mid", 0, 1, kind("ShieldA", H::Mid), 270 * 1.2 * 0.72 * 0.85, 126},
      {"KeyMon High", 0, 1, kind("KeyMon", H::Low, D::High), 165.24, 200 * 1.4 * 0.7 * 0.9 * 4},
      {"KeyMon Mid", 0, 1, kind("KeyMon", H::Low, D::Mid), 165.24, 151.2},
      {"SpaceA High", 0, 1, kind("SpaceA", H::Low, D::High), 165.24, 705.6},
      {"boss mode 1, normal", 1, 1, kind("Ak1"), 275940, 5689.74},
      {"boss mode 1, boss", 1, 1, kind("DarkHero_1", H::High, D::High, boss), 275940, 5689.74},
      {"boss mode 6", 1, 6, kind("DarkHero_1", H::Low, D::Low, boss),
       10340 * 1.4 * 150 * 0.84 * 0.6 * 0.75, 2860 * 1.4 * 4 * 0.95 * 0.95},
      {"boss mode 60", 1, 60, kind("DarkHero_10", H::Low, D::Low, boss), 2611941491.25, 547193.92},
      {"boss mode 61 plays as 60", 1, 61, kind("DarkHero_10", H::Low, D::Low, boss), 2611941491.25,
       547193.92},
      {"boss mode 500 plays as 60", 1, 500, kind("Ak1"), 2611941491.25, 547193.92},
      {"boss mode 0 plays as 1", 1, 0, kind("Ak1"), 275940, 5689.74},
      {"survival 10, Zombie_15", 2, 10, kind("Zombie_15"), 7454.5, 4941},
      {"survival 80 caps the band", 2, 80, kind("Zombie_1"), 42523513.06125, 474654.726},
      {"survival 0, other kind", 2, 0, kind("Zombie"), 165.24, 126},
  };
  for (const StatCase& c : cases) {
    gd().BattleMode = c.mode;
    // Only the field of the row's own mode gets the level. The others are put back to their lowest
    // value, so a start that read the wrong field would miss the expected numbers and no row leaks
    // into the next.
    gd().currentLevel = c.mode == 0 ? c.level : 1;
    gd().Boss_currentLevel = c.mode == 1 ? c.level : 1;
    gd().SurvivalWave = c.mode == 2 ? c.level : 0;
    EnemyScript& e = makeEnemy(c.kind);
    e.startMove();
    SCOPED_TRACE(c.what);
    // The margin grows with the value: 126 may be off by 0.00025 and 2611941491.25 by about 5224.
    // One fixed margin would be too loose for the small stats or too tight for the rounding of the
    // large ones.
    EXPECT_NEAR(e.maxHp, c.maxHp, c.maxHp * 2e-6);
    EXPECT_NEAR(e.damage, c.damage, c.damage * 2e-6);
    EXPECT_EQ(e.hp, e.maxHp);
  }
}

TEST_F(EnemyStatsTest, BossDamageIsWholeAndOrdinaryDamageKeepsItsFraction) {
  // Both enemies have damage type Mid, so the difference comes from being a boss. Cutting and
  // rounding part here, since 729.6 would round to 730.
  EnemyScript& b =
      makeEnemy(kind("Bear", EnemyHpType::Low, EnemyDamageType::Mid, BossType::NearBoss));
  EnemyScript& n = makeEnemy(kind("Ak1", EnemyHpType::Low, EnemyDamageType::Mid));
  b.startMove();
  n.startMove();
  EXPECT_FLOAT_EQ(b.damage, 729);  // 729.6 cut to a whole number
  EXPECT_FLOAT_EQ(n.damage, 151.2f);
}

TEST_F(EnemyStatsTest, SpeedAndAttackTimeFollowTheKindsTypes) {
  struct Case {
    BossType boss;
    EnemyMovingSpeedType moving;
    EnemyAttackSpeedType attack;
    AttackDistanceType distance;
    float speed, duration;
  };
  using M = EnemyMovingSpeedType;
  using A = EnemyAttackSpeedType;
  using R = AttackDistanceType;
  // Range counts as well as attack type: an ordinary enemy with Low attack speed takes 3 at Near
  // but 6 at Long1. Boss speeds are a table of their own, not a fixed step from the ordinary ones:
  // 0.03 against 0.04 at Low, but 0.07 against 0.06 at High.
  const Case cases[] = {
      {BossType::Normal, M::Low, A::Low, R::Near, 0.04f, 3},
      {BossType::Normal, M::Mid, A::Mid, R::Middle1, 0.05f, 2.4f},
      {BossType::Normal, M::High, A::High, R::Long2, 0.06f, 3.6f},
      {BossType::Normal, M::High, A::Low, R::Long1, 0.06f, 6},
      {BossType::NearBoss, M::Low, A::Low, R::Long2, 0.03f, 8},
      {BossType::NearBoss, M::Mid, A::Mid, R::Near, 0.04f, 7.2f},
      {BossType::NearBoss, M::High, A::High, R::Near, 0.07f, 6.4f},
  };
  for (int mode : {0, 1}) {
    gd().BattleMode = mode;  // boss mode changes hit points and damage only
    for (const Case& c : cases) {
      // The name follows the boss type, so each row runs with a name of the matching sort.
      KindSpec k = kind(c.boss == BossType::Normal ? "Ak2" : "Frog");
      k.boss = c.boss;
      k.moving = c.moving;
      k.attackSpeed = c.attack;
      k.distance = c.distance;
      EnemyScript& e = makeEnemy(k);
      e.startMove();
      EXPECT_FLOAT_EQ(e.speed, c.speed);
      EXPECT_FLOAT_EQ(e.attack_duration, c.duration);
    }
  }
}

TEST_F(EnemyStatsTest, DetectionReachByTypeAndName) {
  struct Case {
    const char* name;
    BossType boss;
    AttackDistanceType distance;
    float lo, hi;
  };
  using R = AttackDistanceType;
  const BossType N = BossType::Normal, B = BossType::NearBoss;
  // Where lo and hi are equal the reach is fixed; elsewhere it may fall anywhere in a band half a
  // unit wide. Some names override the distance type: alianBatZako2 at Middle1 reaches 2, where
  // Ak2 reaches 5 to 5.5. Names without a rule, such as OtherBoss and alianWalker, fall back to
  // the reach of their boss and distance type.
  const Case cases[] = {
      {"Ak1", N, R::Near, 1.1f, 1.1f},        {"Moong1", N, R::Near, 1.6f, 1.6f},
      {"Too5", N, R::Near, 1.3f, 1.3f},       {"Ak2", N, R::Middle1, 5, 5.5f},
      {"Ak3", N, R::Middle2, 7, 7.5f},        {"Ak4", N, R::Long1, 9, 9.5f},
      {"Pol4", N, R::Long2, 10.5f, 11},       {"Bear", B, R::Near, 5.2f, 5.2f},
      {"satan", B, R::Long2, 11, 11},         {"DarkHero_7", B, R::Long1, 13.6f, 13.6f},
      {"alianInsect", B, R::Near, 4, 4},      {"alianBatZako1", B, R::Near, 2, 2},
      {"alianBatZako2", N, R::Middle1, 2, 2}, {"OtherBoss", B, R::Near, 1.8f, 1.8f},
      {"OtherBoss", B, R::Middle2, 7, 7.5f},  {"alianWalker", N, R::Near, 1.1f, 1.1f},
  };
  for (const Case& c : cases) {
    KindSpec k = kind(c.name);
    k.boss = c.boss;
    k.distance = c.distance;
    EnemyScript& e = makeEnemy(k);
    e.startMove();
    // The small slack lets a fixed reach pass although lo and hi are the same number and the
    // stored value is rounded.
    EXPECT_GE(e.detectDis, c.lo - 1e-5f) << c.name;
    EXPECT_LE(e.detectDis, c.hi + 1e-5f) << c.name;
  }
}

TEST_F(EnemyStatsTest, SkinsBySkeletalBodyModeAndLevel) {
  struct Case {
    const char* name;
    BossType boss;
    int mode, level;
    int32_t rigwork;
    const char* skin;
  };
  const BossType N = BossType::Normal, B = BossType::NearBoss;
  // Ak1 changes skin after stages 160 and 320, while KeyMon is already at p3 by stage 241, so the
  // stage bands depend on the name. In boss mode ten levels share a skin: level 35 gives (35 - 1)
  // / 10 = 3, the fourth skin, e4. An empty skin means none is chosen, as for a body that isn't
  // skeletal, in survival, or for a boss in stage mode.
  const Case cases[] = {
      {"Ak1", N, 0, 160, 1, "p1"},       {"Ak1", N, 0, 161, 1, "p2"},
      {"Ak1", N, 0, 321, 1, "p3"},       {"KeyMon", N, 0, 231, 1, "p2"},
      {"KeyMon", N, 0, 241, 1, "p3"},    {"KeyMon", N, 0, 471, 1, "p5"},
      {"KeyMon", N, 0, 660, 1, "p6"},    {"Ak1", N, 0, 321, 0, ""},
      {"Ak1", N, 2, 50, 1, ""},          {"DarkHero_2", B, 1, 10, 1, "e1"},
      {"DarkHero_2", B, 1, 11, 1, "e2"}, {"DarkHero_2", B, 1, 35, 1, "e4"},
      {"DarkHero_2", B, 1, 60, 1, "e6"}, {"Bear", B, 0, 500, 1, ""},
  };
  for (const Case& c : cases) {
    gd().BattleMode = c.mode;
    gd().currentLevel = c.mode == 0 ? c.level : 1;
    gd().Boss_currentLevel = c.mode == 1 ? c.level : 1;
    gd().SurvivalWave = c.mode == 2 ? c.level : 0;
    KindSpec k = kind(c.name);
    k.boss = c.boss;
    k.rigwork = c.rigwork;
    EnemyScript& e = makeEnemy(k);
    e.startMove();
    // The component is looked up directly because a row with rigwork 0 may have none. A missing
    // figure and the skin named default both count as no skin.
    auto* fig = child(e, "Pivot/Image").getComponent<plat::SkeletonAnimation>();
    const std::string skin = fig && fig->skin() != "default" ? fig->skin() : "";
    EXPECT_EQ(skin, c.skin)
        << c.name << " mode " << c.mode << " level " << c.level;
  }
}

}  // namespace
