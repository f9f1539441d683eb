// The daily login reward: new days as the date rules count them, the streak, the reward gate,
// and the lobby's timed check with its popup, once per device day.
#include <climits>
#include <optional>
#include <string>

#include "LobbyFixture.hpp"
#include "core/SaveKeys.hpp"
#include "core/TimeServerScript.hpp"
#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/SceneController.hpp"

namespace {

struct Date {
  int32_t y, m, d;
};

// The result a case expects: the streak day after the call, the amount paid, and the currency's
// name, which run also uses as its save key.
struct Reward {
  int32_t day, amount;
  const char* currency;
};

// The state before one dayGetItem call and its expected outcome. With newDay false nothing may
// change; with newDay true and no reward, the date is taken over but nothing is paid.
struct Case {
  const char* what;
  std::optional<Date> old = {};  // none: the first run's saved default
  Date today;
  int32_t dayBefore = 0;
  bool newDay = true;
  std::optional<Reward> reward = {};
  int32_t sum = 1, sCount = 0;
};

// Returns a reference into g, so it reads the value as it is after the payment. A name other than
// the two stones falls through to Ruby, the same fallback that run uses for its index.
int32_t& currency(GameData& g, std::string_view name) {
  if (name == "BlueStone") return g.BlueStone;
  if (name == "GreenStone") return g.GreenStone;
  return g.Ruby;
}

// Plays one case in its own process. loadPrefs fills GameData first and the case's values are laid
// over it afterwards; the other way round, loading would replace them.
void run(const Case& c) {
  plat::testing::Harness process;
  GameManager::loadPrefs();
  GameData& g = GameData::getInstance();
  plat::MemoryPrefs& store = process.prefs();
  // Without an old date the values from loadPrefs stay in place, which is how a first run is
  // played.
  if (c.old) {
    g.Old_ServerTime_yyyy = c.old->y;
    g.Old_ServerTime_mm = c.old->m;
    g.Old_ServerTime_dd = c.old->d;
  }
  g.ServerTime_yyyy = c.today.y;
  g.ServerTime_mm = c.today.m;
  g.ServerTime_dd = c.today.d;
  g.GetItemDayCount = c.dayBefore;
  g.GetItemDayCount_Sum = c.sum;
  g.SCount = c.sCount;
  // A start other than 0 makes both outcomes visible: a new day must reset it, and a day that
  // doesn't count must leave the 3.
  g.AdDayCount = 3;
  const int32_t blue = g.BlueStone, green = g.GreenStone, ruby = g.Ruby;
  const int flushes = store.flushCount();
  RecordingCalls calls;

  const auto got = ProgressionRules(g, store, calls).dayGetItem();

  if (!c.newDay) {
    EXPECT_FALSE(got) << c.what;
    EXPECT_EQ(store.flushCount(), flushes) << c.what;
    // The old date was set in memory only, so this key exists only if dayGetItem saved it.
    EXPECT_FALSE(store.hasKey(SaveKeys::Old_ServerTime_yyyy)) << c.what;
    EXPECT_EQ(g.AdDayCount, 3) << c.what;
    return;
  }
  EXPECT_EQ(store.getInt(SaveKeys::Old_ServerTime_yyyy), c.today.y) << c.what;
  EXPECT_EQ(store.getInt(SaveKeys::Old_ServerTime_mm), c.today.m) << c.what;
  EXPECT_EQ(store.getInt(SaveKeys::Old_ServerTime_dd), c.today.d) << c.what;
  EXPECT_EQ(g.Old_ServerTime_yyyy, c.today.y) << c.what;
  EXPECT_EQ(g.Old_ServerTime_mm, c.today.m) << c.what;
  EXPECT_EQ(g.Old_ServerTime_dd, c.today.d) << c.what;
  EXPECT_EQ(g.AdDayCount, 0) << c.what;
  // The fallback of -1 tells a saved 0 from a key that was never written.
  EXPECT_EQ(store.getInt(SaveKeys::AdDayCount, -1), 0) << c.what;
  EXPECT_GT(store.flushCount(), flushes) << c.what;
  // A flush alone is not enough: no write may be left pending after the last one.
  EXPECT_FALSE(store.dirty()) << c.what;
  // A refused reward still uses up the day. The date and the ad count checked above have moved on,
  // while the streak day, the sum and the currencies keep their old values.
  if (!c.reward) {
    EXPECT_FALSE(got) << c.what;
    EXPECT_EQ(g.GetItemDayCount, c.dayBefore) << c.what;
    EXPECT_EQ(g.GetItemDayCount_Sum, c.sum) << c.what;
    EXPECT_EQ((std::array{g.BlueStone, g.GreenStone, g.Ruby}), (std::array{blue, green, ruby}))
        << c.what;
    return;
  }
  // Fatal because the next lines read through got. It leaves only this call of run, so the
  // remaining cases of the table are still played.
  ASSERT_TRUE(got) << c.what;
  EXPECT_EQ(got->day, c.reward->day) << c.what;
  EXPECT_EQ(got->amount, c.reward->amount) << c.what;
  EXPECT_EQ(g.GetItemDayCount, c.reward->day) << c.what;
  EXPECT_EQ(store.getInt(SaveKeys::GetItemDayCount), c.reward->day) << c.what;
  EXPECT_EQ(g.GetItemDayCount_Sum, c.sum + 1) << c.what;
  EXPECT_EQ(store.getInt(SaveKeys::GetItemDayCount_Sum), c.sum + 1) << c.what;
  // All three currencies are compared, so a payment into the wrong one fails as well. A reward of
  // 60 GreenStone may raise only expected[1].
  std::array<int32_t, 3> expected = {blue, green, ruby};
  const std::string_view name = c.reward->currency;
  const int index = name == "BlueStone" ? 0 : name == "GreenStone" ? 1 : 2;
  expected[index] = GameData::addSaturated(expected[index], c.reward->amount);
  EXPECT_EQ((std::array{g.BlueStone, g.GreenStone, g.Ruby}), expected) << c.what;
  EXPECT_EQ(store.getInt(name), currency(g, name)) << c.what;
}

// The streak goes on when the day number rises by one within a month, and also from a 31st to any
// day of the next month, from a 30th to the 1st, and from 12/31 to any day of the next year. So
// January 31 to February 15 turns day 2 into day 3, while February 28 to March 1 falls back to day
// 1. After day 29 the count starts again at 1 even if the days follow each other.
TEST(DailyReward, NewDaysAndTheStreak) {
  const Case cases[] = {
      {.what = "first run: the publish day is the last day",
       .today = {2026, 12, 18},
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "same day", .old = Date{2026, 3, 4}, .today = {2026, 3, 4}, .newDay = false},
      {.what = "next day in a month",
       .old = Date{2026, 3, 4},
       .today = {2026, 3, 5},
       .dayBefore = 5,
       .reward = Reward{6, 80, "BlueStone"}},
      {.what = "a day left out restarts",
       .old = Date{2026, 3, 4},
       .today = {2026, 3, 6},
       .dayBefore = 5,
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "the 31st to any day of the next month",
       .old = Date{2026, 1, 31},
       .today = {2026, 2, 15},
       .dayBefore = 2,
       .reward = Reward{3, 60, "BlueStone"}},
      {.what = "the 30th to the 1st",
       .old = Date{2026, 4, 30},
       .today = {2026, 5, 1},
       .dayBefore = 3,
       .reward = Reward{4, 60, "GreenStone"}},
      {.what = "February 28 to March 1 restarts",
       .old = Date{2026, 2, 28},
       .today = {2026, 3, 1},
       .dayBefore = 3,
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "February 29 to March 1 restarts",
       .old = Date{2024, 2, 29},
       .today = {2024, 3, 1},
       .dayBefore = 3,
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "12/31 to any day of the next year",
       .old = Date{2025, 12, 31},
       .today = {2026, 1, 20},
       .dayBefore = 7,
       .reward = Reward{8, 80, "Ruby"}},
      {.what = "12/30 to 1/1 restarts",
       .old = Date{2025, 12, 30},
       .today = {2026, 1, 1},
       .dayBefore = 7,
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "12/31 two years on restarts",
       .old = Date{2024, 12, 31},
       .today = {2026, 1, 1},
       .dayBefore = 7,
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "day 28 to 29: 150 rubies",
       .old = Date{2026, 3, 4},
       .today = {2026, 3, 5},
       .dayBefore = 28,
       .reward = Reward{29, 150, "Ruby"}},
      {.what = "day 29 to a continuing day restarts at 1",
       .old = Date{2026, 3, 4},
       .today = {2026, 3, 5},
       .dayBefore = 29,
       .reward = Reward{1, 40, "GreenStone"}},
  };
  for (const Case& c : cases) run(c);
}

// The cases fit a comparison field by field, not of whole dates: a day is new once its year, month
// or day number is above the saved one. From 2026-03-10, 2026-02-05 is lower in month and day and
// is ignored, but 2026-02-20 counts because 20 is above 10. Such a day breaks the streak, and run
// checks that the earlier date is saved as the last day.
TEST(DailyReward, ClockSetBack) {
  const Case cases[] = {
      {.what = "an earlier day of the same month",
       .old = Date{2026, 3, 10},
       .today = {2026, 3, 5},
       .newDay = false},
      {.what = "an earlier month of the same year, earlier day",
       .old = Date{2026, 3, 10},
       .today = {2026, 2, 5},
       .newDay = false},
      {.what = "an earlier year but a later month is a new day",
       .old = Date{2026, 3, 10},
       .today = {2025, 5, 1},
       .dayBefore = 4,
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "an earlier month but a later day is a new day",
       .old = Date{2026, 3, 10},
       .today = {2026, 2, 20},
       .dayBefore = 4,
       .reward = Reward{1, 40, "GreenStone"}},
  };
  for (const Case& c : cases) run(c);
}

// The date has to pass before the reward gate matters. The gate is tested on both sides of its
// edge with a sum of 11: SCount 60 gives 60 / 5 = 12, above the sum, and is refused; 59 / 5 = 11
// in integer division is not above it and pays. With a sum of 10 even an SCount of 100000 doesn't
// stop the reward.
TEST(DailyReward, PublishAndRewardGates) {
  const Case cases[] = {
      {.what = "a day before the publish day",
       .old = Date{2019, 1, 1},
       .today = {2020, 5, 12},
       .newDay = false},
      {.what = "the date was never set", .today = {0, 0, 0}, .newDay = false},
      {.what = "2021-01-05 is after the publish day",
       .today = {2021, 1, 5},
       .reward = Reward{1, 40, "GreenStone"}},
      {.what = "eleven rewards and SCount div 5 of 12: the day counts, no reward",
       .old = Date{2026, 3, 4},
       .today = {2026, 3, 5},
       .dayBefore = 6,
       .sum = 11,
       .sCount = 60},
      {.what = "eleven rewards and SCount div 5 of 11: rewarded",
       .old = Date{2026, 3, 4},
       .today = {2026, 3, 5},
       .dayBefore = 6,
       .reward = Reward{7, 80, "GreenStone"},
       .sum = 11,
       .sCount = 59},
      {.what = "ten rewards are always given",
       .old = Date{2026, 3, 4},
       .today = {2026, 3, 5},
       .dayBefore = 6,
       .reward = Reward{7, 80, "GreenStone"},
       .sum = 10,
       .sCount = 100000},
  };
  for (const Case& c : cases) run(c);
}

TEST(DailyReward, TheRewardSaturatesAtTheIntegerLimit) {
  plat::testing::Harness process;
  GameManager::loadPrefs();
  GameData& g = GameData::getInstance();
  g.ServerTime_yyyy = 2026;
  g.ServerTime_mm = g.ServerTime_dd = 1;
  // 12/31 to 1/1 continues the streak, so this grant is for day 2, which pays in Ruby.
  g.GetItemDayCount = 1;
  g.Old_ServerTime_yyyy = 2025;
  g.Old_ServerTime_mm = 12;
  g.Old_ServerTime_dd = 31;
  // One below the limit, so a reward above 1 would overflow a plain int addition, which is
  // undefined behaviour in C++.
  g.Ruby = INT_MAX - 1;
  RecordingCalls calls;
  ASSERT_TRUE(ProgressionRules(g, process.prefs(), calls).dayGetItem());
  EXPECT_EQ(g.Ruby, INT_MAX);
  EXPECT_EQ(process.prefs().getInt(SaveKeys::Ruby), INT_MAX);
}

// The lobby scene: the date script, the lobby controller and its daily-item popup.
class LobbyStart : public LobbyTest {
 protected:
  // The members declared below are initialized before this body runs, so popup and amountText can
  // be used here. The popup starts hidden, so a test that later finds it active knows the lobby
  // opened it.
  LobbyStart() {
    harness.device().setNow({2026, 12, 18, 9, 30, 0});
    harness.make("TimeServer").addComponent<TimeServerScript>();
    daily.BattleConfirmBattleTxt = &amountText;
    popup.setActive(false);
  }
  // Runs no frame itself, so a test can still attach texts or change gd before the lobby's first
  // frame.
  SceneController& startLobby() {
    SceneController& lobby = harness.make("SceneController").addComponent<SceneController>();
    lobby.DayItemConfirmPop = &popup;
    return lobby;
  }

