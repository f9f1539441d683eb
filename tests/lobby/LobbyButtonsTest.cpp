// The lobby's buttons by name, the blocking panels, the back-key chain, the rating reward and
// the hero card's upgrade button.
#include <functional>

#include "LobbySceneFixture.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "platform/core/Format.hpp"

namespace {

// The lobby after its first frame, with the daily reward popup out of the way. The tests call the
// lobby's handlers directly and then compare the whole list of open panels, so a panel opened by
// mistake fails a test just as one that stayed shut does.
class LobbyButtons : public LobbyScene {
 protected:
  LobbyButtons() {
    start();
    // panels() does not list this popup, so open() would not report it and closeAll() would leave
    // it up.
    lobby->DayItemConfirmPop->setActive(false);
  }
  // Every panel and popup the lobby holds, by name, and which of them are shown.
  std::vector<std::pair<std::string, plat::Ref<plat::GameObject>>> panels() {
    // Built anew at each call, so a panel that a test swaps in, such as the fake UnitUpgradePop,
    // is picked up. The order matters: open() returns names in this order and the tests compare
    // them as sequences.
    return {{"ConfirmPop", lobby->ConfirmPop},         {"ADConfirmPop", lobby->ADConfirmPop},
            {"ConfirmPop2", lobby->ConfirmPop2},       {"GuideTutorial", lobby->GuideTutorial},
            {"UnitReplacePop", lobby->UnitReplacePop}, {"UnitScrollPanel", lobby->UnitScrollPanel},
            {"UnitUpgradePop", lobby->UnitUpgradePop}, {"LabPanel", lobby->LabPanel},
            {"ShopPanel", lobby->ShopPanel},           {"TrophyPanel", lobby->TrophyPanel},
            {"SettingPanel", lobby->SettingPanel},     {"BattleConfirmPop", lobby->BattleConfirmPop},
            {"ShopWeaponpanel", lobby->ShopWeaponpanel}, {"PanelTutorial", lobby->PanelTutorial},
            {"AchievementsPanel", lobby->AchievementsPanel}};
  }
  std::vector<std::string> open() {
    std::vector<std::string> out;
    for (auto& [name, p] : panels())
      if (shown(p)) out.push_back(name);
    return out;
  }
  // Hides the panels directly instead of through the lobby's own close functions, so no refresh
  // runs here. The time scale is put back too, because the help and the upgrade tutorial pause the
  // game.
  void closeAll() {
    for (auto& [name, p] : panels()) p->setActive(false);
    harness.time().timeScale = 1;
  }
};

using Names = std::vector<std::string>;

// Passed level 400 lies above the gates of the boss, survival and ranking buttons (101, 201 and
// 301), so they act instead of giving their lock notices.
TEST_F(LobbyButtons, EveryButtonOpensWhatItNames) {
  gd.passedLevel = 400;
  struct Case {
    const char* button;
    // Names in the order of panels(). An empty list means the press opens no lobby panel, and
    // `also` then looks for its effect in the platform services.
    Names opens;
    std::function<void()> also;
  };
  const Case cases[] = {
      {"btnExit", {"ConfirmPop"}, [&] { EXPECT_EQ(confirmText(), "ConfirmGameExit"); }},
      {"btnBattle", {"BattleConfirmPop"}, [&] {
         EXPECT_EQ(lobby->BattleConfirmPop->getComponent<BattleConfrimPopScript>()->BattleMode, 0);
       }},
      {"ADPopBtn", {"ADConfirmPop"}, nullptr},
      {"LeaderBoardBtn", {}, [&] { harness.frames(2); EXPECT_GE(harness.services().leaderboardShown, 1); }},
      {"TrophyBtn", {"AchievementsPanel"}, [&] { harness.frames(2); EXPECT_GE(harness.services().achievementsShown, 1); }},
      {"BossBtn", {"BattleConfirmPop"}, [&] {
         EXPECT_EQ(lobby->BattleConfirmPop->getComponent<BattleConfrimPopScript>()->BattleMode, 1);
       }},
      {"SurvivalBtn", {"BattleConfirmPop"}, [&] {
         EXPECT_EQ(lobby->BattleConfirmPop->getComponent<BattleConfrimPopScript>()->BattleMode, 2);
       }},
      {"SettingBtn", {"SettingPanel"}, nullptr},
      {"btnMenu0", {"UnitScrollPanel"}, nullptr},
      {"btnMenu1", {"LabPanel"}, nullptr},
      {"btnMenu2", {"ShopPanel"}, [&] { EXPECT_TRUE(shown(lobby->ShopScrollpanel[0])); }},
      {"btnMenu3", {"TrophyPanel"}, nullptr},
      {"HelpBtn", {"GuideTutorial"}, [&] {
         EXPECT_EQ(lobby->GuideTutorial->getComponent<PanelTutorial>()->nPage, 10);
       }},
      {"btnUnitReplace", {"UnitReplacePop"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // A panel left open by the case before would block this press.
    closeAll();
    lobby->OnClick(&button(c.button));
    EXPECT_EQ(open(), c.opens);
    if (c.also) c.also();
  }
  closeAll();
  lobby->OnClick(&harness.make("btnNothing"));
  EXPECT_TRUE(open().empty());
}

TEST_F(LobbyButtons, LockedModesShowTheirNotices) {
  gd.passedLevel = 100;
  // The first pair is written out in full to give the list its element type; the braced pairs
  // after it convert to that type. Level 100 is the last at which the boss mode is locked, and 101
  // opens it below.
  for (auto [name, notice] : {std::pair{"BossBtn", "PossibleDark"}, {"SurvivalBtn", "PossibleSurvival"},
                              {"LeaderBoardBtn", "PossibleRank"}}) {
    closeAll();
    lobby->OnClick(&button(name));
    EXPECT_EQ(open(), Names{"ConfirmPop"});
    EXPECT_EQ(confirmText(), notice);
  }
  gd.passedLevel = 101;
  closeAll();
  lobby->OnClick(&button("BossBtn"));
  EXPECT_EQ(open(), Names{"BattleConfirmPop"});
  gd.passedLevel = 1;
  gd.test_SpeedMode = true;  // the developers' speed mode opens every mode
  closeAll();
  lobby->OnClick(&button("SurvivalBtn"));
  EXPECT_EQ(open(), Names{"BattleConfirmPop"});
}

// Runs 13 panels against 15 buttons, 195 presses, each with one panel open. A blocked press must
// leave that panel as the only one, keep the rating reward unpaid and show no leaderboard or
// achievements.
TEST_F(LobbyButtons, EveryButtonIsBlockedUnderEachBlockingPanelButTheShopTabs) {
  const char* buttons[] = {"btnExit",  "btnBattle", "ADPopBtn", "LeaderBoardBtn", "TrophyBtn",
                           "RatingBtn", "BossBtn",  "SurvivalBtn", "SettingBtn", "btnMenu0",
                           "btnMenu1", "btnMenu2", "btnMenu3", "HelpBtn", "btnUnitReplace"};
  const char* blocking[] = {"ConfirmPop", "ADConfirmPop", "ConfirmPop2", "GuideTutorial",
                            "UnitReplacePop", "UnitScrollPanel", "UnitUpgradePop", "LabPanel",
                            "ShopPanel", "TrophyPanel", "SettingPanel", "BattleConfirmPop",
                            "AchievementsPanel"};
  // Level and reward flag are set so that neither a mode lock nor an earlier payment can be what
  // stops a button; that leaves the open panel.
  gd.passedLevel = 400;
  gd.RatingRewardflag = 0;
  for (const char* panel : blocking) {
    for (const char* name : buttons) {
      SCOPED_TRACE(std::string(panel) + " / " + name);
      closeAll();
      for (auto& [n, p] : panels())
        if (n == panel) p->setActive(true);
      // Compared with the value before the press, not with zero, since one harness and its
      // counters serve the whole loop.
      const int shownBefore = harness.services().leaderboardShown + harness.services().achievementsShown;
      lobby->OnClick(&button(name));
      harness.frames(1);
      EXPECT_EQ(open(), Names{panel});
      EXPECT_EQ(gd.RatingRewardflag, 0);
      EXPECT_EQ(harness.services().leaderboardShown + harness.services().achievementsShown,
                shownBefore);
    }
    // The shop tabs still switch.
    lobby->ShopMenuState = 0;
    lobby->OnClick(&button("btnShopMenu4"));
    EXPECT_EQ(lobby->ShopMenuState, 4) << panel;
  }
  // The panels that do not block.
  for (auto* p : {&lobby->PanelTutorial, &lobby->ShopWeaponpanel, &lobby->DayItemConfirmPop}) {
    closeAll();
    (*p)->setActive(true);
    lobby->OnClick(&button("btnMenu1"));
    EXPECT_TRUE(shown(lobby->LabPanel));
    lobby->LabPanel->setActive(false);
    (*p)->setActive(false);
  }
}

TEST_F(LobbyButtons, ShopTabsShowOneListAndReselectingDoesNothing) {
  lobby->OnClick(&button("btnMenu2"));
  lobby->OnClick(&button("btnShopMenu3"));
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(shown(lobby->ShopScrollpanel[size_t(k)]), k == 3);
    EXPECT_EQ(lobby->ShopmenuCheckImage[size_t(k)]->gameObject().activeSelf(), k == 3);
  }
  lobby->ShopScrollpanel[3]->setActive(false);  // so a second switch would show
  lobby->OnClick(&button("btnShopMenu3"));
  EXPECT_FALSE(shown(lobby->ShopScrollpanel[3]));
  closeAll();
  // closeAll() hid the shop but left its tab state at 3. List 3 was hidden above, so seeing it now
  // proves that opening the shop shows the remembered tab's list again.
  lobby->OnClick(&button("btnMenu2"));  // the shop reopens on the last tab
  EXPECT_TRUE(shown(lobby->ShopScrollpanel[3]));
}

TEST_F(LobbyButtons, TheBackKeyClosesOnePanelPerPressThenAsksToQuit) {
  for (auto& [name, p] : panels()) p->setActive(true);
  harness.time().timeScale = 0;
  // The order in which the presses must close the panels. It differs from panels(): the upgrade
  // popup and ShopWeaponpanel, for example, go before the hero list and the shop beneath them.
  const Names order = {"ConfirmPop",     "ADConfirmPop",    "ConfirmPop2",    "GuideTutorial",
                       "UnitUpgradePop", "ShopWeaponpanel", "UnitReplacePop", "UnitScrollPanel",
                       "LabPanel",       "ShopPanel",       "TrophyPanel",    "AchievementsPanel",
                       "SettingPanel",   "BattleConfirmPop"};
  for (const std::string& next : order) {
    SCOPED_TRACE(next);
    Names before = open();
    lobby->BackFunction();
    Names after = open();
    if (next == "UnitUpgradePop") {
      // The hero list comes back: it is closed by the next presses in its turn.
      EXPECT_TRUE(shown(lobby->UnitScrollPanel));
    }
    EXPECT_EQ(std::count(after.begin(), after.end(), next), 0);
    // The hero list is already open when UnitUpgradePop closes, so its return adds nothing and the
    // count still falls by one. Fourteen presses take the 15 open panels down to one.
    EXPECT_EQ(before.size() - after.size(), 1u);
  }
  EXPECT_EQ(harness.time().timeScale, 1.0f);  // the help's pause ended with it
  EXPECT_EQ(open(), Names{"PanelTutorial"});  // not part of the chain
  lobby->PanelTutorial->setActive(false);
  lobby->BackFunction();
  EXPECT_EQ(open(), Names{"ConfirmPop"});
  EXPECT_EQ(confirmText(), "ConfirmGameExit");
  // With the quit question open, a further press takes the question away again.
  lobby->BackFunction();
  EXPECT_TRUE(open().empty());
}

TEST_F(LobbyButtons, ClosingTheHeroListOrLabRecomputesOnlyAfterUpgrades) {
  lobby->OnClick(&button("btnMenu1"));
  // The purse changes without the lobby being told, so the coin text shows whether a refresh ran:
  // it stays at the first run's 500 until DataUpdateFlag is set, then turns to 777 on closing,
  // which also clears the flag.
  gd.Coin = 777;
  lobby->BackFunction();
  EXPECT_EQ(text(lobby->CoinTxt), "500");
  lobby->OnClick(&button("btnMenu0"));
  gd.DataUpdateFlag = true;
  lobby->UnitScrollCloseOnClick();
  EXPECT_EQ(text(lobby->CoinTxt), "777");
  EXPECT_FALSE(gd.DataUpdateFlag);
}

// The open Ranking button shows what the leaderboard answers: signed in, the lobby's notice
// with the player's best score on the board, or that none has been sent yet; a sign-in that
// fails brings the network-error notice instead.
TEST_F(LobbyButtons, TheRankingButtonShowsTheLeaderboardsAnswer) {
  // Exactly at the gate, which must already count as open.
  gd.passedLevel = gd.RankPossibleStage;
  auto notice = [&] {
    return text(lobby->ConfirmPop2->getComponent<ConfrimPopScript2>()->ConfirmInfoText);
  };
  harness.services().signOut();
  lobby->OnClick(&button("LeaderBoardBtn"));
  EXPECT_TRUE(open().empty()) << "nothing before the sign-in answers";
  harness.frames(3);
  EXPECT_EQ(open(), Names{"ConfirmPop2"});
  EXPECT_EQ(notice(), Localization::Get("LeaderboardNoScore"));

  closeAll();
  // The first press left the player signed in, so this one goes on to the score. It is stored
  // under the configured leaderboard id, the key by which the lobby's request finds it.
  harness.services().bestScores[GameSettings::get().leaderboardId] = 302168;
  lobby->OnClick(&button("LeaderBoardBtn"));
  harness.frames(3);
  EXPECT_EQ(open(), Names{"ConfirmPop2"});
  EXPECT_EQ(notice(), plat::fmt::format(Localization::Get("LeaderboardBest"), {"302,168"}));

  closeAll();
  // Signing out again forces a new sign-in, and the one queued outcome makes that attempt fail.
  harness.services().signOut();
  harness.services().signInOutcomes = {false};
  lobby->OnClick(&button("LeaderBoardBtn"));
  harness.frames(3);
  EXPECT_EQ(open(), Names{"ConfirmPop"});
  EXPECT_EQ(confirmText(), Localization::Get("NetworkError"));
}

TEST_F(LobbyButtons, TheRatingRewardPaysOnceCapped) {
  gd.currentLevel = 21;
  // Nine below the cap of 9999, so only 9 rubies can be added and the notice must name 9, not the
  // full reward.
  gd.Ruby = 9990;
  // Hidden on a first run, so it is shown here for the check below that the press hides it.
  lobby->RatingBtnObject->setActive(true);
  lobby->OnClick(&button("RatingBtn"));
  EXPECT_EQ(gd.Ruby, 9999);
  EXPECT_EQ(saved(SaveKeys::Ruby), 9999);
  EXPECT_EQ(saved(SaveKeys::RatingRewardflag), 1);
  EXPECT_FALSE(harness.prefs().dirty());
  EXPECT_FALSE(shown(lobby->RatingBtnObject));
  EXPECT_FALSE(lobby->RatingBtn->interactable);
  EXPECT_EQ(harness.device().openedUrls.size(), 1u);
  // The grant is said: what reached the purse under the cap.
  EXPECT_EQ(open(), Names{"ConfirmPop2"});
  EXPECT_EQ(text(lobby->ConfirmPop2->getComponent<ConfrimPopScript2>()->ConfirmInfoText),
            plat::fmt::format(Localization::Get("RatingRewardGranted"), {"9"}));
  // Far from the cap, where a second payment would show as a change.
  gd.Ruby = 100;
  lobby->OnClick(&button("RatingBtn"));
  EXPECT_EQ(gd.Ruby, 100);
}

TEST_F(LobbyButtons, TheHeroCardButtonOpensTheUpgradePopupOrTheLockedNotice) {
  ScreenLog log;
  plat::GameObject& popObj = harness.make("UnitUpgradePop");
  popObj.setActive(false);
  popObj.addComponent<FakeScreen>().log = &log;
  // The lobby now refers to the fake popup, whose calls land in `log`. It was made hidden, so
  // open() reports it only once the lobby shows it.
  lobby->UnitUpgradePop = &popObj;
  lobby->OnClick(&button("btnMenu0"));
  lobby->UpgradePopBtnOnClick(7);
  EXPECT_EQ(open(), Names{"UnitUpgradePop"});
  // The weapon menu takes the hero's index plus one, so hero 7 selects entry 8, and this must come
  // before the popup is filled.
  EXPECT_EQ(log.calls, (Names{"SetWeaponMenuSelectIndex(8)", "AllDataUpdate(7)"}));
  harness.gameSeconds(0.6f, 60);  // the upgrade tutorial, not seen yet (it pauses the game)
  EXPECT_EQ(open(), (Names{"GuideTutorial", "UnitUpgradePop"}));
  EXPECT_EQ(lobby->GuideTutorial->getComponent<PanelTutorial>()->PopIndex, 1);

  closeAll();
  lobby->UpgradePopBtnOnClick(3);  // locked
  EXPECT_EQ(open(), Names{"ConfirmPop"});
  EXPECT_EQ(confirmText(), "ConfirmUnitLocked");
  closeAll();
  // An index past the heroes gives neither the popup nor the locked notice.
  lobby->UpgradePopBtnOnClick(10);
  EXPECT_TRUE(open().empty());
}

TEST_F(LobbyButtons, HeroEquipPlacesAHeroOnceAndSavesIt) {
  // A slot holding -1 is free. Hero 5 takes the first free one, slot 1. When he is placed again,
  // slot 4, the next free one, must stay at -1.
  gd.equip_Hero = {0, -1, 2, 3, -1, -1, -1, -1, -1, -1};
  lobby->HeroEquipFunction(5);
  EXPECT_EQ(gd.equip_Hero[1], 5);
  EXPECT_EQ(saved(SaveKeys::equip_Hero(1)), 5);
  EXPECT_FALSE(harness.prefs().dirty());
  lobby->HeroEquipFunction(5);  // already standing in slot 1
  EXPECT_EQ(gd.equip_Hero[4], -1);
  // Slot 0 counts as a free slot like the others, so hero 6 lands there and not in slot 5.
  gd.equip_Hero = {-1, 1, 2, 3, 4, -1, -1, -1, -1, -1};
  lobby->HeroEquipFunction(6);
  EXPECT_EQ(gd.equip_Hero[0], 6);
}

}  // namespace
