// Trophy levels from their counters and the twenty achievements, each reported once per device.
#include <map>
#include <string>

#include "LobbyFixture.hpp"
#include "core/SaveKeys.hpp"

namespace {

using TrophyRules = LobbyTest;

// Returns a reference so that the caller can both set the counter and clear it again. Trophy 5
// reads the survival time, and any number outside 1 to 5 ends at the counter of trophy 6.
int32_t& counterOf(GameData& gd, int trophy) {
  switch (trophy) {
    case 1:
      return gd.Trophy1_Need_PerfectClear;
    case 2:
      return gd.Trophy2_Need_EnemyKill;
    case 3:
      return gd.Trophy3_Need_BossKill;
    case 4:
      return gd.Trophy4_Need_SkillUse;
    case 5:
      return gd.SurvivalTime;
    default:
      return gd.Trophy6_Need_ADWatch;
  }
}

TEST_F(TrophyRules, LevelsFollowTheirCountersAndNeverFall) {
  struct Case {
    int trophy;
    int32_t counter;
    int32_t levelBefore;
    int32_t levelAfter;
  };
  // Rows on either side of a step fix its exact place: for trophy 1, 1599 still gives level 4 and
  // 1600 gives 5, and a million gives no more than 5.
  const Case cases[] = {
      {1, 99, 0, 0},
      {1, 100, 0, 1},  // a counter equal to a step meets it
      {1, 1599, 0, 4},
      {1, 1600, 0, 5},
      {1, 1000000, 0, 5},
      {2, 50000, 0, 2},
      {3, 54, 0, 5},
      {4, 4000, 0, 1},
      {5, 359, 0, 4},
      {6, 800, 0, 5},
      {2, 0, 3, 3},    // meets no step: keeps
                       // its level
      {1, 200, 4, 4},  // meets lower steps only: does not fall
  };
  for (const Case& c : cases) {
    counterOf(gd, c.trophy) = c.counter;
    gd.trophyLevel(c.trophy) = c.levelBefore;
    rules.tropyhLevelDecide();
    EXPECT_EQ(gd.trophyLevel(c.trophy), c.levelAfter)
        << "trophy " << c.trophy << " counter " << c.counter << " from " << c.levelBefore;
    // All rows share one gd, and the rules are not told which trophy to decide, so the row's
    // counter and level are cleared before the next row sets its own.
    counterOf(gd, c.trophy) = 0;
    gd.trophyLevel(c.trophy) = 0;
  }
}

TEST_F(TrophyRules, WeaponClearCountsItemsAtLevelTenOnly) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, since none of the lambdas captures anything; each
    // changes only the GameData it is handed.
    void (*setup)(GameData&);
    int32_t count;
    int32_t trophy0;
  };
  const Case cases[] = {
      {"nothing at ten", [](GameData&) {}, 0, 0},
      {"level nine does not count", [](GameData& g) { g.Hero3_WeaponLv[4] = 9; }, 0, 0},
      {"a weapon and a ring",
       [](GameData& g) {
         g.Hero9_WeaponLv[9] = 10;
         g.Hero_RingLv[0] = 10;
       },
       2, 0},
      {"entries past tier and ring 9 are not items",
       [](GameData& g) {
         // Only indices 0 to 9 count for weapons and rings, though both arrays have entries beyond
         // them.
         g.Hero0_WeaponLv[10] = 10;
         g.Hero_RingLv[12] = 10;
       },
       0, 0},
      {"every tier of hero 0 and 1, five rings",
       [](GameData& g) {
         // Two heroes with ten tiers each and five rings make 2 * 10 + 5 = 25 items, which is
         // level 2.
         for (int t = 0; t < 10; ++t) g.Hero0_WeaponLv[t] = g.Hero1_WeaponLv[t] = 10;
         for (int r = 0; r < 5; ++r) g.Hero_RingLv[r] = 10;
       },
       25, 2},
  };
  for (const Case& c : cases) {
    // Each row gets its own process, created before the instance is fetched. Otherwise the two
    // items set to ten by the third row would still be counted in the fourth, which expects 0.
    plat::testing::Harness process;
    GameData& fresh = GameData::getInstance();
    RecordingCalls quiet;
    c.setup(fresh);
    ProgressionRules(fresh, process.prefs(), quiet).tropyhLevelDecide();
    EXPECT_EQ(fresh.Trophy0_Need_WeaponClear, c.count) << c.what;
    EXPECT_EQ(fresh.Trophy0_Level, c.trophy0) << c.what;
  }
}

