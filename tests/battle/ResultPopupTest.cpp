// The result popup's settlement: payouts, levels and counters per finish code, checked as a
// restarted game reads them back from the store; the continue; one settlement per battle; the
// buttons and the two automatic moves; and the weapon drop's table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleFinishPopScript.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using B = BattleFinishPopScript;

GameData& gd() { return GameData::getInstance(); }

// A popup with the texts the checks read, in the current harness's scene.
B& makePopup(plat::testing::Harness& h) {
  plat::GameObject& o = h.make("BattleFinishPop");
  B& p = o.addComponent<B>();
  const auto text = [&](const char* name) { return &h.make(name, &o).addComponent<plat::Text>(); };
  p.BattleFinishStageTxt = text("Stage");
  p.BattleFinishTipTxt = text("Tip");
  p.BattleFinishItemTxt1 = text("Item1");
  p.BattleFinishItemTxt3 = text("Item3");
  p.BattleFinishBonusCoinTxt = text("Bonus");
  p.WeaponGetTxt0 = text("Copies0");
  return p;
}

// The player's state before the battle, saved and flushed as a real store would hold it.
struct Start {
  int mode = 0, level = 1, passed = 1, boss = 1, bossPassed = 1, kills = 0, survived = 0;
};
void beginFrom(plat::testing::Harness& h, const Start& s) {
  GameManager::getInstance();  // the game's start: every saved value loaded
  GameData& g = gd();
  g.currentLevel = s.level;
  g.passedLevel = s.passed;
  g.Boss_currentLevel = s.boss;
  g.Boss_passedLevel = s.bossPassed;
  plat::Prefs& store = h.prefs();
  store.setInt(SaveKeys::currentLevel, s.level);
  store.setInt(SaveKeys::passedLevel, s.passed);
  store.setInt(SaveKeys::Boss_currentLevel, s.boss);
  store.setInt(SaveKeys::Boss_passedLevel, s.bossPassed);
  store.flush();
  // What the battle and the lobby refresh leave behind.
  g.BattleMode = s.mode;
  g.EnemyStageKilled = s.kills;
  g.SurvivalTime_Try = s.survived;
  g.GoldPlus = 100;
  g.Castle_MaxHp = g.Castle_Hp = 1000;
}

// What a killed and restarted game loads: only what was flushed. The loader reads every saved
// value with its fixed default, so loading into the running player data gives the same values.
GameData& restarted(plat::testing::Harness& h) {
  h.prefs().simulateRestart();
  GameManager::loadPrefs();
  return gd();
}

struct Payout {
  const char* name;
  Start start;
  void (B::*fill)();
  int coin, stone, ruby, level, passed, boss;
  const char* item3;  // the Ruby column: amount paid, the continue price, or empty
  int wins, losses;
};

