#include "lobby/SceneController.hpp"

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"

void SceneController::describe(plat::Describe<SceneController>& d) {
  d.field("UnitUpgradePop_", &SceneController::UnitUpgradePop_)
      .field("DayItemConfirmPop", &SceneController::DayItemConfirmPop)
      .field("HpTxt", &SceneController::HpTxt)
      .method("DataUpdate", &SceneController::DataUpdate)
      .method("TropyhLevelDecide", &SceneController::TropyhLevelDecide)
      .method("UnitOpen", &SceneController::UnitOpen)
      .method("UnitTotalStatDecide", &SceneController::UnitTotalStatDecide)
      .method("LabDataUpdate", &SceneController::LabDataUpdate)
      .routine("DayGetItem", &SceneController::DayGetItem);
}

SceneController* SceneController::find() {
  plat::GameObject* obj = plat::find("SceneController");
  return obj ? obj->getComponent<SceneController>() : nullptr;
}

void SceneController::LobbyCalls::weaponGetcha(int32_t tier) {
  if (lobby_) lobby_->WeaponGetchaFunction(tier);
}

template <class F>
auto SceneController::withRules(F&& use) {
  LobbyCalls calls(this);
  ProgressionRules rules(GameData::getInstance(), plat::prefs(), calls);
  return use(rules);
}

void SceneController::start() {
  // The game manager is made before the refresh: made in the middle of it (a lobby started
  // without the title screen), its start-up would load the saved values over the refresh.
  GameManager::getInstance();
  DataUpdate();
  startRoutine("DayGetItem");
}

void SceneController::DataUpdate() {
  TropyhLevelDecide();
  UnitOpen();
  DisplayDataUpdate();
  LabDataUpdate();
}

void SceneController::TropyhLevelDecide() {
  withRules([](ProgressionRules& r) { r.tropyhLevelDecide(); });
}

void SceneController::UnitOpen() {
  withRules([](ProgressionRules& r) { r.unitOpen(); });
}

void SceneController::UnitTotalStatDecide(int32_t unit_No) {
  withRules([&](ProgressionRules& r) { r.unitTotalStatDecide(unit_No); });
}

void SceneController::LabDataUpdate() {
  withRules([](ProgressionRules& r) { r.labDataUpdate(); });
  // The full hit points are always a whole number: shown without decimals.
  HpTxt = "HP " + std::to_string(static_cast<long long>(GameData::getInstance().Castle_Hp));
}

void SceneController::ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No,
                                            int32_t Weapon_Sel, int32_t ConfirmFunctionNo) {
  const int32_t hero = unit_No < 0 ? 0 : unit_No;
  const int32_t page = ProgressionRules::upgradePage(ConfirmFunctionNo);
  const int32_t card = ProgressionRules::labCard(ConfirmFunctionNo);
  if (page < 0 && card < 0) return;
  withRules([&](ProgressionRules& r) {
    return r.confirmFunctionAction(hero, UnitWeapon_No, Weapon_Sel, ConfirmFunctionNo,
                                   ProgressionRules::Entry::Direct);
  });
  if (page >= 0) {
    UnitTotalStatDecide(hero);
    DisplayDataUpdate();
    if (plat::GameObject* pop = UnitUpgradePop_.get())
      pop->sendMessage("DataUpdate", plat::Vec2(float(hero), float(page)), plat::Send::DontRequire);
  } else {
    LabDataUpdate();
    DisplayDataUpdate();
    LabpanelItemUpdateFunction(card);
  }
}

plat::Routine SceneController::DayGetItem() {
  co_await plat::waitSeconds(1);
  const auto reward = withRules([](ProgressionRules& r) { return r.dayGetItem(); });
  if (!reward) co_return;
  if (plat::GameObject* pop = DayItemConfirmPop.get()) {
    pop->setActive(true);
    pop->sendMessage("DayItemTxtUpdate", plat::Vec2(float(reward->day), float(reward->amount)),
                     plat::Send::DontRequire);
  }
}

void SceneController::DisplayDataUpdate() {
  sendMessage("DisplayDataUpdate", {}, plat::Send::DontRequire);
}

void SceneController::LabpanelItemUpdateFunction(int32_t uindex) {
  sendMessage("LabpanelItemUpdateFunction", uindex, plat::Send::DontRequire);
}

void SceneController::WeaponGetchaFunction(int32_t tNum) {
  sendMessage("WeaponGetchaFunction", tNum, plat::Send::DontRequire);
}
