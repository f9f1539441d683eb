// The result popup's settlement: payouts, levels and counters per finish code, checked in the
// store, also after a restart that drops what was not flushed; the continue; one settlement
// per battle; and the weapon drop's table.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/BattleFinishPopScript.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Text.hpp"

namespace {

class ResultPopup : public ::testing::Test {
 protected:
  ResultPopup() {
    GameManager::loadPrefs();
    plat::GameObject& o = h.make("BattleFinishPop");
    pop = &o.addComponent<BattleFinishPopScript>();
    h.frame();
    pop->BattleFinishStageTxt = &h.make("Stage", &o).addComponent<plat::Text>();
    pop->BattleFinishItemTxt3 = &h.make("Item3", &o).addComponent<plat::Text>();
    pop->BattleFinishBonusCoinTxt = &h.make("Bonus", &o).addComponent<plat::Text>();
    pop->WeaponGetTxt0 = &h.make("Copies0", &o).addComponent<plat::Text>();
    gd().GoldPlus = 100;
    gd().Castle_MaxHp = 1000;
    gd().Castle_Hp = 1000;
  }
  static GameData& gd() { return GameData::getInstance(); }
  int saved(std::string_view key) { return h.prefs().getInt(key, -12345); }
  // What a restart finds in the store.
  int afterRestart(std::string_view key) {
    h.prefs().simulateRestart();
    return saved(key);
  }