TEST(ResultPopupPayouts, EachFinishCodePaysAndAdvancesWhatARestartReadsBack) {
  // Fresh-store currencies: 500 coins, 20 stones of each colour, 80 Ruby.
  const Payout cases[] = {
      {"stage 1 win: 12 kills + 3 perfect", {.kills = 12}, &B::WinTxtUpdate,
       15, 1, 0, 2, 2, 1, "", 1, 0},
      {"stage 10 first clear", {.level = 10, .passed = 10}, &B::BossWinTxtUpdate,
       201, 10, 10, 11, 11, 1, "10", 1, 0},
      {"stage 660 first clear", {.level = 660, .passed = 660}, &B::BossWinTxtUpdate,
       200 * 8 + 8, 16, 42, 651, 660, 1, "42", 1, 0},
      {"stage 25 loss", {.level = 25, .passed = 25, .kills = 30}, &B::FailTxtUpdate,
       0, 0, 0, 21, 25, 1, "10", 0, 1},
      {"stage 500 loss", {.level = 500, .passed = 500}, &B::FailTxtUpdate,
       0, 0, 0, 491, 500, 1, "100", 0, 1},
      {"stage 660 loss", {.level = 660, .passed = 660}, &B::FailTxtUpdate,
       0, 0, 0, 651, 660, 1, "500", 0, 1},
      {"stage 1 loss", {}, &B::FailTxtUpdate, 0, 0, 0, 1, 1, 1, "10", 0, 1},
      {"boss 1 win", {.mode = 1, .kills = 5}, &B::BossModeWinTxtUpdate,
       10, 10, 10, 1, 1, 2, "10", 0, 0},
      {"boss 60 win: no new level, no Ruby", {.mode = 1, .boss = 60, .bossPassed = 60},
       &B::BossModeWinTxtUpdate, 600, 15, 0, 1, 1, 60, "", 0, 0},
      {"boss 11 loss", {.mode = 1, .boss = 11, .bossPassed = 11}, &B::BossModeFailTxtUpdate,
       0, 0, 0, 1, 1, 11, "20", 0, 0},
      {"survival 179 s", {.mode = 2, .survived = 179}, &B::SurvivalModeFailTxtUpdate,
       0, 0, 0, 1, 1, 1, "", 0, 0},
  };
  for (const Payout& c : cases) {
    SCOPED_TRACE(c.name);
    plat::testing::Harness h;  // its own process and store
    beginFrom(h, c.start);
    B& p = makePopup(h);
    (p.*c.fill)();
    EXPECT_EQ(p.BattleFinishItemTxt3->text, c.item3);
    EXPECT_TRUE(gd().TimeStopflag);
    const int shownCoin = gd().Coin, shownLevel = gd().currentLevel;
    GameData& r = restarted(h);
    EXPECT_EQ(r.Coin, 500 + c.coin);
    EXPECT_EQ(r.BlueStone, 20 + c.stone);
    EXPECT_EQ(r.GreenStone, 20 + c.stone);
    EXPECT_EQ(r.Ruby, 80 + c.ruby);
    EXPECT_EQ(r.currentLevel, c.level);
    EXPECT_EQ(r.passedLevel, c.passed);
    EXPECT_EQ(r.Boss_currentLevel, c.boss);
    EXPECT_EQ(r.SCount, c.wins);
    EXPECT_EQ(r.FCount, c.losses);
    // What the battle ended with is what was kept.
    EXPECT_EQ(shownCoin, r.Coin);
    EXPECT_EQ(shownLevel, r.currentLevel);
  }
}

TEST(ResultPopupPayouts, SurvivalDropsFromThreeMinutesAndKeepsTheBestTime) {
  struct Case {
    int time, items, copies;
  };
  for (const Case c : {Case{179, 0, 0}, Case{180, 4, 9}, Case{500, 4, 20}}) {
    SCOPED_TRACE(c.time);
    plat::testing::Harness h;
    beginFrom(h, {.mode = 2, .survived = c.time});
    B& p = makePopup(h);
    const int before = gd().heroWeaponCount(0)[0];
    p.SurvivalModeFailTxtUpdate();
    EXPECT_EQ(p.GetWeaponCount, c.items);  // four heroes are open on a fresh store
    GameData& r = restarted(h);
    EXPECT_EQ(r.SurvivalTime, c.time);
    EXPECT_EQ(r.heroWeaponCount(0)[0], before + c.copies);
    EXPECT_EQ(r.Coin, 500);  // survival pays no currency
  }
}

class ResultPopup : public ::testing::Test {
 protected:
  ResultPopup() : pop(makePopup(h)) {
    beginFrom(h, {});
    h.frame();
  }
  plat::GameObject& button(const char* name) { return h.make(name); }

  plat::testing::Harness h;
  B& pop;
};

TEST_F(ResultPopup, LastLevelClearReturnsToTheLastChapterAndSettlesOnce) {
  gd().currentLevel = gd().passedLevel = 660;
  pop.BossWinTxtUpdate();
  EXPECT_EQ(gd().clearFlag, 1);
  EXPECT_EQ(pop.BattleFinishStageTxt->text, "BattleConfirmStage 66-1");
  EXPECT_EQ(restarted(h).clearFlag, 1);

  // A late second fill for the same battle settles nothing.
  const int ruby = gd().Ruby;
  pop.BossWinTxtUpdate();
  pop.WinTxtUpdate();
  EXPECT_EQ(gd().Ruby, ruby);
  EXPECT_EQ(gd().SCount, 1);
  EXPECT_EQ(gd().currentLevel, 651);
}

TEST_F(ResultPopup, TenthStageFirstClearNamesTheNextChapter) {
  gd().currentLevel = gd().passedLevel = 10;
  pop.BossWinTxtUpdate();
  EXPECT_EQ(pop.BattleFinishStageTxt->text, "BattleConfirmStage 2-1");
}

