// The lobby controller: what its buttons and the back key do.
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

// ---- Buttons ----

bool SceneController::blockingPanelOpen() const {
  // OnClick drops a main-button press while one of these is shown, so a panel that must cover the
  // lobby belongs in this list. ShopWeaponpanel, DayItemConfirmPop and LevelTestpanel are not in
  // it and do not block the buttons by themselves.
  for (const plat::Ref<plat::GameObject>* p :
       {&ConfirmPop, &ADConfirmPop, &ConfirmPop2, &GuideTutorial, &UnitReplacePop,
        &UnitScrollPanel, &UnitUpgradePop, &LabPanel, &ShopPanel, &TrophyPanel, &SettingPanel,
        &BattleConfirmPop, &AchievementsPanel})
    if (shown(p->get())) return true;
  return false;
}

ConfrimPopScript* SceneController::confirmPopup() const {
  plat::GameObject* pop = ConfirmPop.get();
  return pop ? pop->getComponent<ConfrimPopScript>() : nullptr;
}

// The number selects the popup's text and is passed on unchanged. Where no hero is concerned,
// callers pass 0 as the unit, as the quit question does with (0, 99). Without the popup object the
// request is dropped.
void SceneController::openConfirm(int32_t tunit_No, int32_t number) {
  plat::GameObject* pop = ConfirmPop.get();
  if (!pop) return;
  show(pop, false);
  if (ConfrimPopScript* confirm = confirmPopup()) confirm->TxtUpdate(tunit_No, 0, 0, number);
  playIn(pop, false);
}

// The fill runs on a panel already shown, and playIn comes last, once the contents are in place.
// With a null panel the fill is not called either.
void SceneController::openList(plat::GameObject* panel, void (SceneController::*fill)()) {
  if (!panel) return;
  show(panel, false);
  (this->*fill)();
  playIn(panel, true);
}

// Presses are matched by the object's exact name. A name missing from the table is ignored without
// a sound, so renaming a button in the scene disconnects it.
void SceneController::OnClick(plat::GameObject* g) {
  if (!g) return;
  // The lobby's buttons by name, built once: the shop tabs (never blocked, silent) and the
  // main buttons (blocked while a blocking panel is open), each with its screen's handler.
  struct LobbyButton {
    std::string_view name;
    void (SceneController::*press)() = nullptr;
    bool sound = true;
    // A tab of 0 or more marks a shop tab. Those rows leave press null, which holds because
    // OnClick returns before it reaches the handler call.
    int32_t tab = -1;
  };
  using S = SceneController;
  // The size must follow the rows: a smaller number does not compile, and a larger one leaves
  // trailing rows without a handler.
  static const std::array<LobbyButton, 21> buttons = {{
      {"btnExit", &S::askQuit, false},
      {"btnBattle", &S::openStageBattle},
      {"ADPopBtn", &S::openAdPopup},
      {"LeaderBoardBtn", &S::openLeaderboard},
      {"TrophyBtn", &S::openAchievementScreen},
      {"RatingBtn", &S::ratingReward, false},
      {"BossBtn", &S::openBossBattle},
      {"SurvivalBtn", &S::openSurvivalBattle},
      {"SettingBtn", &S::openSettings},
      {"btnMenu0", &S::openHeroList},
      {"btnMenu1", &S::openLab},
      {"btnMenu2", &S::openShop},
      {"btnMenu3", &S::openTrophies},
      {"HelpBtn", &S::openHelp},
      {"btnUnitReplace", &S::openFormation},
      {"btnShopMenu0", nullptr, false, 0},
      {"btnShopMenu1", nullptr, false, 1},
      {"btnShopMenu2", nullptr, false, 2},
      {"btnShopMenu3", nullptr, false, 3},
      {"btnShopMenu4", nullptr, false, 4},
      {"btnShopMenu5", nullptr, false, 5},
  }};
  const auto it = std::find_if(buttons.begin(), buttons.end(),
                               [&](const LobbyButton& b) { return b.name == g->name(); });
  if (it == buttons.end()) return;
  // Tabs are handled before the blocking check because ShopPanel is itself a blocking panel:
  // checked later, a tab would be dropped whenever the shop is open.
  if (it->tab >= 0) {
    selectShopTab(it->tab);
    return;
  }
  // This stands before the sound, so a blocked press stays silent.
  if (blockingPanelOpen()) return;
  if (it->sound) clickSound();
  (this->*it->press)();
}

