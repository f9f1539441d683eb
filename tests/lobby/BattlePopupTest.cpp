// The pre-battle, ad-reward and daily-reward popups of the lobby.
#include "LobbySceneFixture.hpp"
#include "core/SaveKeys.hpp"

namespace {

// Drives the lobby's pre-battle, ad-reward and daily-reward popups, three objects that carry the
// same script class. A test sets the shared game data, has the script refresh its texts or opens
// the popup from the lobby, and presses a button by passing its object to OnClick. Results are
// read from the labels, the game data, the saved values and the recorded battle calls. An ad's
// result arrives only after some frames have run, so tests can change the game data between the
// press and the reward.
class BattlePopups : public LobbyScene {
 protected:
  BattlePopups() { start(); }
  BattleConfrimPopScript& pre() {
    return *lobby->BattleConfirmPop->getComponent<BattleConfrimPopScript>();
  }
  BattleConfrimPopScript& ad() { return *lobby->ADConfirmPop->getComponent<BattleConfrimPopScript>(); }
  BattleConfrimPopScript& daily() {
    return *lobby->DayItemConfirmPop->getComponent<BattleConfrimPopScript>();
  }
  // The buttons sit under the popup's "Window" child; a wrong name would leave find with nothing
  // to dereference.
  plat::GameObject& popButton(const plat::Ref<plat::GameObject>& pop, const std::string& name) {
    return pop->transform().find("Window/" + name)->gameObject();
  }
};

TEST_F(BattlePopups, ThePreBattlePopupShowsTheLevelAndTheTipOfItsBlock) {
  struct Case {
    int32_t level, clear;
    const char *stage, *tip;
  };
  // Ten levels make a chapter, counted from 1: level 115 is 12-5, and level 10 is 1-10 rather than
  // 2-0. The tips do not simply rise with the level, as 116 gives 25 but 205 gives 24. The last
  // two rows differ only in the clear flag, which replaces the tip of level 660.
  const Case cases[] = {
      {1, 0, "1-1", "StageTip_1"},     {5, 0, "1-5", "StageTip_1"},
      {10, 0, "1-10", "StageTip_2"},   {11, 0, "2-1", "StageTip_3"},
      {115, 0, "12-5", "StageTip_23"}, {116, 0, "12-6", "StageTip_25"},
      {205, 0, "21-5", "StageTip_24"}, {660, 0, "66-10", "StageTip_25"},
      {660, 1, "66-10", "StageTip_MAX"},
  };
  for (const Case& c : cases) {
    gd.currentLevel = c.level;
    gd.clearFlag = c.clear;
    pre().BattleTxtUpdate(0);
    EXPECT_EQ(text(pre().BattleConfirmStageTxt2), c.stage);
    EXPECT_EQ(text(pre().BattleConfirmTipTxt), c.tip) << c.level;
  }
  EXPECT_EQ(text(pre().BattleConfirmStageTxt), "BattleConfirmStage");
  EXPECT_EQ(text(pre().BattleConfirmStartTxt), "BattleConfirmStart");
  EXPECT_EQ(text(pre().Title_2XTxt), "Title2XTxt");
  EXPECT_TRUE(pre().BattleIcon[0]->enabled());
  // Each mode lights its own icon and turns the others off.
  EXPECT_FALSE(pre().BattleIcon[1]->enabled() || pre().BattleIcon[2]->enabled());
}

TEST_F(BattlePopups, BossAndSurvivalShowTheirLevelAndRecord) {
  gd.Boss_currentLevel = 42;
  pre().BattleTxtUpdate(1);
  EXPECT_EQ(text(pre().BattleConfirmStageTxt2), "42");
  EXPECT_EQ(text(pre().BattleConfirmTipTxt), "BossStageTip_1");
  EXPECT_TRUE(pre().BattleIcon[1]->enabled());
  // Boss mode has its own clear flag, separate from the one the normal stages use.
  gd.bossclearFlag = 1;
  pre().BattleTxtUpdate(1);
  EXPECT_EQ(text(pre().BattleConfirmTipTxt), "StageTip_MAX");
  // Minutes are not split into hours: 6000 s is 100 full minutes, shown as 100:00.
  for (auto [seconds, shown] : {std::pair{0, "00:00"}, {3599, "59:59"}, {6000, "100:00"}}) {
    gd.SurvivalTime = seconds;
    pre().BattleTxtUpdate(2);
    EXPECT_EQ(text(pre().BattleConfirmStageTxt2), shown);
  }
  EXPECT_EQ(text(pre().BattleConfirmStartTxt), "BattleConfirmSurvivalStart");
  EXPECT_EQ(text(pre().BattleConfirmTipTxt), "SurvivalStageTip_1");
}

TEST_F(BattlePopups, TheBattleButtonStartsTheModeOfTheLastUpdate) {
  const std::pair<int, const char*> modes[] = {
      {0, "Screen2_Active"}, {1, "BossScreen2_Active"}, {2, "SurvivalScreen2_Active"}};
  for (auto [mode, start] : modes) {
    // Each accepted press closes the popup, so it has to be opened again for the next mode.
    lobby->BattleConfirmPop->setActive(true);
    // Starts above zero so that the reset by the button can be seen.
    gd.BattleCount = 4;
    pre().BattleTxtUpdate(mode);
    pre().OnClick(&popButton(lobby->BattleConfirmPop, "btnBattle"));
    EXPECT_FALSE(shown(lobby->BattleConfirmPop));
    EXPECT_EQ(gd.BattleCount, 0);
    EXPECT_EQ(battle->calls.back(), start);
  }
  battle->calls.clear();
  lobby->BattleConfirmPop->setActive(true);
  // The button acts on the mode remembered from this update, so an unknown one leaves the popup
  // open.
  pre().BattleTxtUpdate(3);
  pre().OnClick(&popButton(lobby->BattleConfirmPop, "btnBattle"));
  EXPECT_TRUE(shown(lobby->BattleConfirmPop));  // no such mode: nothing starts
  EXPECT_TRUE(battle->calls.empty());
}

TEST_F(BattlePopups, TheAdRewardIsPaidOnlyForAFinishedVideo) {
  lobby->OnClick(&button("ADPopBtn"));
  ASSERT_TRUE(shown(lobby->ADConfirmPop));
  EXPECT_EQ(text(ad().ADItem3), "x5");
  plat::GameObject& watch = popButton(lobby->ADConfirmPop, "btnAD");

  // One outcome is used per video: the first press is skipped and the second fails. The third
  // finds the list used up, plays to the end and pays.
  harness.ads().outcomes = {plat::AdResult::Skipped, plat::AdResult::Failed};
  ad().OnClick(&watch);
  harness.frames(3);
  EXPECT_EQ(gd.Ruby, 80);
  EXPECT_TRUE(shown(lobby->ADConfirmPop));
  ad().OnClick(&watch);
  harness.frames(3);
  EXPECT_EQ(gd.Ruby, 80);
  EXPECT_TRUE(shown(lobby->ConfirmPop2));  // the failed video's notice
  lobby->ConfirmPop2->setActive(false);

  // Raised after the popup showed x5, yet 30 is paid, so the amount follows the current level and
  // not the label.
  gd.currentLevel = 600;
  gd.Ruby = gd.MaxRuby - 10;
  ad().OnClick(&watch);
  EXPECT_EQ(gd.Ruby, gd.MaxRuby - 10);  // nothing before the video has played
  harness.frames(3);
  // Starting 10 below the maximum, the 30 rubies end 20 above it.
  EXPECT_EQ(gd.Ruby, gd.MaxRuby + 20);  // x30, whole: the ad applies no cap
  EXPECT_EQ(gd.AdDayCount, 1);
  EXPECT_EQ(saved(SaveKeys::Ruby), gd.MaxRuby + 20);
  EXPECT_EQ(saved(SaveKeys::AdDayCount), 1);
  // Nothing is left unsaved, so the reward survives the game being closed right after.
  EXPECT_FALSE(harness.prefs().dirty());
  EXPECT_FALSE(shown(lobby->ADConfirmPop));
  EXPECT_EQ(battle->calls.back(), "Data_Update");
  EXPECT_EQ(text(lobby->RubyTxt), std::to_string(gd.MaxRuby + 20));
}

TEST_F(BattlePopups, TheDailyLimitIsCheckedWhenTheVideoEnds) {
  gd.AdDayCount = 4;
  lobby->OnClick(&button("ADPopBtn"));
  plat::GameObject& watch = popButton(lobby->ADConfirmPop, "btnAD");
  ad().OnClick(&watch);
  // The press was allowed at 4, but the count is checked again when the video ends, so this one
  // pays nothing and is not counted.
  gd.AdDayCount = 5;  // the last one of the day was taken meanwhile
  harness.frames(8);
  EXPECT_EQ(gd.Ruby, 80);
  EXPECT_EQ(gd.AdDayCount, 5);

  lobby->ADConfirmPop->setActive(true);
  ad().OnClick(&watch);  // at the limit: no video at all
  harness.frames(8);
  // The one video is from the first press; the second was turned away before any could start.
  EXPECT_EQ(harness.ads().shown.size(), 1u);
  EXPECT_FALSE(shown(lobby->ADConfirmPop));
  EXPECT_FALSE(lobby->BtnAD->interactable);
}

TEST_F(BattlePopups, NoVideoReadyShowsItsNotice) {
  harness.ads().ready = false;
  lobby->OnClick(&button("ADPopBtn"));
  ad().OnClick(&popButton(lobby->ADConfirmPop, "btnAD"));
  // Checked without running a frame, because the notice appears on the press itself and not as a
  // video result.
  EXPECT_TRUE(shown(lobby->ConfirmPop));
  EXPECT_EQ(confirmText(), "NetworkError");
  EXPECT_EQ(gd.Ruby, 80);
}

TEST_F(BattlePopups, TheDailyPopupShowsTheIconOfTheDaysReward) {
  gd.GetItemDayCount = 4;
  // The day count stays at 4 while the icon changes, so the day passed in picks the picture: 2 is
  // ruby, 3 bluestone and 4 greenstone.
  for (auto [day, sprite] : {std::pair{2, "ui/ruby"}, {4, "ui/greenstone"}, {3, "ui/bluestone"}}) {
    daily().DayItemTxtUpdate(day, 25);
    EXPECT_EQ(daily().ItemIcon->sprite, sprite);
  }
  EXPECT_EQ(text(daily().BattleConfirmBattleTxt), "x25");
  EXPECT_EQ(text(daily().BattleConfirmTipTxt), "attendance_Check");
  EXPECT_EQ(text(daily().BattleConfirmStartTxt), "DayConfirmADStartTxt");
  lobby->DayItemConfirmPop->setActive(true);
  daily().OnClick(&popButton(lobby->DayItemConfirmPop, "btnDayItem"));
  EXPECT_FALSE(shown(lobby->DayItemConfirmPop));
  EXPECT_EQ(battle->calls.back(), "Data_Update");
}

}  // namespace
