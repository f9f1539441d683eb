// Hero unlocks with automatic placing, and the hero totals at the band edges and thresholds.
#include <array>
#include <functional>
#include <optional>
#include <type_traits>

#include "LobbyFixture.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/SceneController.hpp"

namespace {

using HeroUnlocks = LobbyTest;
using HeroTotals = LobbyTest;
using Slots = std::array<int32_t, 10>;

// In a formation -1 marks an empty slot, while 0 is hero 0. On defaults heroes 7, 8 and 9 fill
// slots 1 to 3 behind hero 0, and the result must be saved and flushed, not just held in memory.
TEST_F(HeroUnlocks, FirstLobbyRefreshOnDefaultsFormsHeroesSevenEightNine) {
  SceneController& lobby = harness.make("SceneController").addComponent<SceneController>();
  plat::Text& hp = makeText(harness, "HpTxt");
  lobby.HpTxt = &hp;
  const int flushesBefore = harness.prefs().flushCount();
  lobby.DataUpdate();
  EXPECT_EQ(gd.equip_Hero, (Slots{0, 7, 8, 9, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(saved(SaveKeys::equip_Hero(1)), 7);
  EXPECT_EQ(saved(SaveKeys::equip_Hero(2)), 8);
  EXPECT_EQ(saved(SaveKeys::equip_Hero(3)), 9);
  EXPECT_GT(harness.prefs().flushCount(), flushesBefore);
  EXPECT_FALSE(harness.prefs().dirty());
  // The refresh's later steps ran too: totals and castle values are filled.
  EXPECT_EQ(gd.TotalHeroAtk[0], 120);
  EXPECT_FLOAT_EQ(gd.Castle_Hp, 10000.0f);
  EXPECT_EQ(hp.text, "HP 10000");
}

// Heroes are placed in ascending number, each in the first empty slot. With passedLevel 3 in a
// single pass, hero 1 comes before hero 7 and takes slot 1, so 7, 8 and 9 move to slots 2 to 4.
// The pairs 2 and 3 show the exact edge at which hero 1 opens.
TEST_F(HeroUnlocks, PassedLevelsOpenHeroesIntoTheNextFreeSlots) {
  struct Case {
    int32_t passedLevel;
    std::array<int32_t, 10> open;
    Slots slots;
  };
  const Case cases[] = {
      {2, {1, 0, 0, 0, 0, 0, 0, 1, 1, 1}, {0, 7, 8, 9, -1, -1, -1, -1, -1, -1}},
      {3, {1, 1, 0, 0, 0, 0, 0, 1, 1, 1}, {0, 1, 7, 8, 9, -1, -1, -1, -1, -1}},
      {11, {1, 1, 1, 0, 0, 0, 0, 1, 1, 1}, {0, 1, 2, 7, 8, 9, -1, -1, -1, -1}},
      {161, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    // Each case has its own process and works through g and process.prefs(), not through the
    // fixture's gd and rules, so no formation carries over into the next case.
    plat::testing::Harness process;
    GameManager::loadPrefs();
    GameData& g = GameData::getInstance();
    g.passedLevel = c.passedLevel;
    RecordingCalls quiet;
    ProgressionRules(g, process.prefs(), quiet).unitOpen();
    EXPECT_EQ(g.UnitOpen, c.open) << "passed " << c.passedLevel;
    EXPECT_EQ(g.equip_Hero, c.slots) << "passed " << c.passedLevel;
    // The fallback of 0 lets a hero that is still closed pass whether its key is missing or holds
    // 0.
    for (int h = 1; h <= 6; ++h)
      EXPECT_EQ(process.prefs().getInt(SaveKeys::UnitOpen(h), 0), c.open[h]);
  }
}

// Heroes already placed keep their slots. The first pass puts 7, 8 and 9 into slots 1 to 3, so
// hero 1, opened later, goes to slot 4, whereas one pass at the same level would give it slot 1.
TEST_F(HeroUnlocks, PassedLevelThreeAfterTheFirstRefreshTakesSlotFour) {
  rules.unitOpen();
  gd.passedLevel = 3;
  rules.unitOpen();
  EXPECT_EQ(gd.equip_Hero, (Slots{0, 7, 8, 9, 1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(saved(SaveKeys::equip_Hero(4)), 1);
  EXPECT_EQ(saved(SaveKeys::UnitOpen(1)), 1);
}

// The search for a hero already in the formation has to cover all ten slots: 1 and 7 stand in
// slots 8 and 9, behind the empty ones. Only 8 and 9 are added, and the second call changes
// nothing.
TEST_F(HeroUnlocks, AHeroAlreadyFormedIsNotFormedTwice) {
  gd.equip_Hero = {0, -1, -1, -1, -1, -1, -1, -1, 1, 7};  // hero 1 and 7 in reserve slots
  gd.passedLevel = 3;
  rules.unitOpen();
  rules.unitOpen();
  EXPECT_EQ(gd.equip_Hero, (Slots{0, 8, 9, -1, -1, -1, -1, -1, 1, 7}));
  EXPECT_EQ(gd.UnitOpen[1], 1);
}

TEST_F(HeroUnlocks, WithEveryslotTakenANewHeroOpensButIsNotPlaced) {
  // The zeros are hero 0 repeated, not empty slots, so there is no -1 left to take.
  gd.equip_Hero = {0, 7, 8, 9, 0, 0, 0, 0, 0, 0};
  gd.passedLevel = 11;
  rules.unitOpen();
  EXPECT_EQ(gd.UnitOpen[1], 1);
  EXPECT_EQ(gd.UnitOpen[2], 1);
  EXPECT_EQ(gd.equip_Hero, (Slots{0, 7, 8, 9, 0, 0, 0, 0, 0, 0}));
}

// One hero's totals after a setup; unset expectations are not checked.
struct TotalsCase {
  const char* what = "";
  int32_t hero = 0;
  std::function<void(GameData&)> setup = {};
  std::optional<int32_t> atk = {};
  std::optional<float> atkTime = {};
  std::optional<float> critical = {};
  std::optional<int32_t> penetrate = {};
  std::optional<int32_t> skillAtk = {};
  std::optional<float> skillTime = {};
  std::optional<float> skillInit = {};
  std::optional<float> stimInit = {};
  std::optional<float> stimAct = {};
  std::optional<float> stimCool = {};
};

// Works out the totals of one hero from the defaults of a new process plus the case's setup. Cases
// must not leak into each other: several raise UnitLv[0] to 150, while later ones count on level 1
// again.
void checkTotals(const TotalsCase& c) {
  plat::testing::Harness process;
  GameData& g = GameData::getInstance();
  // Calling an empty std::function throws, and a case that tests the defaults has no setup.
  if (c.setup) c.setup(g);
  RecordingCalls quiet;
  ProgressionRules(g, process.prefs(), quiet).unitTotalStatDecide(c.hero);
  const int h = c.hero;
  // Skips an expectation that is unset, but still checks one of 0. The value is taken by copy so
  // that its type is plain float; with a reference the type test would fail and floats would be
  // compared exactly.
  auto same = [&](auto value, auto expected, const char* field) {
    if (!expected) return;
    if constexpr (std::is_same_v<decltype(value), float>) {
      EXPECT_FLOAT_EQ(value, *expected) << c.what << ": " << field;
    } else {
      EXPECT_EQ(value, *expected) << c.what << ": " << field;
    }
  };
  same(g.TotalHeroAtk[h], c.atk, "attack");
  same(g.TotalHeroAtkTime[h], c.atkTime, "attack interval");
  same(g.TotalHeroAtkCri[h], c.critical, "critical");
  same(g.TotalHeroAtkPenetrate[h], c.penetrate, "penetration");
  same(g.TotalHeroSkillAtk[h], c.skillAtk, "skill attack");
  same(g.TotalHeroSkillTime[h], c.skillTime, "skill cool-down");
  same(g.TotalHeroSkill_InitTime[h], c.skillInit, "skill head start");
  same(g.TotalHeroStim_InitTime[h], c.stimInit, "stim head start");
  same(g.TotalHeroStimActTime[h], c.stimAct, "stim duration");
  same(g.TotalHeroStimCoolTime[h], c.stimCool, "stim cool-down");
}

// The expected numbers come from adding up the parts. Attack at level 1 is 40 from the level and
// 80 from the weapon; level 12 adds nine steps of 10 and two of 16, giving 162 + 80 = 242. The
// interval loses 0.02 s per full 25 levels: 149 / 25 = 5 steps give 0.7, and level 150 gives 0.68.
// Critical is 2 + 0.2 per level, so 31.8 at level 149, and 150 adds 20 more to reach 52.
TEST_F(HeroTotals, LevelBandsAndThresholds) {
  const TotalsCase cases[] = {
      {.what = "Low class at level 1, tier 0 level 1, no ring",
       .hero = 0,
       .atk = 120,
       .atkTime = 0.8f,
       .critical = 2.2f,
       .penetrate = 5,
       .skillAtk = 160,
       .skillTime = 20.0f,
       .skillInit = 0.0f,
       .stimInit = 0.0f,
       .stimAct = 8.1f,  // lab level 1 already gives one step
       .stimCool = 31.8f},
      {.what = "Low class at level 12: 40 + 9x10 + 2x16 plus the weapon's 80",
       .setup = [](GameData& g) { g.UnitLv[0] = 12; },
       .atk = 242},
      {.what = "Low class at level 11 adds band 1 once",
       .hero = 3,
       .setup = [](GameData& g) { g.UnitLv[3] = 11; },
       .atk = 226},
      {.what = "level 149: five interval steps",
       .setup = [](GameData& g) { g.UnitLv[0] = 149; },
       .atkTime = 0.7f,
       .critical = 31.8f},
      {.what = "level 150: six steps and 20 critical points",
       .setup = [](GameData& g) { g.UnitLv[0] = 150; },
       .atkTime = 0.68f,
       .critical = 52.0f},
      {.what = "critical never above 100",
       .setup =
           [](GameData& g) {
             // Level 150 alone gives 52; the weapon, trophy and ring bonuses bring the sum up to
             // the cap.
             g.UnitLv[0] = 150;
             g.Hero0_WeaponLv[0] = 10;
             // Only unitTotalStatDecide runs here, so the trophy level is set directly and not
             // through the counters it is derived from.
             g.Trophy2_Level = 5;
             g.Ring_Equip[0] = 4;
             g.Hero_RingLv[4] = 10;
           },
       .critical = 100.0f},
      {.what = "Top class tier 0 at weapon level 10 adds 160 + 9x20",
       .hero = 7,
       .setup = [](GameData& g) { g.Hero7_WeaponLv[0] = 10; },
       .atk = 80 + 340,
       .penetrate = 50},
      {.what = "skill 99: nine cool-down steps",
       .setup = [](GameData& g) { g.Skill_Lv[0] = 99; },
       .skillTime = 19.1f},
      {.what = "skill 100: ten steps, band 9 full",
       .setup = [](GameData& g) { g.Skill_Lv[0] = 100; },
       .skillAtk = 609860,
       .skillTime = 19.0f},
      {.what = "ring 0 level 1: 5 % of level and weapon attack",
       .setup =
           [](GameData& g) {
             g.Ring_Equip[0] = 0;
             g.Hero_RingLv[0] = 1;
           },
       .atk = 126},
      {.what = "ring 0 level 3 and 24 % trophy attack: (120 + 18) + 33",
       .setup =
           [](GameData& g) {
             // The order of the steps shows in the rounding. The ring adds 15 % of 120, which is
             // 18, and the trophy then takes 24 % of 138, which is 33.12, cut to 33. With the
             // trophy first the result would be 170.
             g.Ring_Equip[0] = 0;
             g.Hero_RingLv[0] = 3;
             g.Trophy5_Level = 5;
           },
       .atk = 171},
      {.what = "ring 2 level 10 at level 150",
       .setup =
           [](GameData& g) {
             g.UnitLv[0] = 150;
             g.Ring_Equip[0] = 2;
             g.Hero_RingLv[2] = 10;
           },
       .atkTime = 0.58f},
      {.what = "ring 2 takes the interval below the 0.2 s floor",
       .setup =
           [](GameData& g) {
             // The floor is applied before the ring: 0.1 is raised to 0.2, and the ring's 0.1 then
             // comes off. A floor applied last would give 0.2.
             g.Unit_InitTable_WTime[0] = 0.1f;
             g.Ring_Equip[0] = 2;
             g.Hero_RingLv[2] = 10;
           },
       .atkTime = 0.1f},
      {.what = "ring 8 level 2: four seconds of skill head start",
       .hero = 1,
       .setup =
           [](GameData& g) {
             g.Ring_Equip[1] = 8;
             g.Hero_RingLv[8] = 2;
           },
       .skillInit = 4.0f,
       .stimInit = 0.0f},
      {.what = "ring 9 level 1: two seconds of stim gauge",
       .hero = 1,
       .setup =
           [](GameData& g) {
             g.Ring_Equip[1] = 9;
             g.Hero_RingLv[9] = 1;
           },
       .skillInit = 0.0f,
       .stimInit = 2.0f},
      {.what = "ring 1 and the trophy cool-down: skill values",
       .hero = 2,
       .setup =
           [](GameData& g) {
             g.Ring_Equip[2] = 1;
             g.Hero_RingLv[1] = 2;
             g.Trophy4_Level = 5;
           },
       .skillAtk = 220 + 22,
       .skillTime = 27.6f},
      {.what = "skill cool-down floor 0.2 s",
       .setup =
           [](GameData& g) {
             // Unlike the attack interval above, the skill cool-down stays at its floor even with
             // the ring at level 10.
             g.Ring_Equip[0] = 3;
             g.Hero_RingLv[3] = 10;
             g.Unit_InitTable_STime[0] = 2.0f;
           },
       .skillTime = 0.2f},
      {.what = "penetration: ring 7, weapon level 1 and trophy 60",
       .setup =
           [](GameData& g) {
             // The parts are 5 from the weapon at level 1, 60 from the trophy and 10 from the
             // ring.
             g.Ring_Equip[0] = 7;
             g.Hero_RingLv[7] = 1;
             g.Trophy0_Level = 5;
           },
       .penetrate = 75},
      {.what = "stim: lab levels, ring 5, cool-down floor 12 s",
       .hero = 6,
       .setup =
           [](GameData& g) {
             g.StimActTimeLevel = 10;
             // High enough to push the cool-down onto its lower limit of 12 s.
             g.StimCoolTimeLevel = 100;
             g.Ring_Equip[6] = 5;
             g.Hero_RingLv[5] = 1;
           },
       .stimAct = 11.0f,
       .stimCool = 12.0f},
      {.what = "stim duration with ring 6 level 2",
       .hero = 5,
       .setup =
           [](GameData& g) {
             g.Ring_Equip[5] = 6;
             g.Hero_RingLv[6] = 2;
           },
       .stimAct = 10.9f,
       .stimCool = 39.8f},
  };
  for (const TotalsCase& c : cases) checkTotals(c);
}

// Rings -1 and 10 lie just outside the ring numbers 0 to 9 and have to give the same totals as no
// ring. An unknown weapon tier loses only the weapon's part, so 120 falls to the level's 40.
TEST_F(HeroTotals, ARingOrTierOutsideTheTablesAddsNothing) {
  const TotalsCase cases[] = {
      {.what = "ring -1",
       .setup = [](GameData& g) { g.Ring_Equip[0] = -1; },
       .atk = 120,
       .atkTime = 0.8f,
       .skillAtk = 160,
       .skillTime = 20.0f,
       .skillInit = 0.0f,
       .stimInit = 0.0f},
      {.what = "ring 10",
       .setup = [](GameData& g) { g.Ring_Equip[0] = 10; },
       .atk = 120,
       .atkTime = 0.8f,
       .skillAtk = 160,
       .skillTime = 20.0f,
       .skillInit = 0.0f,
       .stimInit = 0.0f},
      {.what = "tier 11: level attack only",
       .setup = [](GameData& g) { g.Weapon_Equip[0] = 11; },
       .atk = 40},
  };
  for (const TotalsCase& c : cases) checkTotals(c);
}

// No totals were worked out before these calls, so each attack total still at 0 shows that neither
// number was mapped onto a real hero.
TEST_F(HeroTotals, AHeroNumberOutsideTheHeroesChangesNothing) {
  rules.unitTotalStatDecide(10);
  rules.unitTotalStatDecide(-1);
  for (int h = 0; h < 10; ++h) EXPECT_EQ(gd.TotalHeroAtk[h], 0);
}

}  // namespace