TEST_F(ResultPopup, PaidContinueChargesTheLostLevelAndKeepsItAcrossARestart) {
  gd().currentLevel = gd().passedLevel = 25;
  gd().Ruby = 10;
  pop.FailTxtUpdate();
  EXPECT_EQ(pop.BattleFinishItemTxt3->text, "10");
  pop.OnClick(&button("btnTry"));
  EXPECT_EQ(gd().Ruby, 0);
  EXPECT_EQ(gd().currentLevel, 25);
  EXPECT_FALSE(gd().TimeStopflag);
  EXPECT_FALSE(pop.gameObject().activeSelf());
  GameData& r = restarted(h);
  EXPECT_EQ(r.Ruby, 0);
  EXPECT_EQ(r.currentLevel, 25);
  EXPECT_EQ(r.FCount, 1);
}

TEST_F(ResultPopup, ContinueOnATenthLevelChargesItsOwnPriceAndRefusesAShortPurse) {
  gd().currentLevel = gd().passedLevel = 500;
  gd().Ruby = 99;
  pop.FailTxtUpdate();
  EXPECT_EQ(pop.NeedRuby(), 100);
  pop.OnClick(&button("btnTry"));  // too few: nothing changes, the popup stays
  EXPECT_EQ(gd().Ruby, 99);
  EXPECT_EQ(gd().currentLevel, 491);
  EXPECT_TRUE(pop.gameObject().activeSelf());
  EXPECT_EQ(restarted(h).currentLevel, 491);
}

TEST_F(ResultPopup, ImplausibleScoresAreNotReported) {
  gd().PlayTime = 1;
  gd().passedLevel = 400;
  gd().SurvivalTime = 60;
  EXPECT_TRUE(B::plausibleScore());
  gd().SurvivalTime = 61;
  EXPECT_FALSE(B::plausibleScore());
  gd().SurvivalTime = 0;
  gd().passedLevel = 661;
  EXPECT_FALSE(B::plausibleScore());
  gd().passedLevel = 660;
  gd().Boss_passedLevel = 61;
  EXPECT_FALSE(B::plausibleScore());

  // A first clear above the ranking stage with believable progress is reported.
  gd().Boss_passedLevel = 1;
  gd().currentLevel = gd().passedLevel = 400;
  gd().PlayTime = 100;
  h.services().authenticate(nullptr);
  h.frames(2);
  pop.BossWinTxtUpdate();
  h.frames(2);
  ASSERT_EQ(h.services().reportedScores.size(), 1u);
  EXPECT_EQ(h.services().reportedScores[0].second, (401 + 1) * 1000);
}

// The rule against real progress: a player who wins the stages one battle after another (each
// battle adds its minutes, at least one, to the battle time) up to the ranking stage, never
// trying the boss mode, and then survives 2:48 sends the survival best with the stage score;
// the same progress saved without the battle time behind it is held back.
TEST_F(ResultPopup, AScoreFromPlayedProgressIsReportedAndAMadeOneIsNot) {
  h.services().authenticate(nullptr);
  h.frames(2);
  GameData& g = gd();
  g.currentLevel = g.passedLevel = 1;
  g.PlayTime = 0;
  while (g.passedLevel < g.RankPossibleStage) {
    g.BattleMode = 0;
    pop.gameObject().setActive(false);  // the next battle's popup
    pop.gameObject().setActive(true);
    if (g.currentLevel % 10 == 0)
      pop.BossWinTxtUpdate();
    else
      pop.WinTxtUpdate();
    g.PlayTime += 1;  // a battle under two minutes
  }
  h.frames(2);
  ASSERT_EQ(g.passedLevel, g.RankPossibleStage);
  ASSERT_EQ(g.Boss_passedLevel, 1);
  ASSERT_EQ(h.services().reportedScores.size(), 1u) << "the first clear of the ranking stage";
  g.BattleMode = 2;
  g.SurvivalTime_Try = 168;
  pop.gameObject().setActive(false);
  pop.gameObject().setActive(true);
  pop.SurvivalModeFailTxtUpdate();
  h.frames(2);
  ASSERT_EQ(h.services().reportedScores.size(), 2u);
  EXPECT_EQ(h.services().reportedScores.back().second, (301 + 1) * 1000 + 168);

  // A survival of ten hours in a save of a few battle minutes: not sent.
  g.BattleMode = 0;
  g.PlayTime = 5;
  g.SurvivalTime = 36000;
  EXPECT_FALSE(B::plausibleScore());
  g.BattleMode = 2;  // unless it is the survival just played
  g.SurvivalTime_Try = 36000;
  EXPECT_TRUE(B::plausibleScore());
}

