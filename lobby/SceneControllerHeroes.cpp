// The lobby controller's hero screens: the hero list and its cards, the hero upgrade popup
// opened from a card, the formation editor, and the hero rules the lobby runs (unlocks, totals,
// placement). The sprite tables the hero screens and the battle draw from are set here too.
#include <algorithm>

#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/LobbyViews.hpp"
#include "lobby/SceneController.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

// Runs the hero list, the upgrade popup and the formation editor, and forwards unlocks and stat
// totals to the progression rules. A card press opens the upgrade popup in place of the list, or a
// question if the hero is still locked. Two GameData flags tell the closing code what to redraw:
// DataUpdateFlag asks for a lobby refresh, and UnitUpgradeUpdateFlag for a hero card. Both are
// cleared when their screen opens. Hero numbers run from 0 to 9, and -1 stands for all cards in a
// redraw.
void SceneController::describeHeroes(plat::Describe<SceneController>& d) {
  using S = SceneController;
  d.field("UnitScrollPanel", &S::UnitScrollPanel)
      .field("UnitUpgradePop", &S::UnitUpgradePop)
      .field("UnitReplacePop", &S::UnitReplacePop)
      .field("UnitScrollpanelItem", &S::UnitScrollpanelItem)
      .field("Unitspr", &S::Unitspr)
      .field("Skillspr", &S::Skillspr)
      .field("Weaponspr0", &S::Weaponspr0)
      .field("Weaponspr1", &S::Weaponspr1)
      .field("Weaponspr2", &S::Weaponspr2)
      .field("Weaponspr3", &S::Weaponspr3)
      .field("Weaponspr4", &S::Weaponspr4)
      .field("Weaponspr5", &S::Weaponspr5)
      .field("Weaponspr6", &S::Weaponspr6)
      .field("Weaponspr7", &S::Weaponspr7)
      .field("Weaponspr8", &S::Weaponspr8)
      .field("Weaponspr9", &S::Weaponspr9)
      .field("Weaponspr10", &S::Weaponspr10)
      .method("UnitScrollpanelItemUpdateFunction", &S::UnitScrollpanelItemUpdateFunction)
      .method("UpgradePopBtnOnClick", &S::UpgradePopBtnOnClick)
      .method("UnitScrollCloseOnClick", &S::UnitScrollCloseOnClick)
      .method("UnitScrollPanelActive", &S::UnitScrollPanelActive)
      .method("HeroEquipFunction", &S::HeroEquipFunction)
      .method("UnitEquip_EffectConfirmPop_Close", &S::UnitEquip_EffectConfirmPop_Close)
      .method("UnitOpen", &S::UnitOpen)
      .method("UnitTotalStatDecide", &S::UnitTotalStatDecide)
      .routine("showOnStartup2", &S::showOnStartup2);
}

// Gives a pointer to the controller's own list, not a copy, so it must not outlive the controller.
// Tables 0 to 10 exist; -1 or 11 gives null.
const std::vector<std::string>* SceneController::weaponSprites(int32_t table) const {
  const std::vector<std::string>* tables[] = {&Weaponspr0, &Weaponspr1, &Weaponspr2, &Weaponspr3,
                                              &Weaponspr4, &Weaponspr5, &Weaponspr6, &Weaponspr7,
                                              &Weaponspr8, &Weaponspr9, &Weaponspr10};
  return table >= 0 && size_t(table) < std::size(tables) ? tables[table] : nullptr;
}

// The flag is cleared on opening, so closing the list refreshes the lobby only for a change
// flagged since then.
void SceneController::openHeroList() {
  GameData::getInstance().DataUpdateFlag = false;
  openList(UnitScrollPanel.get(), &SceneController::refreshAllHeroCards);
}

void SceneController::openFormation() {
  openList(UnitReplacePop.get(), &SceneController::refreshFormation);
}

void SceneController::refreshAllHeroCards() { UnitScrollpanelItemUpdateFunction(-1); }

void SceneController::refreshFormation() {
  if (auto* formation = viewOn<FormationView>(UnitReplacePop)) formation->DataUpdate();
}