  plat::testing::Harness h;
  BattleFinishPopScript* pop = nullptr;
};

struct Payout {
  const char* name;
  int mode, level, passed, boss, kills, surviveTime;
  std::function<void(BattleFinishPopScript&)> fill;
  int coin, stone, ruby, nextLevel, nextBoss;
  const char* item3;  // the Ruby column: amount paid or the continue price
};

TEST_F(ResultPopup, PayoutsPerFinishCodeAreSavedAndFlushed) {
  using B = BattleFinishPopScript;
  const Payout cases[] = {
      {"stage 1 win", 0, 1, 1, 1, 12, 0, &B::WinTxtUpdate, 15, 1, 0, 2, 1, ""},
      {"stage 10 first clear", 0, 10, 10, 1, 0, 0, &B::BossWinTxtUpdate, 200 + 1, 10, 10, 11, 1,
       "10"},
      {"stage 660 first clear", 0, 660, 660, 1, 0, 0, &B::BossWinTxtUpdate, 200 * 8 + 8, 16, 42,
       651, 1, "42"},
      {"stage 25 loss", 0, 25, 25, 1, 30, 0, &B::FailTxtUpdate, 0, 0, 0, 21, 1, "10"},
      {"stage 500 loss", 0, 500, 500, 1, 0, 0, &B::FailTxtUpdate, 0, 0, 0, 491, 1, "100"},
      {"stage 660 loss", 0, 660, 660, 1, 0, 0, &B::FailTxtUpdate, 0, 0, 0, 651, 1, "500"},
      {"stage 1 loss", 0, 1, 1, 1, 0, 0, &B::FailTxtUpdate, 0, 0, 0, 1, 1, "10"},
      {"boss 1 win", 1, 1, 1, 1, 5, 0, &B::BossModeWinTxtUpdate, 10, 10, 10, 1, 2, "10"},
      {"boss 60 win", 1, 1, 1, 60, 0, 0, &B::BossModeWinTxtUpdate, 600, 15, 0, 1, 60, ""},
      {"boss 11 loss", 1, 1, 1, 11, 0, 0, &B::BossModeFailTxtUpdate, 0, 0, 0, 1, 11, "20"},
      {"survival 179 s", 2, 1, 1, 1, 0, 179, &B::SurvivalModeFailTxtUpdate, 0, 0, 0, 1, 1, ""},
  };
  for (const Payout& c : cases) {
    SCOPED_TRACE(c.name);
    plat::testing::Harness fresh;  // its own process and store
    GameManager::loadPrefs();
    GameData& g = GameData::getInstance();
    plat::GameObject& o = fresh.make("Popup");
    auto& p = o.addComponent<BattleFinishPopScript>();
    p.BattleFinishItemTxt3 = &fresh.make("Item3", &o).addComponent<plat::Text>();
    g.GoldPlus = 100;
    g.Castle_MaxHp = g.Castle_Hp = 1000;
    g.BattleMode = c.mode;
    g.currentLevel = c.level;
    g.passedLevel = c.passed;
    g.Boss_currentLevel = g.Boss_passedLevel = c.boss;
    g.EnemyStageKilled = c.kills;
    g.SurvivalTime_Try = c.surviveTime;
    const int coin = g.Coin, blue = g.BlueStone, green = g.GreenStone, ruby = g.Ruby;
    c.fill(p);
    EXPECT_EQ(p.BattleFinishItemTxt3->text, c.item3);
    fresh.prefs().simulateRestart();
    const auto stored = [&](std::string_view k) { return fresh.prefs().getInt(k, -1); };
    EXPECT_EQ(stored(SaveKeys::Coin), coin + c.coin);
    EXPECT_EQ(stored(SaveKeys::BlueStone), blue + c.stone);
    EXPECT_EQ(stored(SaveKeys::GreenStone), green + c.stone);
    EXPECT_EQ(stored(SaveKeys::Ruby), ruby + c.ruby);
    EXPECT_EQ(stored(SaveKeys::currentLevel), c.nextLevel);
    EXPECT_EQ(stored(SaveKeys::Boss_currentLevel), c.nextBoss);
    EXPECT_EQ(g.Coin, coin + c.coin);
    EXPECT_EQ(g.currentLevel, c.nextLevel);
    EXPECT_TRUE(g.TimeStopflag);
  }
}

TEST_F(ResultPopup, LastLevelClearReturnsToTheLastChapterAndCountsOnce) {
  gd().currentLevel = gd().passedLevel = 660;
  pop->BossWinTxtUpdate();
  EXPECT_EQ(gd().clearFlag, 1);
  EXPECT_EQ(pop->BattleFinishStageTxt->text, "BattleConfirmStage66-1");
  EXPECT_EQ(afterRestart(SaveKeys::clearFlag), 1);
  EXPECT_EQ(saved(SaveKeys::SCount), 1);

  // A late second fill for the same battle settles nothing.
  const int ruby = gd().Ruby;
  pop->BossWinTxtUpdate();
  pop->WinTxtUpdate();
  EXPECT_EQ(gd().Ruby, ruby);
  EXPECT_EQ(gd().SCount, 1);
  EXPECT_EQ(gd().currentLevel, 651);
}

TEST_F(ResultPopup, TenthStageFirstClearNamesTheNextChapter) {
  gd().currentLevel = gd().passedLevel = 10;
  pop->BossWinTxtUpdate();
  EXPECT_EQ(pop->BattleFinishStageTxt->text, "BattleConfirmStage2-1");
}

TEST_F(ResultPopup, PaidContinueChargesTheLostLevelAndSavesItAtOnce) {
  gd().currentLevel = gd().passedLevel = 25;
  gd().Ruby = 10;
  pop->FailTxtUpdate();
  EXPECT_EQ(pop->BattleFinishItemTxt3->text, "10");
  plat::GameObject& btn = h.make("btnTry");
  pop->OnClick(&btn);
  EXPECT_EQ(gd().Ruby, 0);
  EXPECT_EQ(gd().currentLevel, 25);
  EXPECT_EQ(afterRestart(SaveKeys::Ruby), 0);
  EXPECT_EQ(saved(SaveKeys::currentLevel), 25);
  EXPECT_EQ(saved(SaveKeys::FCount), 1);
}

TEST_F(ResultPopup, ContinueOnATenthLevelChargesItsOwnPriceNotTheResetLevels) {
  gd().currentLevel = gd().passedLevel = 500;
  gd().Ruby = 99;
  pop->FailTxtUpdate();
  EXPECT_EQ(pop->NeedRuby(), 100);
  plat::GameObject& btn = h.make("btnTry");
  pop->OnClick(&btn);  // too few: nothing changes
  EXPECT_EQ(gd().Ruby, 99);
  EXPECT_EQ(gd().currentLevel, 491);
  EXPECT_EQ(afterRestart(SaveKeys::currentLevel), 491);
}

TEST_F(ResultPopup, SurvivalDropsFromThreeMinutesAndKeepsTheBestTime) {
  struct Case { int time, items, copies; };
  for (const Case c : {Case{180, 4, 9}, Case{500, 4, 20}}) {
    plat::testing::Harness fresh;
    GameManager::loadPrefs();
    GameData& g = GameData::getInstance();
    auto& p = fresh.make("Popup").addComponent<BattleFinishPopScript>();
    g.BattleMode = 2;
    g.SurvivalTime_Try = c.time;
    const int before = g.heroWeaponCount(0)[0];
    p.SurvivalModeFailTxtUpdate();
    EXPECT_EQ(p.GetWeaponCount, c.items) << c.time;  // four heroes are open
    EXPECT_EQ(g.heroWeaponCount(0)[0], before + c.copies) << c.time;
    fresh.prefs().simulateRestart();
    EXPECT_EQ(fresh.prefs().getInt(SaveKeys::SurvivalTime, -1), c.time);
    EXPECT_EQ(fresh.prefs().getInt(SaveKeys::HeroWeaponCount(0, 0), -1), before + c.copies);
    EXPECT_EQ(g.Coin, fresh.prefs().getInt(SaveKeys::Coin, g.Coin));
  }
}

TEST_F(ResultPopup, ImplausibleScoresAreNotReported) {
  gd().PlayTime = 1;
  gd().passedLevel = 400;
  gd().SurvivalTime = 60;
  EXPECT_TRUE(BattleFinishPopScript::plausibleScore());
  gd().SurvivalTime = 61;
  EXPECT_FALSE(BattleFinishPopScript::plausibleScore());
  gd().SurvivalTime = 0;
  gd().passedLevel = 661;
  EXPECT_FALSE(BattleFinishPopScript::plausibleScore());
  gd().passedLevel = 660;
  gd().Boss_passedLevel = 61;
  EXPECT_FALSE(BattleFinishPopScript::plausibleScore());
}

TEST_F(ResultPopup, CoinFactorAndContinuePrices) {
  struct Case { int mode, level, boss, passed, coin, price; };
  const Case cases[] = {
      {0, 50, 1, 1, 1, 10}, {0, 51, 1, 1, 2, 10}, {0, 350, 1, 1, 7, 15}, {0, 351, 1, 1, 8, 15},
      {1, 1, 1, 1, 10, 10}, {1, 1, 10, 1, 100, 10}, {1, 1, 11, 1, 110, 20},
      {1, 1, 60, 1, 600, 60}, {2, 1, 1, 201, 1, 15},
  };
  for (const Case& c : cases) {
    gd().BattleMode = c.mode;
    gd().currentLevel = pop->old_currentLevel = c.level;
    gd().Boss_currentLevel = c.boss;
    gd().passedLevel = c.passed;
    EXPECT_EQ(pop->GetCoinFuction(), c.coin) << c.mode << " " << c.level << " " << c.boss;
    EXPECT_EQ(pop->NeedRuby(), c.price) << c.mode << " " << c.level << " " << c.boss;
  }
}

// ---- weapon drops ----

TEST_F(ResultPopup, DropCountFollowsTheWeaponBonus) {
  gd().UnitOpen.fill(1);
  struct Case { int plus, lo, hi; };
  for (const Case c : {Case{100, 1, 1}, Case{250, 2, 3}, Case{0, 1, 1}, Case{-50, 1, 1},
                       Case{600, 5, 5}}) {
    gd().WeaponPlus = c.plus;
    pop->WeaponRandomGetFunction(5);
    EXPECT_GE(pop->GetWeaponCount, c.lo) << c.plus;
    EXPECT_LE(pop->GetWeaponCount, c.hi) << c.plus;
  }
  EXPECT_EQ(pop->WeaponGetTxt0->text, "x5");
}

TEST_F(ResultPopup, DropsRaiseTheHighestTierAndNeverGiveTierNine) {
  gd().UnitOpen = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  gd().WeaponPlus = 100;
  auto& lv = gd().heroWeaponLv(0);
  auto& n = gd().heroWeaponCount(0);
  lv[4] = 10;  // tier 4 at the top: tier 5 opens
  pop->WeaponRandomGetFunction(5);
  EXPECT_EQ(lv[5], 1);
  EXPECT_EQ(n[4], 0);
  EXPECT_EQ(pop->Random_GetWeaponClass[0], 5);
  lv[8] = 10;  // tier 8 at the top: one copy, tier 9 stays closed
  pop->WeaponRandomGetFunction(5);
  EXPECT_EQ(n[8], 1);
  EXPECT_EQ(lv[9], 0);
  lv[9] = 3;
  pop->WeaponRandomGetFunction(5);
  EXPECT_EQ(n[9], 5);
  h.prefs().simulateRestart();
  EXPECT_FALSE(h.prefs().hasKey(SaveKeys::HeroWeaponLv(0, 5)));  // the fill flushes, not the drop
}

TEST_F(ResultPopup, BossModeGivesTheRingOfItsLevelAndStageWinsTheTierNineGift) {
  gd().BattleMode = 1;
  struct Case { int boss, ring; };
  for (const Case c : {Case{23, 2}, Case{10, 9}, Case{11, 0}}) {
    gd().OldBoss_currentLevel = c.boss;
    gd().Hero_RingLv[size_t(c.ring)] = 0;
    pop->WeaponRandomGetFunction(8);
    EXPECT_EQ(gd().Hero_RingLv[size_t(c.ring)], 1) << c.boss;  // newly owned: no copies
    EXPECT_EQ(gd().Hero_RingCount[size_t(c.ring)], 0) << c.boss;
    pop->WeaponRandomGetFunction(8);
    EXPECT_EQ(gd().Hero_RingCount[size_t(c.ring)], 8) << c.boss;
    EXPECT_EQ(pop->GetWeaponCount, 1);
    EXPECT_EQ(pop->Random_GetWeaponNo[0], 10);
  }

  gd().BattleMode = 0;
  gd().Trophy3_Need_BossKill = gd().Trophy3_Need[0];
  pop->WeaponRandomGetFunction(5);
  EXPECT_EQ(gd().heroWeaponLv(0)[9], 1);
  EXPECT_EQ(pop->GetWeaponCount, 1);
  EXPECT_EQ(pop->WeaponGetTxt0->text, "x1");
  pop->WeaponRandomGetFunction(5);
  EXPECT_EQ(gd().heroWeaponLv(1)[9], 1);
  pop->WeaponRandomGetFunction(5);  // both gifts of the first milestone given: a normal drop
  EXPECT_EQ(pop->WeaponGetTxt0->text, "x5");
  EXPECT_EQ(gd().heroWeaponLv(2)[9], 0);

  // All 440 table keys are written.
  int keys = 0;
  for (const auto& e : h.prefs().entries())
    if (e.first.find("Weapon") != std::string::npos || e.first.find("Hero_Ring") == 0) ++keys;
  EXPECT_EQ(keys, 440);
}

}  // namespace