TEST_F(ResultPopup, CoinFactorAndContinuePrices) {
  struct Case {
    int mode, level, boss, passed, coin, price;
  };
  const Case cases[] = {
      {0, 50, 1, 1, 1, 10},    {0, 51, 1, 1, 2, 10},   {0, 350, 1, 1, 7, 25},
      {0, 351, 1, 1, 8, 25},   {0, 480, 1, 1, 8, 30},  {0, 490, 1, 1, 8, 100},
      {0, 660, 1, 1, 8, 500},  {1, 1, 1, 1, 10, 10},   {1, 1, 10, 1, 100, 10},
      {1, 1, 11, 1, 110, 20},  {1, 1, 60, 1, 600, 60}, {2, 1, 1, 201, 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.level) + " " +
                 std::to_string(c.boss));
    gd().BattleMode = c.mode;
    gd().currentLevel = pop.old_currentLevel = c.level;
    gd().Boss_currentLevel = c.boss;
    gd().passedLevel = c.passed;
    EXPECT_EQ(pop.GetCoinFuction(), c.coin);
    EXPECT_EQ(pop.NeedRuby(), c.price);
  }
}

TEST_F(ResultPopup, BonusButtonPaysTheRewardAgainOnceAndHidesItself) {
  plat::GameObject& bonus = button("btnADRuby");
  pop.btnAdRubyObject = &bonus;
  gd().currentLevel = gd().passedLevel = 10;
  pop.BossWinTxtUpdate();
  const int coin = gd().Coin, blue = gd().BlueStone, ruby = gd().Ruby;
  EXPECT_TRUE(bonus.activeSelf());
  pop.OnClick(&bonus);
  EXPECT_FALSE(bonus.activeSelf());
  // Level 10 again, with the coin factor of the advanced level 11 (still 1).
  EXPECT_EQ(gd().Coin, coin + 201);
  EXPECT_EQ(gd().BlueStone, blue + 10);
  EXPECT_EQ(gd().Ruby, ruby + 10);
  EXPECT_EQ(restarted(h).Coin, coin + 201);
}

TEST_F(ResultPopup, ButtonsByNameAndTheMovesTheyRefuseDuringAnAutomaticMove) {
  gd().TimeStopflag = true;
  pop.OnClick(&button("btnSomethingElse"));
  pop.OnClick(nullptr);
  EXPECT_TRUE(gd().TimeStopflag) << "an unknown button does nothing";

  gd().Auto_NextFlag = true;
  gd().isPause = true;
  pop.OnClick(&button("btnHome"));
  pop.OnClick(&button("btnNext"));
  EXPECT_FALSE(gd().TimeStopflag);
  EXPECT_TRUE(gd().isPause) << "home and next wait for the automatic move";
  EXPECT_TRUE(pop.gameObject().activeSelf());

  // Resume writes the clamped battle speed back and runs at it.
  gd().BattelSpeedNo = 0;
  gd().BattelSpeed[0] = 0.5f;
  pop.OnClick(&button("btnResume"));
  EXPECT_FLOAT_EQ(gd().BattelSpeed[0], 1.0f);
  EXPECT_FLOAT_EQ(h.time().timeScale, 1.0f);
  EXPECT_FALSE(gd().isPause);
  EXPECT_FALSE(pop.gameObject().activeSelf());
}

