// Whole battles of the real lobby scene, seeded and played in automatic mode at the highest
// speed: each runs to its result popup, and what a restarted game loads from the store agrees
// with what the battle and its popup showed. A stage-1 win; a loss, a paid continue and a win;
// the automatic next battle after a win; a boss-mode win with its ring; a survival run scored
// by the time survived.
#include <gtest/gtest.h>

#include <string>

#include "battle/BattleFinishPopScript.hpp"
#include "battle/CanvasManager.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "lobby/SceneController.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace {

GameData& gd() { return GameData::getInstance(); }

// The first button of that name at or below `root` that is switched on.
plat::Button* buttonIn(plat::GameObject* root, const std::string& name) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (root->name() == name)
    if (auto* b = root->getComponent<plat::Button>()) return b;
  for (plat::Transform* c : root->transform().children())
    if (plat::Button* b = buttonIn(&c->gameObject(), name)) return b;
  return nullptr;
}

class WholeBattle : public ::testing::Test {
 protected:
  void SetUp() override {
    GameManager::getInstance();  // the title's start: every saved value loaded
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
    h.frames(2);
    screens = plat::world().findObjectOfType<CanvasManager>();
    lobby = SceneController::find();
    ASSERT_NE(screens, nullptr);
    ASSERT_NE(lobby, nullptr);
    // A player who has seen the battle tutorial, plays automatically at the highest speed.
    gd().TutorState[0] = 1;
    gd().AutoBattleflag = 1;
    gd().BattelSpeedNo = int32_t(gd().BattelSpeed.size()) - 1;
  }

  // A stronger line-up, as levels bought in the lobby give it; the lobby refresh computes it.
  void strongHeroes() {
    for (int h = 0; h < 10; ++h) {
      gd().UnitOpen[size_t(h)] = 1;
      gd().UnitLv[size_t(h)] = 300;
    }
    gd().equip_Hero = {0, 1, 2, 3, 4, 5, 6, -1, -1, -1};
    lobby->DataUpdate();
  }

  // The lobby's battle button, then the pre-battle popup's.
  void startStageFromLobby() {
    plat::Button* open = buttonIn(&lobby->gameObject(), "btnBattle");
    ASSERT_NE(open, nullptr);
    open->press();
    plat::Button* go = buttonIn(lobby->BattleConfirmPop.get(), "btnBattle");
    ASSERT_NE(go, nullptr);
    go->press();
    ASSERT_EQ(screens->screen2_Flag, 2);
  }

  // Plays until the popup of the battle's end has been filled; `coinsAtEnd` then holds the
  // coins when the end was declared (the killed enemies' own coins included).
  bool playToResult(int maxFrames = 60000) {
    if (!h.until([] { return gd().isWin || gd().isFail; }, maxFrames)) return false;
    coinsAtEnd = gd().Coin;
    return h.until([] { return gd().TimeStopflag; }, 600);
  }
  // The stage win's payout: kills × k × GoldPlus / 100 and the perfect-clear bonus (k = 1).
  static int stageWinCoins() {
    const int kills = gd().EnemyStageKilled;
    const bool perfect = gd().Castle_Hp >= 0.8f * gd().Castle_MaxHp;
    return kills * gd().GoldPlus / 100 + (perfect ? int(0.3f * float(kills)) : 0);
  }

  // The filled result popup on screen.
  BattleFinishPopScript* popup() {
    for (const char* name : {"BattleFinishPop", "BattleFinishBossPop", "BattleFinishFailPop",
                             "BattleFinishSurvivalFailPop"})
      if (plat::GameObject* o = plat::find(name)) return o->getComponent<BattleFinishPopScript>();
    return nullptr;
  }
  static std::string text(const plat::Ref<plat::Text>& t) { return t ? t->text : "<none>"; }
  // The coins the popup says it paid ("+c").
  int paidCoins() { return std::stoi(text(popup()->BattleFinishBonusCoinTxt).substr(1)); }

  // Kills the process and loads what was flushed.
  void restart() {
    h.prefs().simulateRestart();
    GameManager::loadPrefs();
  }

  plat::testing::Harness h;
  int coinsAtEnd = 0;
  CanvasManager* screens = nullptr;
  SceneController* lobby = nullptr;
};

TEST_F(WholeBattle, StageOneAutomaticWinIsPaidAndSaved) {
  startStageFromLobby();
  ASSERT_TRUE(playToResult());
  ASSERT_TRUE(gd().isWin);
  EXPECT_GT(gd().EnemyStageKilled, 0);
  BattleFinishPopScript* pop = popup();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->gameObject().name(), "BattleFinishPop");
  EXPECT_EQ(text(pop->BattleFinishKilledTxt), std::to_string(gd().EnemyStageKilled));
  const int paid = paidCoins();
  EXPECT_EQ(paid, stageWinCoins());
  EXPECT_EQ(gd().Coin, coinsAtEnd + paid);

  restart();
  EXPECT_EQ(gd().Coin, coinsAtEnd + paid);
  EXPECT_EQ(gd().currentLevel, 2);
  EXPECT_EQ(gd().passedLevel, 2);
  EXPECT_EQ(gd().SCount, 1);
}