void SceneController::UpgradePopBtnOnClick(int32_t btnNum) {
  clickSound();
  GameData& gd = GameData::getInstance();
  // Cleared even when the number is then refused, so a flag left from an earlier hero cannot make
  // BackFunction redraw a card for this visit.
  gd.UnitUpgradeUpdateFlag = false;
  if (btnNum < 0 || btnNum >= kHeroCount) return;
  if (gd.UnitOpen[size_t(btnNum)] != 0) {
    plat::GameObject* pop = UnitUpgradePop.get();
    show(pop, true);
    playIn(pop, false);
    if (auto* upgrade = viewOn<UpgradePopView>(UnitUpgradePop)) {
      // The weapon menu index is one above the hero number: hero 3 selects index 4, while
      // AllDataUpdate takes 3 itself.
      upgrade->SetWeaponMenuSelectIndex(btnNum + 1);
      upgrade->AllDataUpdate(btnNum);
    }
    hide(UnitScrollPanel.get());
    UpgradeTutorialPop();
  } else {
    openConfirm(btnNum, 0);
  }
}

void SceneController::UnitScrollCloseOnClick() {
  hide(UnitScrollPanel.get());
  if (consumeUpdateFlag()) DataUpdate();
}

void SceneController::UnitScrollPanelActive() { show(UnitScrollPanel.get(), false); }

// Puts the hero in the first free slot and saves it at once. A negative slot value means free. A
// hero already placed, or a number outside 0 to 9, changes nothing.
void SceneController::HeroEquipFunction(int32_t tunit_No) {
  GameData& gd = GameData::getInstance();
  if (tunit_No < 0 || tunit_No >= kHeroCount) return;
  // A hero stands in one slot at most.
  if (std::find(gd.equip_Hero.begin(), gd.equip_Hero.end(), tunit_No) != gd.equip_Hero.end())
    return;
  // The order is the preference: with slot 1 taken and slot 3 free, the hero goes to 3. Slot 2 is
  // not filled here, and when these four are taken the formation stays as it is.
  for (int32_t slot : {1, 3, 0, 4}) {
    if (gd.equip_Hero[size_t(slot)] >= 0) continue;
    gd.equip_Hero[size_t(slot)] = tunit_No;
    plat::prefs().setInt(SaveKeys::equip_Hero(slot), tunit_No);
    plat::prefs().flush();
    return;
  }
}

// The sign is tested before the conversion to size_t, which would turn -1 into a huge index. The
// upper bound is left to the caller.
void SceneController::UnitScrollpanelItemUpdateFunction(int32_t uindex) {
  if (uindex < 0) {
    refreshCards(UnitScrollpanelItem, 0, kHeroCount - 1);
  } else {
    refreshCards(UnitScrollpanelItem, size_t(uindex), size_t(uindex));
  }
}

// The order matters: totals first, then the lobby and the popup that show them.
void SceneController::RedrawHero(int32_t tUnitNo) {
  UnitTotalStatDecide(tUnitNo);
  DisplayDataUpdate();
  if (auto* upgrade = viewOn<UpgradePopView>(UnitUpgradePop)) upgrade->AllDataUpdate(tUnitNo);
}

void SceneController::UnitEquip_EffectConfirmPop_Close(int32_t tUnitNo) {
  RedrawHero(tUnitNo);
  hide(ConfirmPop.get());
}

void SceneController::UnitOpen() {
  withRules([](ProgressionRules& r) { r.unitOpen(); });
}

void SceneController::UnitTotalStatDecide(int32_t unit_No) {
  withRules([&](ProgressionRules& r) { r.unitTotalStatDecide(unit_No); });
}

// Starts the routine by its registered name, so this string must match the one in describeHeroes.
void SceneController::UpgradeTutorialPop() { startRoutine("showOnStartup2"); }

plat::Routine SceneController::showOnStartup2() {
  co_await plat::waitSeconds(0.5f);
  // Read after the wait, so a tutorial state that changes during the half second still counts. A
  // value other than 0 ends the routine without a panel.
  if (GameData::getInstance().TutorState[1] != 0) co_return;
  showTutorial(GuideTutorial.get(), 1);
}
