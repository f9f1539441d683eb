// The lobby controller's home screen: the currency bars, the stage and castle texts, the menu
// labels, the battle, boss, survival and leaderboard buttons with their locks, the ad reward,
// rating, settings, help and quit buttons, and the popups they open (pre-battle, ad reward,
// daily reward).
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "lobby/SettingScript.hpp"
#include "platform/core/Format.hpp"
#include "platform/device/Device.hpp"
#include "platform/ui/Button.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

// Draws the lobby's home screen and answers its buttons. DisplayDataUpdate copies the figures from
// GameData into texts, locks and button states, so code that changes the player data calls it
// afterwards. The boss, survival and leaderboard handlers check a stage requirement and open
// either their screen or a refusal. The rating and daily rewards change the player data first and
// then show a notice. Popups are looked up on each use, and a scene without one skips it.
void SceneController::describeHome(plat::Describe<SceneController>& d) {
  using S = SceneController;
  d.field("CoinTxt", &S::CoinTxt)
      .field("BlueStoneTxt", &S::BlueStoneTxt)
      .field("GreenStoneTxt", &S::GreenStoneTxt)
      .field("RubyTxt", &S::RubyTxt)
      .field("StimTxt", &S::StimTxt)
      .field("StageTxt", &S::StageTxt)
      .field("HpTxt", &S::HpTxt)
      .field("RewardRubyTxt", &S::RewardRubyTxt)
      .field("CoinTxt2", &S::CoinTxt2)
      .field("BlueStoneTxt2", &S::BlueStoneTxt2)
      .field("GreenStoneTxt2", &S::GreenStoneTxt2)
      .field("RubyTxt2", &S::RubyTxt2)
      .field("StimTxt2", &S::StimTxt2)
      .field("menuBtnText", &S::menuBtnText)
      .field("DarkStageTxt", &S::DarkStageTxt)
      .field("WalkingDeadStageTxt", &S::WalkingDeadStageTxt)
      .field("DarkTitleTxt", &S::DarkTitleTxt)
      .field("WalkingDeadTitleTxt", &S::WalkingDeadTitleTxt)
      .field("BtnAD", &S::BtnAD)
      .field("BtnDark", &S::BtnDark)
      .field("BtnWalkingDead", &S::BtnWalkingDead)
      .field("BtnRank", &S::BtnRank)
      .field("LockImage1", &S::LockImage1)
      .field("LockImage2", &S::LockImage2)
      .field("LockImage3", &S::LockImage3)
      .field("BtnDarkImage", &S::BtnDarkImage)
      .field("BtnWalkingDeadImage", &S::BtnWalkingDeadImage)
      .field("BtnRankImage", &S::BtnRankImage)
      .field("RatingBtnObject", &S::RatingBtnObject)
      .field("RatingBtn", &S::RatingBtn)
      .field("BattleConfirmPop", &S::BattleConfirmPop)
      .field("ADConfirmPop", &S::ADConfirmPop)
      .field("DayItemConfirmPop", &S::DayItemConfirmPop)
      .field("SettingPanel", &S::SettingPanel)
      .method("DisplayDataUpdate", &S::DisplayDataUpdate)
      .method("ShowLeaderboard", &S::ShowLeaderboard)
      .method("ADConfirmPopClose", &S::ADConfirmPopClose)
      .method("ADConfirmPop_Close", &S::ADConfirmPop_Close)
      .routine("DayGetItem", &S::DayGetItem)
      .routine("ShowLeaderboard", &S::ShowLeaderboardAfterDelay);
}

namespace {
// Whether a button that opens at a stage is open: the stage passed, or the auto-test speed mode.
bool opensAt(int32_t stage) {
  const GameData& gd = GameData::getInstance();
  // Passing exactly the required stage is enough: for a requirement of 10, a passed level of 9 is
  // refused and 10 is let in.
  return gd.test_SpeedMode || gd.passedLevel >= stage;
}
}  // namespace