  // Declared before daily, which is added to this object: members are initialized in the order of
  // their declaration.
  plat::GameObject& popup = harness.make("DayItemConfirmPop");
  BattleConfrimPopScript& daily = popup.addComponent<BattleConfrimPopScript>();
  plat::Text& amountText = makeText(harness, "DayAmount");
};

TEST_F(LobbyStart, RefreshesAtOnceAndGrantsTheDayOneSecondLater) {
  startLobby();
  harness.frame();
  EXPECT_EQ(gd.equip_Hero[1], 7);  // the lobby refresh ran at the start
  EXPECT_EQ(gd.ServerTime_yyyy, 2026);
  EXPECT_EQ(gd.ServerTime_dd, 18);
  // 0.9 s and then 0.2 s put the two checks on either side of the one-second delay. The day-1
  // reward takes GreenStone from 20 to 60.
  harness.gameSeconds(0.9f);
  EXPECT_EQ(gd.GreenStone, 20);
  EXPECT_FALSE(popup.activeSelf());
  harness.gameSeconds(0.2f);
  EXPECT_EQ(gd.GreenStone, 60);
  EXPECT_TRUE(popup.activeSelf());
  EXPECT_EQ(amountText.text, "x40");
}

TEST_F(LobbyStart, ASecondLobbyStartInOneProcessGrantsNothing) {
  plat::GameObject* first = &startLobby().gameObject();
  harness.gameSeconds(1.5f);
  ASSERT_EQ(gd.GreenStone, 60);
  // Only the controller's object goes. GameData and the store live on, as they do when a player
  // comes back to the lobby within one process.
  harness.world().destroyImmediate(*first);
  popup.setActive(false);
  // A second pass of the new-day branch would reset this to 0.
  gd.AdDayCount = 2;  // ads taken since

  startLobby();
  harness.gameSeconds(1.5f);
  EXPECT_EQ(gd.GreenStone, 60);
  EXPECT_EQ(gd.GetItemDayCount, 1);
  EXPECT_EQ(gd.AdDayCount, 2);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(amountText.text, "x40");  // from the first start
}

TEST_F(LobbyStart, ARefusedRewardShowsNoPopup) {
  // 100 / 5 = 20 is above the sum of 11, so the reward gate refuses.
  gd.GetItemDayCount_Sum = 11;
  gd.SCount = 100;
  startLobby();
  harness.gameSeconds(1.5f);
  EXPECT_EQ(gd.AdDayCount, 0);
  EXPECT_EQ(gd.Old_ServerTime_dd, 18);
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_TRUE(amountText.text.empty());
}

// Each value shows one ordering. The attack total contains the trophy bonus only if trophies are
// worked out first: 24 % of 120 is 28.8, cut to 28. Castle_Hp starts at a wrong 1, so 10500, which
// is 10000 plus 5 %, has to come from the refresh, and the text shows it only if it is written
// again after the castle step.
TEST_F(LobbyStart, TheRefreshRunsTrophiesFirstAndCastleValuesLast) {
  SceneController& lobby = startLobby();
  plat::Text& hp = makeText(harness, "HpTxt");
  plat::Text& stage = makeText(harness, "StageTxt");
  lobby.HpTxt = &hp;
  lobby.StageTxt = &stage;
  gd.SurvivalTime = 360;               // attack trophy level 5: 24 %
  gd.Trophy1_Need_PerfectClear = 100;  // castle trophy level 1: 5 %
  gd.Castle_Hp = 1;
  lobby.DataUpdate();
  EXPECT_EQ(gd.TotalHeroAtk[0], 120 + 28);  // totals came after the trophies
  EXPECT_EQ(stage.text, "1-1");             // the texts ran
  EXPECT_FLOAT_EQ(gd.Castle_Hp, 10500.0f);  // castle values came last and rewrote the text
  EXPECT_EQ(hp.text, "HP 10500");
}

TEST_F(LobbyStart, AchievementsReachedInTheLobbyReachTheGameServices) {
  // Signing in comes before the lobby update, with two frames in between for it to finish.
  harness.services().authenticate(nullptr);
  harness.frames(2);
  SceneController& lobby = startLobby();
  gd.Trophy3_Need_BossKill = 48;  // boss steps 0 and 1
  lobby.DataUpdate();
  harness.frames(2);
  EXPECT_EQ(harness.services().achievements.size(), 2u);
  // The saved mark of boss step 1 is read only after this second update, which follows the frames
  // in which the achievements arrived.
  lobby.DataUpdate();
  EXPECT_EQ(harness.prefs().getInt(SaveKeys::Achievement(1, 1)), 1);
}

}  // namespace
