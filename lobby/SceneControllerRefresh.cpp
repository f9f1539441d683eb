// The lobby controller: its refreshes and tutorials.
#include "lobby/SceneController.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "lobby/LobbyViews.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/AchievementsPanel.hpp"
#include "lobby/SettingScript.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PanelAnimation.hpp"
#include "platform/ui/Text.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

// ---- Refreshes ----

void SceneController::DataUpdate() {
  TropyhLevelDecide();
  UnitOpen();
  DisplayDataUpdate();
  LabDataUpdate();
}

void SceneController::DisplayDataUpdate() {
  const GameData& gd = GameData::getInstance();
  hide(TempFpaCheck.get());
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
  setText(RewardRubyTxt, "x" + amount(BattleRules::adRubyReward(gd.currentLevel)));
  for (int32_t i = 0; i < kMenuLabels && size_t(i) < menuBtnText.size(); ++i)
    setText(menuBtnText[size_t(i)], Localization::Get("menuBtn_" + std::to_string(i)));
  if (gd.RatingRewardflag == 1) hide(RatingBtnObject.get());
  drawLabTitle();
  drawTrophyTitle();
  drawShopTitles();
  setText(StageTxt, BattleRules::levelText(gd.currentLevel));
  setText(HpTxt, "HP " + plat::fmt::general(gd.Castle_Hp));
  currencies(CoinTxt2, BlueStoneTxt2, GreenStoneTxt2, RubyTxt2, StimTxt2);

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
  if (plat::Button* ad = BtnAD.get()) ad->interactable = gd.AdDayCount < gd.AdDayMaxCount;
}

void SceneController::refreshCards(const std::vector<plat::Ref<plat::GameObject>>& list,
                                   size_t from, size_t to) {
  for (size_t i = from; i <= to && i < list.size(); ++i)
    if (auto* card = viewOn<LobbyCardView>(list[i])) card->DataUpdate();
}

// ---- Tutorials ----

void SceneController::GameTutorialPop() { startRoutine("showOnStartup"); }

plat::Routine SceneController::showOnStartup() {
  co_await plat::waitSeconds(1.5f);
  if (GameData::getInstance().TutorState[0] != 0) co_return;
  if (!showTutorial(PanelTutorial.get(), 0)) co_return;
  plat::world().time().timeScale = 0;
}

void SceneController::onDestroy() {
  if (auto* local = dynamic_cast<plat::LocalGameServices*>(&plat::ctx().gameServices()))
    local->achievementsScreen = nullptr;
}