TEST_F(ResultPopup, AutomaticWinCountsDownInGameTimeAndMovesOn) {
  gd().AutoBattleflag = 1;
  const double t0 = h.time().time;
  pop.WinTxtUpdate();
  EXPECT_TRUE(pop.isRoutineRunning("AutoExit"));
  std::vector<std::string> shown;
  h.until([&] {
    const std::string& t = pop.BattleFinishTipTxt->text;
    if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    return !pop.gameObject().activeSelf();
  }, 600);
  ASSERT_GE(shown.size(), 4u);
  const auto last = [](const std::string& s) { return s.substr(s.size() - 1); };
  EXPECT_EQ(last(shown[shown.size() - 4]) + last(shown[shown.size() - 3]) +
                last(shown[shown.size() - 2]) + last(shown.back()),
            "3210");
  EXPECT_TRUE(gd().Auto_NextFlag);
  EXPECT_NEAR(h.time().time - t0, 4, 0.05);
}

TEST_F(ResultPopup, AutomaticLossCountsFiveRealSecondsFromTheEnd) {
  gd().AutoBattleflag = 1;
  gd().currentLevel = gd().passedLevel = 25;
  gd().BattleFinishFlag = 2;
  gd().lastDateTime = h.device().now();
  const double r0 = h.time().realtimeSinceStartup;
  pop.FailTxtUpdate();
  std::string seen;
  plat::LocalDateTime clock = gd().lastDateTime;
  double nextSecond = h.time().realtimeSinceStartup + 1;
  while (pop.gameObject().activeSelf() && seen.size() < 10) {
    h.frame();
    if (h.time().realtimeSinceStartup >= nextSecond) {  // the device clock ticks on
      nextSecond += 1;
      clock.second += 1;
      h.device().setNow(clock);
    }
    const std::string& t = pop.BattleFinishTipTxt->text;
    if (!t.empty() && (seen.empty() || seen.back() != t.back())) seen += t.back();
  }
  EXPECT_EQ(seen, "543210");  // the 0 is the last frame before the move
  EXPECT_EQ(gd().BattleFinishFlag, -1);
  EXPECT_TRUE(gd().Auto_NextFlag);
  EXPECT_NEAR(h.time().realtimeSinceStartup - r0, 5, 0.05);
}

// ---- weapon drops ----

TEST_F(ResultPopup, DropCountFollowsTheWeaponBonus) {
  gd().UnitOpen.fill(1);
  struct Case {
    int plus, lo, hi;
  };
  for (const Case c : {Case{100, 1, 1}, Case{250, 2, 3}, Case{0, 1, 1}, Case{-50, 1, 1},
                       Case{600, 5, 5}}) {
    gd().WeaponPlus = c.plus;
    for (int i = 0; i < 8; ++i) {
      pop.WeaponRandomGetFunction(5);
      EXPECT_GE(pop.GetWeaponCount, c.lo) << c.plus;
      EXPECT_LE(pop.GetWeaponCount, c.hi) << c.plus;
    }
  }
  EXPECT_EQ(pop.WeaponGetTxt0->text, "x5");
}

TEST_F(ResultPopup, AStageWinDropsOneItemPerOpenHeroUpToTheBonus) {
  gd().UnitOpen = {1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  gd().WeaponPlus = 300;
  pop.WinTxtUpdate();
  ASSERT_EQ(pop.GetWeaponCount, 3);
  int given = 0;
  for (int h : {0, 7, 8, 9}) given += gd().heroWeaponCount(h)[0] / 5;
  EXPECT_EQ(given, 3) << "three of the four open heroes get 5 copies of tier 0";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(pop.Random_GetWeaponClass[size_t(i)], 0);
  EXPECT_EQ(pop.WeaponGetTxt0->text, "x5");
}

// The items found stand in one row centred under their centred caption, however many there are.
TEST_F(ResultPopup, TheItemsRowIsCentredUnderItsCaption) {
  plat::GameObject& o = pop.gameObject();
  plat::Ref<plat::GameObject>* slots[] = {&pop.WeaponItem0, &pop.WeaponItem1, &pop.WeaponItem2,
                                          &pop.WeaponItem3, &pop.WeaponItem4};
  for (int i = 0; i < 5; ++i) {
    plat::GameObject& s = h.make("WeaponItem" + std::to_string(i), &o);
    s.addComponent<plat::RectTransform>().anchoredPosition = {-300.0f + 150.0f * float(i), -75};
    s.setActive(false);
    *slots[i] = &s;
  }
  auto xs = [&](int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i)
      out.push_back(slots[i]->get()->getComponent<plat::RectTransform>()->anchoredPosition.x);
    return out;
  };
  gd().UnitOpen = {1, 0, 0, 0, 0, 0, 0, 1, 1, 1};
  gd().WeaponPlus = 300;
  pop.WinTxtUpdate();
  ASSERT_EQ(pop.GetWeaponCount, 3);
  EXPECT_EQ(xs(3), (std::vector<float>{-150, 0, 150}));
  EXPECT_TRUE(slots[2]->get()->activeSelf());
  EXPECT_FALSE(slots[3]->get()->activeSelf());
}

