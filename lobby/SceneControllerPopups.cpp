// The lobby controller: its confirm and notice popups and the progression rules it carries.
#include "lobby/SceneController.hpp"

#include <algorithm>
#include <array>
#include <string_view>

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

// ---- Confirm and notice popups ----

void SceneController::NetWorkError_ConfirmPop(int32_t tindex) { openConfirm(0, tindex); }

void SceneController::NetWorkError_ConfirmPop2(int32_t tindex) {
  plat::GameObject* pop = ConfirmPop2.get();
  // Without the popup object the notice is dropped and nothing else changes.
  if (!pop) return;
  show(pop, false);
  playIn(pop, false);
  if (auto* notice = pop->getComponent<ConfrimPopScript2>()) notice->TxtUpdate(tindex);
}

void SceneController::AdShowError_ConfirmPop() { openConfirm(0, 901); }

void SceneController::ConfirmPop_Close() {
  // The lobby is refreshed while the popup still covers it, then the popup goes.
  DataUpdate();
  hide(ConfirmPop.get());
}

// ---- Progression rules ----

void SceneController::ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No,
                                            int32_t Weapon_Sel, int32_t ConfirmFunctionNo) {
  // A negative hero number counts as hero 0. Lab cards pass 0 here, and the lab branch below
  // doesn't use the hero again.
  const int32_t hero = unit_No < 0 ? 0 : unit_No;
  const int32_t page = ProgressionRules::upgradePage(ConfirmFunctionNo);
  const int32_t card = ProgressionRules::labCard(ConfirmFunctionNo);
  // The number alone decides what is confirmed. One that gives neither an upgrade page nor a lab
  // card returns before any rule runs, so an unknown number changes no player data.
  if (page < 0 && card < 0) return;
  withRules([&](ProgressionRules& r) {
    return r.confirmFunctionAction(hero, UnitWeapon_No, Weapon_Sel, ConfirmFunctionNo,
                                   ProgressionRules::Entry::Direct);
  });
  if (page >= 0) {
    // The hero's totals are decided before the display and the upgrade popup are redrawn, so
    // neither is drawn from the totals held before the upgrade.
    UnitTotalStatDecide(hero);
    DisplayDataUpdate();
    if (auto* upgrade = viewOn<UpgradePopView>(UnitUpgradePop)) upgrade->DataUpdate(hero, page);
  } else {
    // The castle values must be brought up to date before the cards are drawn, because a lab card
    // reads Castle_Hp, Castle_Defence and the like straight from GameData. The last call redraws
    // the stepped card in full and the buttons of its neighbours.
    LabDataUpdate();
    DisplayDataUpdate();
    LabpanelItemUpdateFunction(card);
  }
}