TEST_F(TrophyRules, AchievementStepsAreReportedInStepOrderGroupZeroFirst) {
  for (int t = 0; t < 3; ++t) gd.Hero4_WeaponLv[t] = 10;
  for (int t = 0; t < 10; ++t) gd.Hero5_WeaponLv[t] = 10;
  for (int r = 0; r < 2; ++r) gd.Hero_RingLv[r] = 10;  // 15 items: group 0 steps 0 and 1
  gd.Trophy3_Need_BossKill = 46;                       // group 1 step 0
  gd.SurvivalTime = 119;                               // group 2: just short
  gd.Trophy2_Need_EnemyKill = 400000;                  // group 3: every step
  const int flushesBefore = harness.prefs().flushCount();

  rules.tropyhLevelDecide();

  // A report's number is group * 5 + step, so group 1 starts at 5 and group 3 at 15. Step 0 of
  // every group is handled before step 1 of any: 0, 5, 15, then 1, 16, and the rest of group 3.
  EXPECT_EQ(calls.achievements, (std::vector<int32_t>{0, 5, 15, 1, 16, 17, 18, 19}));
  EXPECT_EQ(harness.prefs().flushCount() - flushesBefore, 8);  // one flush per report
  EXPECT_FALSE(harness.prefs().dirty());
  for (auto [g, j] : {std::pair{0, 0}, {0, 1}, {1, 0}, {3, 0}, {3, 4}}) {
    EXPECT_EQ(saved(SaveKeys::Achievement(g, j)), 1) << g << "_" << j;
    EXPECT_EQ(gd.achievement(g)[j], 1);
  }
  // Steps not reached leave no flag: 15 items stop short of group 0 step 2, and 119 stops short of
  // the first step of group 2.
  EXPECT_EQ(saved(SaveKeys::Achievement(0, 2), 0), 0);
  EXPECT_EQ(saved(SaveKeys::Achievement(2, 0), 0), 0);

  // The counters are unchanged, so a second pass meets the same steps and stays silent only
  // because their flags are already set.
  calls.achievements.clear();
  rules.tropyhLevelDecide();
  EXPECT_TRUE(calls.achievements.empty());
}

TEST_F(TrophyRules, TheStoredFlagDecidesNotTheInMemoryOne) {
  // 120 meets group 2 step 0, so without the stored flag this would be reported. The flag in
  // memory says 0 and is brought into line with the store.
  gd.SurvivalTime = 120;
  harness.prefs().setInt(SaveKeys::Achievement(2, 0), 1);
  gd.Achievement2[0] = 0;
  rules.tropyhLevelDecide();
  EXPECT_TRUE(calls.achievements.empty());
  EXPECT_EQ(gd.Achievement2[0], 1);
}

// The flushed store of one process, as the next process finds it.
std::map<std::string, int32_t> afterRestart(plat::MemoryPrefs& store) {
  store.simulateRestart();
  std::map<std::string, int32_t> out;
  // std::stoi throws on text that does not start with a number, so this suits only a store holding
  // integers.
  for (auto& [key, value] : store.entries()) out[key] = std::stoi(value);
  return out;
}

TEST_F(TrophyRules, NoStepIsReportedAgainAfterARestart) {
  std::map<std::string, int32_t> kept;
  {
    // The inner scope ends the first process before the second one is created; only the copied
    // store crosses over.
    plat::testing::Harness first;
    GameManager::loadPrefs();
    GameData& g = GameData::getInstance();
    g.Trophy3_Need_BossKill = 48;
    RecordingCalls reported;
    ProgressionRules(g, first.prefs(), reported).tropyhLevelDecide();
    // 48 kills meet steps 0 and 1 of group 1, numbered 5 and 6.
    EXPECT_EQ(reported.achievements, (std::vector<int32_t>{5, 6}));
    kept = afterRestart(first.prefs());
  }
  plat::testing::Harness second;
  // The copied entries must be in place before loadPrefs, so that the second process starts from
  // the flags the first one flushed.
  for (auto& [key, value] : kept) second.prefs().setInt(key, value);
  second.prefs().flush();
  GameManager::loadPrefs();
  GameData& g = GameData::getInstance();
  g.Trophy3_Need_BossKill = 50;  // the counter is not saved here; the battle keeps it
  RecordingCalls reported;
  ProgressionRules(g, second.prefs(), reported).tropyhLevelDecide();
  // 50 kills meet three steps, but 5 and 6 carry flags from the first process, which leaves 7.
  EXPECT_EQ(reported.achievements, (std::vector<int32_t>{7}));
}

}  // namespace