TEST_F(ResultPopup, DropsRaiseTheHighestTierAndNeverGiveTierNine) {
  gd().UnitOpen = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  gd().WeaponPlus = 100;
  auto& lv = gd().heroWeaponLv(0);
  auto& n = gd().heroWeaponCount(0);
  lv[4] = 10;  // tier 4 at the top: tier 5 opens
  pop.WeaponRandomGetFunction(5);
  EXPECT_EQ(lv[5], 1);
  EXPECT_EQ(n[4], 0);
  EXPECT_EQ(pop.Random_GetWeaponClass[0], 5);
  lv[8] = 10;  // tier 8 at the top: one copy, tier 9 stays closed
  pop.WeaponRandomGetFunction(5);
  EXPECT_EQ(n[8], 1);
  EXPECT_EQ(lv[9], 0);
  lv[9] = 3;
  pop.WeaponRandomGetFunction(5);
  EXPECT_EQ(n[9], 5);
  EXPECT_EQ(restarted(h).heroWeaponLv(0)[5], 0) << "the fill flushes, not the drop";
}

TEST_F(ResultPopup, BossModeGivesTheRingOfItsLevelAndStageWinsTheTierNineGift) {
  gd().BattleMode = 1;
  struct Case {
    int boss, ring;
  };
  for (const Case c : {Case{23, 2}, Case{10, 9}, Case{11, 0}}) {
    SCOPED_TRACE(c.boss);
    gd().OldBoss_currentLevel = c.boss;
    gd().Hero_RingLv[size_t(c.ring)] = 0;
    gd().Hero_RingCount[size_t(c.ring)] = 0;
    const int copies = pop.SameWeaponRandomGetFunction();
    EXPECT_EQ(copies, gd().RingGet[size_t((c.boss - 1) / 10)]);
    pop.WeaponRandomGetFunction(copies);
    EXPECT_EQ(gd().Hero_RingLv[size_t(c.ring)], 1);  // newly owned: no copies
    EXPECT_EQ(gd().Hero_RingCount[size_t(c.ring)], 0);
    pop.WeaponRandomGetFunction(copies);
    EXPECT_EQ(gd().Hero_RingCount[size_t(c.ring)], copies);
    EXPECT_EQ(pop.GetWeaponCount, 1);
    EXPECT_EQ(pop.Random_GetWeaponNo[0], 10);
  }
  EXPECT_EQ(gd().RingGet[2], 8);

  gd().BattleMode = 0;
  EXPECT_EQ(pop.SameWeaponRandomGetFunction(), 5);
  gd().Trophy3_Need_BossKill = gd().Trophy3_Need[0];
  pop.WeaponRandomGetFunction(5);
  EXPECT_EQ(gd().heroWeaponLv(0)[9], 1);
  EXPECT_EQ(pop.GetWeaponCount, 1);
  EXPECT_EQ(pop.WeaponGetTxt0->text, "x1");
  pop.WeaponRandomGetFunction(5);
  EXPECT_EQ(gd().heroWeaponLv(1)[9], 1);
  pop.WeaponRandomGetFunction(5);  // both gifts of the first milestone given: a normal drop
  EXPECT_EQ(pop.WeaponGetTxt0->text, "x5");
  EXPECT_EQ(gd().heroWeaponLv(2)[9], 0);
  gd().BattleMode = 2;  // never in survival
  gd().Trophy3_Need_BossKill = gd().Trophy3_Need[1];
  pop.WeaponRandomGetFunction(9);
  EXPECT_EQ(gd().heroWeaponLv(2)[9], 0);

  // All 440 table keys are written.
  int keys = 0;
  for (const auto& e : h.prefs().entries())
    if (e.first.find("Weapon") != std::string::npos || e.first.find("Hero_Ring") == 0) ++keys;
  EXPECT_EQ(keys, 440);
}

}  // namespace
