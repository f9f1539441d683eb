// The lobby start on an empty store, the lobby refresh's texts and locks, the battle tutorial and
// the fade panel.
#include "LobbySceneFixture.hpp"
#include "core/SaveKeys.hpp"
#include "core/TimeServerScript.hpp"
#include "lobby/PanelFade.hpp"
#include "platform/ui/EventSystem.hpp"

namespace {

using LobbyStartScene = LobbyScene;

TEST_F(LobbyStartScene, AFirstStartShowsThePlayersTrueNumbersAndHidesEveryPanel) {
  harness.device().setNow({2026, 12, 18, 9, 30, 0});
  harness.make("TimeServer").addComponent<TimeServerScript>();
  // 320 dots per inch is about 125.98 per centimetre, and half of that is 62.99. Truncation gives
  // 62 where rounding would give 63.
  harness.device().dpi = 320;
  auto& events = harness.make("EventSystem").addComponent<plat::EventSystem>();
  // Set before start(), because the lobby start writes the drag threshold into the event system it
  // refers to.
  lobby->eventSystem = &events;
  start();
  EXPECT_EQ(events.pixelDragThreshold, 62);  // 0.5 cm at 320 dpi, truncated

  EXPECT_EQ(gd.equip_Hero[1], 7);  // the rules ran: heroes 7-9 placed
  EXPECT_EQ(text(lobby->StageTxt), "1-1");
  EXPECT_EQ(text(lobby->HpTxt), "HP 10000");
  EXPECT_EQ(text(lobby->CoinTxt), "500");
  EXPECT_EQ(text(lobby->BlueStoneTxt), "20");
  EXPECT_EQ(text(lobby->GreenStoneTxt), "20");
  EXPECT_EQ(text(lobby->RubyTxt), "80");
  EXPECT_EQ(text(lobby->StimTxt), "6");
  EXPECT_EQ(text(lobby->RewardRubyTxt), "x5");
  EXPECT_EQ(text(lobby->menuBtnText[4]), "menuBtn_4");
  EXPECT_EQ(text(lobby->ShopPanel_TitleTxt[5]), "ShopMenuTitleText_5");
  EXPECT_EQ(text(lobby->TrophyPanel_TitleTxt), "menuBtn_8");
  // Each mode shows either its lock or its open picture. On a first run all three are locked, and
  // the boss stage text stays empty.
  EXPECT_TRUE(drawn(lobby->LockImage1) && drawn(lobby->LockImage2) && drawn(lobby->LockImage3));
  EXPECT_FALSE(drawn(lobby->BtnDarkImage) || drawn(lobby->BtnWalkingDeadImage) ||
               drawn(lobby->BtnRankImage));
  EXPECT_EQ(text(lobby->DarkStageTxt), "");
  EXPECT_TRUE(lobby->BtnAD->interactable);
  EXPECT_FALSE(shown(lobby->RatingBtnObject));
  // DayItemConfirmPop is left out here because it opens by itself a second later and is checked on
  // its own below.
  for (const auto* p : {&lobby->UnitScrollPanel, &lobby->LabPanel, &lobby->ShopPanel,
                        &lobby->TrophyPanel, &lobby->SettingPanel, &lobby->PanelTutorial,
                        &lobby->GuideTutorial, &lobby->UnitUpgradePop, &lobby->UnitReplacePop,
                        &lobby->ConfirmPop, &lobby->ConfirmPop2, &lobby->BattleConfirmPop,
                        &lobby->ADConfirmPop, &lobby->ShopWeaponpanel})
    EXPECT_FALSE(shown(*p));
  EXPECT_FALSE(lobby->blockingPanelOpen());
  EXPECT_EQ(harness.time().timeScale, 1.0f);

  // The daily login reward one second later.
  EXPECT_FALSE(shown(lobby->DayItemConfirmPop));
  harness.gameSeconds(1.1f);
  EXPECT_TRUE(shown(lobby->DayItemConfirmPop));
}

TEST_F(LobbyStartScene, ItsCreationSetsTheFrameRateAndTheDragThreshold) {
  harness.device().targetFrameRate = -1;
  harness.device().vSyncCount = 1;
  harness.device().dpi = 0;
  // The fixture's lobby was created before the device values above were changed, so a second
  // controller is needed to see creation set them. No frame runs before the checks: adding the
  // component is enough. The drag threshold comes later, with the start.
  harness.make("Other").addComponent<SceneController>();
  EXPECT_EQ(harness.device().targetFrameRate, 60);
  EXPECT_EQ(harness.device().vSyncCount, 0);
  auto& events = harness.make("EventSystem").addComponent<plat::EventSystem>();
  lobby->eventSystem = &events;
  start();
  EXPECT_EQ(events.pixelDragThreshold, 0);  // a screen that reports no dots per inch
}

TEST_F(LobbyStartScene, EveryCardListIsFilledOnceWhileItsPanelIsShown) {
  ScreenLog log;
  auto card = [&](const char* id, plat::GameObject* panel) {
    plat::GameObject& o = harness.make(id, panel);
    FakeScreen& f = o.addComponent<FakeScreen>();
    f.id = id;
    f.log = &log;
    // Runs right after the call is noted, so each record is followed by the state of the card's
    // panel at that moment. `panel` is captured by value because the lambda runs in start(), long
    // after card() has returned.
    f.onCall = [&log, panel] { log.calls.push_back(panel->activeInHierarchy() ? "live" : "dead"); };
    return plat::Ref<plat::GameObject>(&o);
  };
  lobby->UnitScrollpanelItem = {card("hero", lobby->UnitScrollPanel.get())};
  lobby->LabScrollpanelItem = {card("lab", lobby->LabPanel.get())};
  lobby->TrophyScrollpanelItem = {card("trophy", lobby->TrophyPanel.get())};
  // The empty entries must be skipped. Of the two filled ones, slot 12 is refreshed and slot 35
  // must be left alone.
  lobby->ShopScrollpanelItem.assign(36, nullptr);
  lobby->ShopScrollpanelItem[12] = card("shop12", lobby->ShopPanel.get());
  lobby->ShopScrollpanelItem[35] = card("shop35", lobby->ShopPanel.get());  // not a card
  start();
  // The whole log is compared, so a second fill or another order fails too. The panels are live
  // during the fill although they are hidden once the start is over.
  EXPECT_EQ(log.calls, (std::vector<std::string>{"hero.DataUpdate()", "live", "lab.DataUpdate()",
                                                 "live", "trophy.DataUpdate()", "live",
                                                 "shop12.DataUpdate()", "live"}));
}

TEST_F(LobbyStartScene, ModeLocksOpenAtTheirGatesAndTheRatingButtonFromLevel21) {
  start();
  struct Case {
    int32_t passed, current, rating, adsTaken;
    bool boss, survival, rank, ratingShown, adOn;
  };
  // The rows stand on both sides of each gate: 100 and 101 for the boss, 200 and 201 for survival,
  // 300 and 301 for the ranking. The ad button goes off at 5 ads taken in a day, while 4 still
  // leave it on.
  const Case cases[] = {
      {100, 20, 0, 4, false, false, false, false, true},
      {101, 21, 0, 5, true, false, false, true, false},
      {200, 21, 1, 0, true, false, false, false, true},
      {201, 400, 0, 0, true, true, false, true, true},
      {300, 400, 0, 0, true, true, false, true, true},
      {301, 660, 0, 0, true, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("passed " + std::to_string(c.passed));
    gd.passedLevel = c.passed;
    gd.currentLevel = c.current;
    gd.RatingRewardflag = c.rating;
    gd.AdDayCount = c.adsTaken;
    // Set by hand since start() ran only once, at level 1. The check below is then that the
    // refresh leaves the button as it was.
    lobby->RatingBtnObject->setActive(c.current >= 21 && c.rating == 0);  // as the start left it
    lobby->DisplayDataUpdate();
    EXPECT_EQ(drawn(lobby->LockImage1), !c.boss);
    EXPECT_EQ(drawn(lobby->BtnDarkImage), c.boss);
    EXPECT_EQ(drawn(lobby->LockImage2), !c.survival);
    EXPECT_EQ(drawn(lobby->BtnWalkingDeadImage), c.survival);
    EXPECT_EQ(drawn(lobby->LockImage3), !c.rank);
    EXPECT_EQ(drawn(lobby->BtnRankImage), c.rank);
    EXPECT_EQ(shown(lobby->RatingBtnObject), c.ratingShown);
    EXPECT_EQ(lobby->BtnAD->interactable, c.adOn);
  }
}

TEST_F(LobbyStartScene, StageRewardAndRecordTexts) {
  start();
  struct Case {
    int32_t level, survival;
    const char *stage, *reward, *record;
  };
  // Ten levels make a stage: level 500 is 49 full stages and a tenth level, so 50-10, and 501
  // begins 51-1. The reward starts at 5 and gains one every 20 levels up to 30: 5 + 499/20 is 29
  // at level 500, while 660 stays at 30. Records count minutes without hours, so 3725 seconds read
  // 62:05.
  const Case cases[] = {
      {1, 0, "1-1", "x5", "recordTxt 00:00"},       {10, 3725, "1-10", "x5", "recordTxt 62:05"},
      {11, 6000, "2-1", "x5", "recordTxt 100:00"},  {21, 59, "3-1", "x6", "recordTxt 00:59"},
      {500, 0, "50-10", "x29", "recordTxt 00:00"},  {501, 0, "51-1", "x30", "recordTxt 00:00"},
      {660, 0, "66-10", "x30", "recordTxt 00:00"},
  };
  // The survival gate lies above the boss gate, so both modes are open and both of their texts are
  // filled.
  gd.passedLevel = gd.SurvivalPossibleStage;
  gd.Boss_currentLevel = 7;
  for (const Case& c : cases) {
    gd.currentLevel = c.level;
    gd.SurvivalTime = c.survival;
    lobby->DisplayDataUpdate();
    EXPECT_EQ(text(lobby->StageTxt), c.stage);
    EXPECT_EQ(text(lobby->RewardRubyTxt), c.reward);
    EXPECT_EQ(text(lobby->WalkingDeadStageTxt), c.record);
    EXPECT_EQ(text(lobby->DarkStageTxt), "7");
  }
}

TEST_F(LobbyStartScene, TheBattleTutorialPausesOnlyWhileItHasNotBeenSeen) {
  start();
  // A speed other than 1 shows that the tutorial's pause replaces whatever speed was running.
  harness.time().timeScale = 2;
  lobby->GameTutorialPop();
  // The popup waits in game time: it is still hidden after 1.4 seconds and up by 1.6.
  harness.gameSeconds(1.4f);
  EXPECT_FALSE(shown(lobby->PanelTutorial));
  harness.gameSeconds(0.2f, 60);  // game time stops when it shows
  EXPECT_TRUE(shown(lobby->PanelTutorial));
  EXPECT_EQ(harness.time().timeScale, 0.0f);
  EXPECT_EQ(lobby->PanelTutorial->getComponent<PanelTutorial>()->PopIndex, 0);

  lobby->PanelTutorial->setActive(false);
  harness.time().timeScale = 1;
  // Entry 0 belongs to the battle tutorial, whose PopIndex is 0 above. Once it is set, neither the
  // popup nor the pause may come, even after 2 seconds.
  gd.TutorState[0] = 1;
  lobby->GameTutorialPop();
  harness.gameSeconds(2);
  EXPECT_FALSE(shown(lobby->PanelTutorial));
  EXPECT_EQ(harness.time().timeScale, 1.0f);
}

// A lone panel with an image and the fade, without the lobby prefab. The harness is a member of
// the base class, so it exists before `panel` is made from it.
class Fades : public LobbyTest {
 protected:
  Fades() {
    panel.addComponent<plat::Image>();
    fade = &panel.addComponent<PanelFade>();
  }
  float alpha() { return panel.getComponent<plat::Image>()->color.a; }
  plat::GameObject& panel = harness.make("panelFade");
  PanelFade* fade = nullptr;
};

TEST_F(Fades, RunOnRealTimeAndEndAtTimeScaleOne) {
  // With game time stopped, a fade that counted game seconds would stay at its first alpha.
  harness.time().timeScale = 0;
  fade->fadeOut();
  EXPECT_EQ(alpha(), 1.0f);
  harness.realSeconds(0.25f);
  EXPECT_GT(alpha(), 0.0f);
  EXPECT_LT(alpha(), 1.0f);
  // Together 0.6 real seconds, enough for the fade to end; at 0.25 it was still under way.
  harness.realSeconds(0.35f);
  EXPECT_FALSE(panel.activeSelf());  // a fade-out ends hidden
  EXPECT_EQ(harness.time().timeScale, 1.0f);

  panel.setActive(true);
  harness.time().timeScale = 2.2f;  // a battle at speed
  fade->fadeIn2("");
  EXPECT_EQ(alpha(), 0.0f);
  harness.realSeconds(0.3f);
  EXPECT_TRUE(panel.activeSelf());  // a fade-in stays, covering
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_EQ(harness.time().timeScale, 1.0f);
  EXPECT_EQ(fade->cScene, "");
}

TEST_F(Fades, ANewFadeCancelsTheRunningOneWithoutItsEnd) {
  fade->fadeOut();
  harness.realSeconds(0.2f);
  // Zero here lets the last check see that the new fade's end, too, sets the speed to 1.
  harness.time().timeScale = 0;
  fade->fadeIn("LevelMenu");
  EXPECT_EQ(alpha(), 0.0f);
  // Long enough for the cancelled fade as well: 0.8 seconds after its start it would have hidden
  // the panel.
  harness.realSeconds(0.6f);
  EXPECT_TRUE(panel.activeSelf());  // the fade-out's hiding never ran
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_EQ(harness.time().timeScale, 1.0f);
  EXPECT_EQ(fade->cScene, "LevelMenu");
}

}  // namespace