// The boss, survival and leaderboard buttons: the lock until their stage is passed, then the
// button's picture and, under it, the boss level or the best survival time.
void SceneController::drawModeButtons() {
  const GameData& gd = GameData::getInstance();
  // The locks look at the passed level alone. The speed mode that opensAt accepts lets a press
  // through but leaves the lock drawn.
  const bool survivalOpen = gd.passedLevel >= gd.SurvivalPossibleStage;
  drawImage(LockImage2, !survivalOpen);
  drawImage(BtnWalkingDeadImage, survivalOpen);
  setText(WalkingDeadStageTxt, survivalOpen ? Localization::Get("recordTxt") + " " +
                                                  BattleConfrimPopScript::clockText(gd.SurvivalTime)
                                            : std::string());
  const bool bossOpen = gd.passedLevel >= gd.BossPossibleStage;
  drawImage(LockImage1, !bossOpen);
  drawImage(BtnDarkImage, bossOpen);
  setText(DarkStageTxt, bossOpen ? amount(gd.Boss_currentLevel) : std::string());
  const bool rankOpen = gd.passedLevel >= gd.RankPossibleStage;
  drawImage(LockImage3, !rankOpen);
  drawImage(BtnRankImage, rankOpen);
}

// Reads the player data without changing it, so it can be called repeatedly. Changes must already
// be in GameData, or the old figures are drawn again.
void SceneController::DisplayDataUpdate() {
  const GameData& gd = GameData::getInstance();
  hide(TempFpaCheck.get());
  // The same five amounts are shown in two sets of texts; one function fills both so that they
  // cannot drift apart.
  auto currencies = [&](const plat::Ref<plat::Text>& coin, const plat::Ref<plat::Text>& blue,
                        const plat::Ref<plat::Text>& green, const plat::Ref<plat::Text>& ruby,
                        const plat::Ref<plat::Text>& stim) {
    setText(coin, amount(gd.Coin));
    setText(blue, amount(gd.BlueStone));
    setText(green, amount(gd.GreenStone));
    setText(ruby, amount(gd.Ruby));
    setText(stim, amount(gd.StimPackIn));
  };
  currencies(CoinTxt, BlueStoneTxt, GreenStoneTxt, RubyTxt, StimTxt);
  // The ruby amount on the ad button follows the current level, so it has to be redrawn when the
  // level changes.
  setText(RewardRubyTxt, "x" + amount(BattleRules::adRubyReward(gd.currentLevel)));
  // Both limits are needed: a scene with 10 labels gets 0 to 9, and a longer list keeps its
  // entries from 14 on untouched.
  for (int32_t i = 0; i < kMenuLabels && size_t(i) < menuBtnText.size(); ++i)
    setText(menuBtnText[size_t(i)], Localization::Get("menuBtn_" + std::to_string(i)));
  // This only hides the button; it is not shown again here if the flag is later reset.
  if (gd.RatingRewardflag == 1) hide(RatingBtnObject.get());
  drawLabTitle();
  drawTrophyTitle();
  drawShopTitles();
  setText(StageTxt, BattleRules::levelText(gd.currentLevel));
  setText(HpTxt, "HP " + plat::fmt::general(gd.Castle_Hp));
  currencies(CoinTxt2, BlueStoneTxt2, GreenStoneTxt2, RubyTxt2, StimTxt2);

  drawModeButtons();
  // The button goes dead when the day's count reaches the maximum: with a maximum of 5 it works at
  // 4 and stops at 5. It comes back at the next redraw after the count drops.
  if (plat::Button* ad = BtnAD.get()) ad->interactable = gd.AdDayCount < gd.AdDayMaxCount;
}

void SceneController::askQuit() { openConfirm(0, 99); }

void SceneController::openStageBattle() { openBattlePopup(0); }

// The stage is checked on the press itself, so the refusal does not depend on what the lock
// picture shows.
void SceneController::openBossBattle() {
  if (opensAt(GameData::getInstance().BossPossibleStage))
    openBattlePopup(1);
  else
    openConfirm(0, 401);
}

void SceneController::openSurvivalBattle() {
  if (opensAt(GameData::getInstance().SurvivalPossibleStage))
    openBattlePopup(2);
  else
    openConfirm(0, 400);
}

// The mode is 0 for the stage battle, 1 for the boss and 2 for survival. One popup serves all
// three, so its text must be rewritten at each opening.
void SceneController::openBattlePopup(int32_t mode) {
  plat::GameObject* pop = BattleConfirmPop.get();
  if (!pop) return;
  show(pop, false);
  if (auto* battle = pop->getComponent<BattleConfrimPopScript>()) battle->BattleTxtUpdate(mode);
  playIn(pop, true);
}

void SceneController::openLeaderboard() {
  if (opensAt(GameData::getInstance().RankPossibleStage))
    GameManager::getInstance().ShowLeaderboardUI();
  else
    openConfirm(0, 402);
}