void SceneController::MenuPanelInit() {
  hide(UnitScrollPanel.get());
  hide(LabPanel.get());
  hide(ShopPanel.get());
  // The trophy panel is tested before it is hidden; after the hide the test would fail and the
  // refresh would be skipped.
  if (shown(TrophyPanel.get())) DataUpdate();
  hide(TrophyPanel.get());
  hide(LevelTestpanel.get());
}

// Each press undoes one step, and the order of the tests is the priority: popups first, then the
// lists and screens. With nothing left to close it asks the quit question, and since ConfirmPop is
// tested first, the next press closes that question again.
void SceneController::BackFunction() {
  GameData& gd = GameData::getInstance();
  // Returns true only when it hid something, so a chain joined with || stops at the first open
  // panel.
  auto close = [](const plat::Ref<plat::GameObject>& p) {
    if (!shown(p.get())) return false;
    hide(p.get());
    return true;
  };
  if (close(ConfirmPop) || close(ADConfirmPop) || close(ConfirmPop2)) return;
  if (shown(GuideTutorial.get())) {
    // FreezeFrame can leave the time scale at 0; closing the tutorial with the back key sets time
    // running again.
    plat::world().time().timeScale = 1;
    hide(GuideTutorial.get());
    return;
  }
  if (close(UnitUpgradePop)) {
    if (gd.UnitUpgradeUpdateFlag) {
      gd.UnitUpgradeUpdateFlag = false;
      const int32_t hero = gd.UnitUpgradeUpdateNo;
      // Only the upgraded hero's card is redrawn, as with hero 3. A number outside the heroes,
      // such as 12, becomes -1, which redraws all cards.
      UnitScrollpanelItemUpdateFunction(hero >= 0 && hero < kHeroCount ? hero : -1);
    }
    // Opening the upgrade popup hid the hero list, so closing it brings the list back.
    UnitScrollPanelActive();
    return;
  }
  if (close(ShopWeaponpanel) || close(UnitReplacePop)) return;
  if (close(UnitScrollPanel) || close(LabPanel)) {
    if (consumeUpdateFlag()) DataUpdate();
    return;
  }
  if (shown(ShopPanel.get())) {
    hide(ShopWeaponpanel.get());
    hide(ShopPanel.get());
    return;
  }
  if (close(TrophyPanel) || close(AchievementsPanel)) return;
  if (shown(SettingPanel.get())) {
    DataUpdate();
    hide(SettingPanel.get());
    return;
  }
  if (close(BattleConfirmPop) || close(LevelTestpanel)) return;
  openConfirm(0, 99);
}

// Here etime is a switch, not a duration: 0 leaves time running, and another value stops it once
// the current frame has ended. Nothing in the routine restarts it.
void SceneController::FreezeFrame(int32_t etime) {
  // The value goes in as a parameter, not a capture: a coroutine keeps its own copy of its
  // parameters, while a capture would die with the temporary lambda before the routine resumes.
  startRoutine("FreezeFrame", [](int32_t e) -> plat::Routine {
    co_await plat::endOfFrame();
    if (e != 0) plat::world().time().timeScale = 0;
  }(etime));
}

// Sets the level in memory only; nothing is written to the saved data here.
void SceneController::LevelTestFuction(int32_t tlevel) {
  GameData& gd = GameData::getInstance();
  gd.isFail = false;
  gd.passedLevel = tlevel;
  fadeIn("Game");
}

// The scene name travels as a message to the fade object, which is activated first. Without that
// object no scene change is requested.
void SceneController::fadeIn(std::string cname) {
  plat::GameObject* fade = panelFade.get();
  if (!fade) return;
  fade->setActive(true);
  fade->sendMessage("fadeIn", cname);
}