TEST_F(WholeBattle, ALossAPaidContinueAndAWin) {
  startStageFromLobby();
  ASSERT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 5000));
  gd().Castle_Hp = 1;  // the next blow brings the castle down
  ASSERT_TRUE(playToResult());
  ASSERT_TRUE(gd().isFail);
  BattleFinishPopScript* pop = popup();
  ASSERT_NE(pop, nullptr);
  ASSERT_EQ(pop->gameObject().name(), "BattleFinishFailPop");
  EXPECT_EQ(text(pop->BattleFinishItemTxt3), "10");
  const int ruby = gd().Ruby;
  h.frames(30);  // the automatic restart counts real seconds meanwhile

  plat::Button* tryBtn = buttonIn(&pop->gameObject(), "btnTry");
  ASSERT_NE(tryBtn, nullptr);
  tryBtn->press();
  EXPECT_EQ(gd().Ruby, ruby - 10);
  EXPECT_FALSE(pop->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(gd().Castle_Hp, gd().Castle_MaxHp) << "full hit points again";

  ASSERT_TRUE(playToResult());
  ASSERT_TRUE(gd().isWin) << "the continued battle goes on to its end";
  const int paid = paidCoins();
  EXPECT_EQ(paid, stageWinCoins());
  restart();
  EXPECT_EQ(gd().Ruby, ruby - 10);
  EXPECT_EQ(gd().Coin, coinsAtEnd + paid);
  EXPECT_EQ(gd().currentLevel, 2);
  EXPECT_EQ(gd().SCount, 1);
  EXPECT_EQ(gd().FCount, 1);
}

TEST_F(WholeBattle, AnAutomaticWinMovesOnToTheNextStage) {
  startStageFromLobby();
  ASSERT_TRUE(playToResult());
  ASSERT_TRUE(gd().isWin);
  const int firstKills = gd().EnemyStageKilled;
  // Four seconds of countdown, 0.6 s to the restart.
  ASSERT_TRUE(h.until([] { return gd().Auto_NextFlag; }, 2000));
  ASSERT_TRUE(h.until([&] { return !gd().Auto_NextFlag && screens->screen2_Flag == 2; }, 2000));
  EXPECT_EQ(gd().currentLevel, 2);
  EXPECT_FALSE(gd().isWin);
  EXPECT_EQ(popup(), nullptr) << "the next battle's wall hides the popup";
  EXPECT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 5000));
  EXPECT_GT(firstKills, 0);
  restart();
  EXPECT_EQ(gd().currentLevel, 2);
  EXPECT_EQ(gd().SCount, 1);
}

TEST_F(WholeBattle, BossModeWinGivesTheRingOfItsLevel) {
  strongHeroes();
  const int ruby = gd().Ruby, blue = gd().BlueStone;
  ASSERT_EQ(gd().Hero_RingLv[0], 0);
  screens->BossScreen2_Active();
  ASSERT_TRUE(playToResult());
  ASSERT_TRUE(gd().isWin);
  BattleFinishPopScript* pop = popup();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->gameObject().name(), "BattleFinishBossPop");
  EXPECT_EQ(pop->GetWeaponCount, 1);
  EXPECT_EQ(pop->Random_GetWeaponNo[0], 10);
  EXPECT_EQ(pop->Random_GetWeaponClass[0], 0);
  EXPECT_EQ(text(pop->BattleFinishItemTxt3), "10");
  restart();
  EXPECT_EQ(gd().Hero_RingLv[0], 1) << "ring 0 owned";
  EXPECT_EQ(gd().Boss_currentLevel, 2);
  EXPECT_EQ(gd().Boss_passedLevel, 2);
  EXPECT_EQ(gd().Ruby, ruby + 10);
  EXPECT_EQ(gd().BlueStone, blue + 10);
}

TEST_F(WholeBattle, SurvivalIsScoredByTheTimeSurvived) {
  strongHeroes();
  screens->SurvivalScreen2_Active();
  // Half a minute (a castle that holds: its hit points kept full), then it falls. The drop
  // from three minutes on is the result popup's own test.
  ASSERT_TRUE(h.until([] {
    gd().Castle_Hp = gd().Castle_MaxHp;
    return gd().SurvivalTime_Try >= 30;
  }, 8000)) << gd().SurvivalTime_Try << " s";
  ASSERT_FALSE(gd().isFail);
  // Shots that graze: the enemies reach the wall, and its last hit point goes.
  gd().Castle_Hp = 1;
  for (int h = 0; h < 10; ++h) gd().TotalHeroAtk[size_t(h)] = 0;
  ASSERT_TRUE(playToResult());
  const int survived = gd().SurvivalTime_Try;
  EXPECT_GE(survived, 30);
  BattleFinishPopScript* pop = popup();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop->gameObject().name(), "BattleFinishSurvivalFailPop");
  EXPECT_EQ(pop->GetWeaponCount, 0) << "no items under three minutes";
  const int coins = gd().Coin;
  restart();
  EXPECT_EQ(gd().SurvivalTime, survived);
  EXPECT_EQ(gd().Coin, coins) << "survival pays no currency";
}

}  // namespace