// The string names the routine registered in describeHome, which runs ShowLeaderboardAfterDelay,
// not this method again. Unlike openLeaderboard, this path has no stage check.
void SceneController::ShowLeaderboard() { startRoutine("ShowLeaderboard"); }

plat::Routine SceneController::ShowLeaderboardAfterDelay() {
  co_await plat::waitSeconds(0.5f);
  GameManager::getInstance().ShowLeaderboardUI();
}

void SceneController::openAdPopup() {
  plat::GameObject* pop = ADConfirmPop.get();
  if (!pop) return;
  show(pop, false);
  // The ad popup carries the same script type as the battle popup; ADTxtUpdate fills it for this
  // use.
  if (auto* ad = pop->getComponent<BattleConfrimPopScript>()) ad->ADTxtUpdate();
  playIn(pop, true);
}

void SceneController::ADConfirmPopClose() {
  if (shown(ADConfirmPop.get())) hide(ADConfirmPop.get());
}

void SceneController::ADConfirmPop_Close() { hide(ADConfirmPop.get()); }

// Pays the rating reward once: a flag other than 0 ends the call at the start, and the flag is set
// before the payment, so a second press pays nothing.
void SceneController::ratingReward() {
  GameData& gd = GameData::getInstance();
  if (gd.RatingRewardflag != 0) return;
  plat::Prefs& store = plat::prefs();
  gd.RatingRewardflag = 1;
  store.setInt(SaveKeys::RatingRewardflag, 1);
  // Kept to work out what was really added: going from 100 to 140 rubies reports 40, while a
  // payment cut short by MaxRuby reports the smaller difference.
  const int32_t before = gd.Ruby;
  BattleRules::payUpToCap(gd.Ruby, 40, gd.MaxRuby, SaveKeys::Ruby);
  // The flag and the reward are flushed before the link is opened, so both are stored by the time
  // the player leaves the game.
  store.flush();
  const std::string& link = GameSettings::get().ratingUrl;
  if (!link.empty()) plat::ctx().device().openUrl(link);
  if (plat::Button* button = RatingBtn.get()) button->interactable = false;
  hide(RatingBtnObject.get());
  // Redraws the ruby texts, which still show the amount from before the payment.
  DisplayDataUpdate();
  // The grant is said, as the daily and ad rewards say theirs: what reached the purse.
  plat::GameObject* pop = ConfirmPop2.get();
  if (auto* notice = pop ? pop->getComponent<ConfrimPopScript2>() : nullptr) {
    show(pop, false);
    playIn(pop, false);
    notice->ShowNotice(plat::fmt::format(Localization::Get("RatingRewardGranted"),
                                         {std::to_string(gd.Ruby - before)}));
  }
}

void SceneController::openSettings() {
  plat::GameObject* panel = SettingPanel.get();
  if (!panel) return;
  show(panel, false);
  if (auto* settings = panel->getComponent<SettingScript>()) {
    // Notes the language in force when the panel opens, before DataUpdate fills it, so the script
    // has the earlier choice to compare with.
    settings->Old_LanguageNo = GameData::getInstance().LanguageNo;
    settings->DataUpdate();
  }
  playIn(panel, true);
}

// Help uses the same panel as the upgrade tutorial but asks for set 2 instead of 1. BackFunction
// therefore closes both in the same way.
void SceneController::openHelp() {
  plat::GameObject* help = GuideTutorial.get();
  if (!help) return;
  show(help, true);
  playIn(help, false);
  if (auto* tutorial = help->getComponent<::PanelTutorial>()) tutorial->DataUpdate(2);
}

// Waits a second, then lets the rules decide whether a daily reward is due. An empty result ends
// the routine without a popup.
plat::Routine SceneController::DayGetItem() {
  co_await plat::waitSeconds(1);
  // The rules run before the popup is looked up, so a scene without the popup misses the notice,
  // not the rules' changes. The rules object exists only during this call; the result is returned
  // by value and stays valid after it.
  const auto reward = withRules([](ProgressionRules& r) { return r.dayGetItem(); });
  if (!reward) co_return;
  plat::GameObject* pop = DayItemConfirmPop.get();
  if (!pop) co_return;
  show(pop, true);
  playIn(pop, false);
  if (auto* daily = pop->getComponent<BattleConfrimPopScript>())
    daily->DayItemTxtUpdate(reward->day, reward->amount);
}
