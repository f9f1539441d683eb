// The lobby controller's confirm and notice popups, which every screen opens (questions,
// refusals, the notices of the game services and ads), and the direct entry of the confirmed
// actions the hero upgrade popup and the lab cards step through.
#include "core/ProgressionRules.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "lobby/LobbyViews.hpp"
#include "lobby/SceneController.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

// Shows the lobby's shared question and notice popups and carries out confirmed upgrade and lab
// actions. Callers pass a number, and the script on the popup turns it into text: ConfirmPop also
// takes a hero, while ConfirmPop2 takes the number alone. A missing popup object drops the
// request. A confirmed action first changes the player data through the rules, then redraws the
// lobby's figures and the one upgrade page or lab card it concerned.
void SceneController::describeConfirm(plat::Describe<SceneController>& d) {
  using S = SceneController;
  d.field("ConfirmPop", &S::ConfirmPop)
      .field("ConfirmPop2", &S::ConfirmPop2)
      .method("NetWorkError_ConfirmPop", &S::NetWorkError_ConfirmPop)
      .method("NetWorkError_ConfirmPop2", &S::NetWorkError_ConfirmPop2)
      .method("AdShowError_ConfirmPop", &S::AdShowError_ConfirmPop)
      .method("ConfirmPop_Close", &S::ConfirmPop_Close);
}

ConfrimPopScript* SceneController::confirmPopup() const {
  plat::GameObject* pop = ConfirmPop.get();
  return pop ? pop->getComponent<ConfrimPopScript>() : nullptr;
}

void SceneController::openConfirm(int32_t tunit_No, int32_t number) {
  plat::GameObject* pop = ConfirmPop.get();
  if (!pop) return;
  show(pop, false);
  if (ConfrimPopScript* confirm = confirmPopup()) confirm->TxtUpdate(tunit_No, 0, 0, number);
  playIn(pop, false);
}

void SceneController::NetWorkError_ConfirmPop(int32_t tindex) { openConfirm(0, tindex); }

// Unlike openConfirm, this uses the second popup and its own script, so it can be shown without
// replacing the text of ConfirmPop.
void SceneController::NetWorkError_ConfirmPop2(int32_t tindex) {
  plat::GameObject* pop = ConfirmPop2.get();
  if (!pop) return;
  show(pop, false);
  playIn(pop, false);
  if (auto* notice = pop->getComponent<ConfrimPopScript2>()) notice->TxtUpdate(tindex);
}

void SceneController::AdShowError_ConfirmPop() { openConfirm(0, 901); }

void SceneController::ConfirmPop_Close() {
  DataUpdate();
  hide(ConfirmPop.get());
}

// The action number decides the branch: it maps to an upgrade page or a lab card, and one that
// maps to neither returns before the rules run. A negative hero counts as hero 0.
void SceneController::ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No,
                                            int32_t Weapon_Sel, int32_t ConfirmFunctionNo) {
  const int32_t hero = unit_No < 0 ? 0 : unit_No;
  const int32_t page = ProgressionRules::upgradePage(ConfirmFunctionNo);
  const int32_t card = ProgressionRules::labCard(ConfirmFunctionNo);
  if (page < 0 && card < 0) return;
  PLAT_ASSERT(page < 3 && card < kLabCount, "an upgrade page 0..2 or a lab card 0..6");
  withRules([&](ProgressionRules& r) {
    return r.confirmFunctionAction(hero, UnitWeapon_No, Weapon_Sel, ConfirmFunctionNo,
                                   ProgressionRules::Entry::Direct);
  });
  if (page >= 0) {
    // The totals are recomputed before the popup is refilled, so that it does not draw figures
    // from before the upgrade.
    UnitTotalStatDecide(hero);
    DisplayDataUpdate();
    if (auto* upgrade = viewOn<UpgradePopView>(UnitUpgradePop)) upgrade->DataUpdate(hero, page);
  } else {
    LabDataUpdate();
    DisplayDataUpdate();
    LabpanelItemUpdateFunction(card);
  }
}
