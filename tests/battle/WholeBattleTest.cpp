// Whole battles of the real lobby scene, seeded and played in automatic mode at the highest
// speed: each runs to its result popup, and what a restarted game loads from the store agrees
// with what the battle and its popup showed. A stage-1 win; a loss, a paid continue and a win;
// the automatic next battle after a win; a boss-mode win with its ring; a survival run scored
// by the time survived. Enemies enter at the field's right-hand limit and walk left to the wall;
// a battle field without that limit says so at the battle's start.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "battle/BattleFinishPopScript.hpp"
#include "battle/CanvasManager.hpp"
#include "battle/RightSection.hpp"
#include "battle/Wall.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyScript.hpp"
#include "lobby/SceneController.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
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

  // A blow on the wall as an enemy's attack deals it.
  static void blow(float damage) {
    float info[3] = {damage, -5, 0};
    plat::find("wallhitarea")->sendMessage("hurt", std::span<float>(info));
  }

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
  gd().Castle_Hp = 1;
  blow(gd().Castle_Defence + 5);  // brings the castle down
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
  gd().Castle_Hp = 1;
  blow(gd().Castle_Defence + 5);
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


// One life of an enemy: where it first stood and how far left it got.
struct Life {
  float entered = 0, leftmost = 0, rightmost = 0;
  int frames = 0;
};

TEST_F(WholeBattle, EveryEnemyEntersAtTheRightHandLimitAndWalksLeft) {
  plat::GameObject* limit = plat::find("limitpositon_x1");
  ASSERT_NE(limit, nullptr) << "the battle scene holds the field's right-hand limit";
  const float limitX = limit->transform().position().x;
  EXPECT_FLOAT_EQ(limitX, 8.5f);
  startStageFromLobby();
  std::map<const EnemyScript*, Life> live;
  std::vector<Life> lives;
  const auto look = [&] {
    std::map<const EnemyScript*, Life> now;
    for (plat::GameObject* o : plat::findAllWithTag("enemy")) {
      const auto* e = o->getComponent<EnemyScript>();
      if (!e || std::isnan(e->enteredAtX)) continue;
      const float x = o->transform().position().x;
      auto it = live.find(e);
      Life l = it != live.end() ? it->second : Life{e->enteredAtX, x, x, 0};
      l.leftmost = std::min(l.leftmost, x);
      l.rightmost = std::max(l.rightmost, x);
      l.frames += 1;
      now[e] = l;
    }
    for (auto& [e, l] : live)
      if (!now.count(e)) lives.push_back(l);
    live.swap(now);
    return (gd().isWin || gd().isFail) && gd().TimeStopflag;
  };
  ASSERT_TRUE(h.until(look, 60000));
  for (auto& [e, l] : live) lives.push_back(l);
  ASSERT_GT(lives.size(), 20u);
  int watched = 0;
  for (const Life& l : lives) {
    EXPECT_FLOAT_EQ(l.entered, limitX) << "placed on the limit at its first physics step";
    EXPECT_LE(l.rightmost, limitX) << "never right of the limit";
    if (l.frames < 60) continue;  // shot down soon after it came in
    ++watched;
    EXPECT_LT(l.leftmost, l.entered - 0.5f) << "walks left from where it entered";
  }
  EXPECT_GT(watched, 0);
}

TEST_F(WholeBattle, ABattleFieldWithoutItsRightHandLimitSaysSoAtTheStart) {
  plat::GameObject* limit = plat::find("limitpositon_x1");
  ASSERT_NE(limit, nullptr);
  plat::world().destroyImmediate(*limit);
  startStageFromLobby();
  EXPECT_TRUE(h.log().contains("has no object \"limitpositon_x1\""));
  ASSERT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 5000));
  h.frames(2);
  for (plat::GameObject* o : plat::findAllWithTag("enemy"))
    EXPECT_GT(o->transform().position().x, 9) << "no enemy is pulled to x 0";
}

// ---- a settled battle takes no battle input ----

struct EndCase {
  const char* what;
  int mode;  // 0 stage, 2 survival
  void (Wall::*end)();
  const char* popup;
};

class SettledBattle : public WholeBattle, public ::testing::WithParamInterface<EndCase> {
 protected:
  Wall* wall() { return Wall::find(); }
  RightSection* bar() {
    plat::GameObject* o = plat::find("Skillsection");
    return o ? o->getComponent<RightSection>() : nullptr;
  }
  // A tap on the skill of slot 0 and a drag of it onto the field, its cool-down over.
  void useSkill() {
    RightSection* b = bar();
    ASSERT_NE(b, nullptr);
    if (plat::Image* mask = b->BtnMask[0].get()) mask->setFillAmount(0);
    b->OnClick(0);
    if (plat::Image* mask = b->BtnMask[0].get()) mask->setFillAmount(0);
    b->Drag_End(0);
  }
  // The HUD's pause button, pressed.
  void tapPause() {
    plat::Button* pause = buttonIn(plat::find("BattleCanvas"), "BtnPause");
    ASSERT_NE(pause, nullptr);
    pause->press();
  }
  bool pauseShown() {
    plat::GameObject* p = plat::find("BattlePausePop");
    return p && p->activeInHierarchy();
  }
  // Runs frames with the device clock following real time, as the automatic restart needs.
  bool untilWithClock(const std::function<bool()>& done, int maxFrames) {
    plat::LocalDateTime clock = gd().lastDateTime;
    double nextSecond = h.time().realtimeSinceStartup + 1;
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      h.frame();
      if (h.time().realtimeSinceStartup >= nextSecond) {
        nextSecond += 1;
        clock.second += 1;
        h.device().setNow(clock);
      }
    }
    return done();
  }
};

TEST_P(SettledBattle, PauseStimPackAndSkillsDoNothingOnceTheBattleIsSettled) {
  const EndCase& c = GetParam();
  gd().AutoBattleflag = 0;  // the popups wait for a button
  gd().StimPackIn = 2;
  if (c.mode == 2)
    screens->SurvivalScreen2_Active();
  else
    startStageFromLobby();
  ASSERT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 5000));
  // While the battle runs, a skill is cast and counted.
  const int before = gd().SkillUseCount;
  useSkill();
  ASSERT_EQ(gd().SkillUseCount, before + 2) << c.what << ": tapped and dragged";
  const int skills = gd().SkillUseCount;
  const int savedPacks = h.prefs().getInt("StimPackIn", -1);

  (wall()->*c.end)();
  // Settled, before its popup comes: no pause either.
  tapPause();
  EXPECT_FALSE(pauseShown()) << c.what;
  ASSERT_TRUE(h.until([] { return gd().TimeStopflag; }, 600)) << c.what;
  plat::GameObject* pop = plat::find(c.popup);
  ASSERT_TRUE(pop && pop->activeInHierarchy()) << c.what;
  h.frames(2);
  ASSERT_EQ(h.time().timeScale, 0) << c.what;

  tapPause();
  wall()->gamePause();
  wall()->StimPackOnclick();
  useSkill();
  h.frames(3);
  EXPECT_FALSE(pauseShown()) << c.what << ": no pause popup over the result";
  EXPECT_EQ(h.time().timeScale, 0) << c.what << ": game time stays stopped under the popup";
  EXPECT_TRUE(gd().TimeStopflag) << c.what;
  EXPECT_EQ(gd().StimPackIn, 2) << c.what << ": no stim pack spent";
  EXPECT_EQ(h.prefs().getInt("StimPackIn", -1), savedPacks) << c.what << ": nor saved";
  EXPECT_EQ(gd().SkillUseCount, skills) << c.what << ": no skill cast";
  for (int hero = 0; hero < 10; ++hero) EXPECT_FALSE(gd().crazyMode[size_t(hero)]) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    UnderEachResultPopup, SettledBattle,
    ::testing::Values(EndCase{"stage win", 0, &Wall::gameWin, "BattleFinishPop"},
                      EndCase{"first clear", 0, &Wall::gameBossWin, "BattleFinishBossPop"},
                      EndCase{"stage loss", 0, &Wall::gameFail, "BattleFinishFailPop"},
                      EndCase{"survival end", 2, &Wall::SurvivalgameFail,
                              "BattleFinishSurvivalFailPop"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(SettledBattle, TheAutomaticRestartAfterALossStillComesAfterATapOnPause) {
  startStageFromLobby();
  ASSERT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 5000));
  gd().Castle_Hp = 1;
  blow(gd().Castle_Defence + 5);
  ASSERT_TRUE(playToResult());
  ASSERT_TRUE(gd().isFail);
  tapPause();
  h.frames(2);
  EXPECT_FALSE(pauseShown());
  EXPECT_TRUE(gd().TimeStopflag) << "the tap did not clear the time stop";
  ASSERT_TRUE(untilWithClock([] { return gd().Auto_NextFlag; }, 600)) << "the countdown ran on";
  ASSERT_TRUE(untilWithClock([&] { return !gd().isFail && screens->screen2_Flag == 2; }, 600));
  EXPECT_EQ(gd().BattleFinishFlag, -1);
  EXPECT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 5000))
      << "the next battle spawns";
}

}  // namespace
