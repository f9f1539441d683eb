/*
 * Runs a developer panel in the lobby that changes the test counters, the game speed and the saved
 * values. The speed and counter buttons change GameData first, then refresh the texts and either
 * set the world's time scale or write to the prefs store. InstallInLobby builds the panel from its
 * prefab and links panel and lobby to each other; the data buttons use that link to refresh the
 * lobby. The code exists only in builds with the developer tools.
 */
#include "devtools/leveling/LevelingPopScript.hpp"

#if CASTLE_DEVTOOLS

#include <algorithm>

#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "devtools/leveling/LevelingPresets.hpp"
#include "lobby/SceneController.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PanelAnimation.hpp"
#include "platform/ui/Text.hpp"

namespace {

// Switches the object a component sits on; the overload below takes a reference to the object
// itself. Both skip an empty reference, so a panel with unset fields keeps working.
template <class T>
void show(const plat::Ref<T>& r, bool on) {
  if (T* c = r.get()) c->gameObject().setActive(on);
}
void show(const plat::Ref<plat::GameObject>& r, bool on) {
  if (plat::GameObject* o = r.get()) o->setActive(on);
}
void write(const plat::Ref<plat::Text>& r, std::string text) {
  if (plat::Text* t = r.get()) t->text = std::move(text);
}

}  // namespace

void LevelingPopScript::describe(plat::Describe<LevelingPopScript>& d) {
  d.field("SceneController", &LevelingPopScript::SceneController)
      .field("AutoTestBtnRadio", &LevelingPopScript::AutoTestBtnRadio)
      .field("AutoTestAllUnitOpenRadio", &LevelingPopScript::AutoTestAllUnitOpenRadio)
      .field("AutoTestSpeed", &LevelingPopScript::AutoTestSpeed)
      .field("LevelingStageTxt", &LevelingPopScript::LevelingStageTxt)
      .field("LevelingStageTxt100", &LevelingPopScript::LevelingStageTxt100)
      .field("DeleteConfirm", &LevelingPopScript::DeleteConfirm)
      .method("OpenOnClick", &LevelingPopScript::OpenOnClick)
      .method("CloseOnClick", &LevelingPopScript::CloseOnClick)
      .method("TxtUpdate", &LevelingPopScript::TxtUpdate)
      .method("TestAutoInit", &LevelingPopScript::TestAutoInit)
      .method("TestAutoTestBtn", &LevelingPopScript::TestAutoTestBtn)
      .method("TestAutoSpeedPlus", &LevelingPopScript::TestAutoSpeedPlus)
      .method("TestAutoSpeedMinus", &LevelingPopScript::TestAutoSpeedMinus)
      .method("TestLevelingStagePlus100", &LevelingPopScript::TestLevelingStagePlus100)
      .method("TestLevelingStageMinus100", &LevelingPopScript::TestLevelingStageMinus100)
      .method("TestLevelingStagePlus", &LevelingPopScript::TestLevelingStagePlus)
      .method("TestLevelingStageMinus", &LevelingPopScript::TestLevelingStageMinus)
      .method("TestLevelingPlus", &LevelingPopScript::TestLevelingPlus)
      .method("TestLevelingMinus", &LevelingPopScript::TestLevelingMinus)
      .method("TestLevelingBossPlus", &LevelingPopScript::TestLevelingBossPlus)
      .method("TestLevelingBossMinus", &LevelingPopScript::TestLevelingBossMinus)
      .method("TestLevelingUpdate", &LevelingPopScript::TestLevelingUpdate)
      .method("DataSetBtn", &LevelingPopScript::DataSetBtn)
      .method("TestAllUnitOpenBtn", &LevelingPopScript::TestAllUnitOpenBtn)
      .method("TestDeleteBtn", &LevelingPopScript::TestDeleteBtn)
      .method("TestDeleteOkBtn", &LevelingPopScript::TestDeleteOkBtn)
      .method("TestDeleteCancelBtn", &LevelingPopScript::TestDeleteCancelBtn)
      .method("QuitGame", &LevelingPopScript::QuitGame);
}

::SceneController* LevelingPopScript::Lobby() const {
  // Inside this class the plain name SceneController is the field, so the lobby's class needs the
  // leading "::".
  if (plat::GameObject* o = SceneController.get())
    if (auto* c = o->getComponent<::SceneController>()) return c;
  return nullptr;
}

// Returns the panel, or null with an error in the log when the canvas, the prefab or the panel in
// it is missing. It does not look for an earlier panel, so each successful call adds another; call
// it once per lobby.
LevelingPopScript* LevelingPopScript::InstallInLobby(::SceneController& lobby) {
  plat::Transform* canvas = lobby.gameObject().transform().find(kLobbyCanvas);
  if (!canvas) {
    plat::log::error(std::string("leveling panel: the lobby has no ") + kLobbyCanvas);
    return nullptr;
  }
  std::string error;
  plat::GameObject* root = plat::SceneLoader::instantiatePrefab(kLobbyPrefab, canvas, &error);
  if (!root) {
    plat::log::error("leveling panel: " + error);
    return nullptr;
  }
  // Above the lobby's buttons, below its panels and popups, so the button never shows through
  // a popup: just before the first of the lobby's panels that lies on the canvas.
  int at = canvas->childCount() - 1;
  // Panels that are unset or lie under another parent are passed over, because their index counts
  // among other siblings.
  for (const plat::Ref<plat::GameObject>& p :
       {lobby.UnitScrollPanel, lobby.LabPanel, lobby.ShopPanel, lobby.TrophyPanel,
        lobby.UnitUpgradePop, lobby.UnitReplacePop, lobby.ShopWeaponpanel, lobby.BattleConfirmPop,
        lobby.ADConfirmPop, lobby.DayItemConfirmPop, lobby.SettingPanel, lobby.GuideTutorial,
        lobby.PanelTutorial, lobby.ConfirmPop, lobby.ConfirmPop2})
    if (const plat::GameObject* o = p.get(); o && o->transform().parent() == canvas)
      at = std::min(at, o->transform().siblingIndex());
  // The smallest index found wins: with panels at 5 and 7 the root goes to 5, in front of neither.
  // With no panel on the canvas it keeps the last place.
  root->transform().setSiblingIndex(at);
  auto* panel = root->getComponentInChildren<LevelingPopScript>(true);
  if (!panel) {
    plat::log::error(std::string("leveling panel: ") + kLobbyPrefab + " holds no panel");
    // The root already hangs on the canvas here, so it has to be taken away again.
    plat::world().destroy(*root);
    return nullptr;
  }
  // These two references are the link: Lobby() finds the lobby through the first, and the lobby
  // reaches the panel through the second.
  panel->SceneController = &lobby.gameObject();
  lobby.LevelTestpanel = &panel->gameObject();
  return panel;
}

void LevelingPopScript::OpenOnClick() {
  plat::GameObject& self = gameObject();
  self.setActive(true);
  // Closing leaves the delete question as it was, so one left open is hidden here at the next
  // opening.
  show(DeleteConfirm, false);
  if (auto* anim = self.getComponent<plat::PanelAnimation>()) {
    // Reset first, so that the opening animation plays from its beginning each time.
    anim->reset();
    anim->play();
  }
  TxtUpdate();
}

void LevelingPopScript::CloseOnClick() { gameObject().setActive(false); }

// Sets the world's time scale from the test speed or, with test mode off, from the chosen battle
// speed. The limits of 1 to 3 are applied to the value in GameData itself, so the stored number
// and the running speed agree.
void LevelingPopScript::ApplyTimeScale() {
  GameData& gd = GameData::getInstance();
  float& scale = plat::world().time().timeScale;
  if (gd.test_SpeedMode) {
    gd.test_SpeedX = std::clamp(gd.test_SpeedX, 1.0f, 3.0f);
    scale = gd.test_SpeedX;
  } else {
    // A number outside the table picks the nearest entry: with three entries, 7 reads entry 2 and
    // -1 reads entry 0.
    const size_t no = size_t(std::clamp<int32_t>(gd.BattelSpeedNo, 0, int32_t(gd.BattelSpeed.size()) - 1));
    gd.BattelSpeed[no] = std::clamp(gd.BattelSpeed[no], 1.0f, 3.0f);
    scale = gd.BattelSpeed[no];
  }
}

void LevelingPopScript::ShowSpeed() {
  write(AutoTestSpeed, plat::fmt::general(GameData::getInstance().test_SpeedX));
}

// The texts show multiples of the counters: a testLevelingStage of 3 reads 30, a
// testLevelingStage100 of 3 reads 15. Since it ends in TestAutoInit, opening the panel also
// applies the time scale.
void LevelingPopScript::TxtUpdate() {
  const GameData& gd = GameData::getInstance();
  write(LevelingStageTxt, " " + std::to_string(gd.testLevelingStage * 10));
  write(LevelingStageTxt100, " " + std::to_string(gd.testLevelingStage100 * 5));
  TestAutoInit();
}

void LevelingPopScript::TestAutoInit() {
  show(AutoTestBtnRadio, GameData::getInstance().test_SpeedMode);
  // Comes before ShowSpeed, because it may clamp the very value that the label shows.
  ApplyTimeScale();
  show(AutoTestAllUnitOpenRadio, false);
  ShowSpeed();
}

void LevelingPopScript::TestAutoTestBtn() {
  GameData& gd = GameData::getInstance();
  // Switching off goes back to the battle speed but keeps test_SpeedX for the next time.
  gd.test_SpeedMode = !gd.test_SpeedMode;
  show(AutoTestBtnRadio, gd.test_SpeedMode);
  ApplyTimeScale();
  ShowSpeed();
}

void LevelingPopScript::TestAutoSpeedPlus() {
  GameData& gd = GameData::getInstance();
  // From 1 the steps run 1.4, 1.8, 2.2 and so on; in test mode ApplyTimeScale cuts a step that
  // passes 3.
  if (gd.test_SpeedX < 3) gd.test_SpeedX += 0.4f;
  ApplyTimeScale();
  ShowSpeed();
}

void LevelingPopScript::TestAutoSpeedMinus() {
  GameData& gd = GameData::getInstance();
  // A step down needs at least 1.5, so it does not go below 1.1: 1.8 falls to 1.4 and stays there.
  if (gd.test_SpeedX >= 1.5f) gd.test_SpeedX -= 0.4f;
  ApplyTimeScale();
  ShowSpeed();
}

void LevelingPopScript::TestLevelingStagePlus100() {
  GameData& gd = GameData::getInstance();
  // The counter starts at one and stops at kCount, the last number DataSetBtn accepts.
  if (gd.testLevelingStage100 <= LevelingPresets::kCount - 1) ++gd.testLevelingStage100;
  TestLevelingUpdate();
}

void LevelingPopScript::TestLevelingStageMinus100() {
  GameData& gd = GameData::getInstance();
  if (gd.testLevelingStage100 >= 2) --gd.testLevelingStage100;
  TestLevelingUpdate();
}

void LevelingPopScript::TestLevelingStagePlus() {
  GameData& gd = GameData::getInstance();
  // Stops at 100, which the text shows as 1000; the minus button stops at 1.
  if (gd.testLevelingStage <= 99) ++gd.testLevelingStage;
  TestLevelingUpdate();
}

void LevelingPopScript::TestLevelingStageMinus() {
  GameData& gd = GameData::getInstance();
  if (gd.testLevelingStage >= 2) --gd.testLevelingStage;
  TestLevelingUpdate();
}

// These four only rewrite and save the counters.
void LevelingPopScript::TestLevelingPlus() { TestLevelingUpdate(); }
void LevelingPopScript::TestLevelingMinus() { TestLevelingUpdate(); }
void LevelingPopScript::TestLevelingBossPlus() { TestLevelingUpdate(); }
void LevelingPopScript::TestLevelingBossMinus() { TestLevelingUpdate(); }

// Common ending of the counter buttons: it shows both counters but stores only testLevelingStage.
void LevelingPopScript::TestLevelingUpdate() {
  const GameData& gd = GameData::getInstance();
  write(LevelingStageTxt, " " + std::to_string(gd.testLevelingStage * 10));
  write(LevelingStageTxt100, " " + std::to_string(gd.testLevelingStage100 * 5));
  plat::Prefs& store = plat::prefs();
  store.setInt(SaveKeys::testLevelingStage, gd.testLevelingStage);
  store.flush();
}

void LevelingPopScript::DataSetBtn() {
  GameData& gd = GameData::getInstance();
  const int32_t number = gd.testLevelingStage100;
  // Preset numbers begin at one and the list at zero, so number 1 applies entry 0; the check keeps
  // the index inside the list.
  if (number >= 1 && number <= LevelingPresets::kCount) {
    std::string error;
    if (const auto presets = LevelingPresets::Load(error))
      LevelingPresets::Apply((*presets)[size_t(number - 1)], gd);
    else
      plat::log::error("leveling presets: " + error + "; no preset applied");
  }
  // Reached with or without a preset: if loading fails, the current game data is still saved, with
  // this value in it.
  gd.StimPackIn = 3;
  plat::Prefs& store = plat::prefs();
  LevelingPresets::Save(gd, store);
  store.flush();
  // The values are saved by now; without a lobby only the refresh is left out.
  if (::SceneController* lobby = Lobby()) {
    lobby->DataUpdate();
    lobby->UnitScrollpanelItemUpdateFunction(-1);
    lobby->LabpanelItemUpdateFunction(-1);
    lobby->ShoppanelItemUpdateFunction();
    lobby->TrophypanelItemUpdateFunction();
  }
}

// Reads equipment and unit flags back from the store, replacing what GameData holds, and itself
// saves nothing. Where no value is stored, slot 0 gets hero 0, the other slots get -1, and units
// 0, 7, 8 and 9 count as open.
void LevelingPopScript::TestAllUnitOpenBtn() {
  show(AutoTestAllUnitOpenRadio, false);
  GameData& gd = GameData::getInstance();
  plat::Prefs& store = plat::prefs();
  for (int i = 0; i < 10; ++i) gd.equip_Hero[size_t(i)] = store.getInt(SaveKeys::equip_Hero(i), i == 0 ? 0 : -1);
  for (int i = 0; i < 10; ++i)
    gd.UnitOpen[size_t(i)] = store.getInt(SaveKeys::UnitOpen(i), (i == 0 || i >= 7) ? 1 : 0);
  if (::SceneController* lobby = Lobby()) {
    lobby->DataUpdate();
    lobby->UnitScrollpanelItemUpdateFunction(-1);
  }
}

// Only asks; nothing is deleted until TestDeleteOkBtn.
void LevelingPopScript::TestDeleteBtn() { show(DeleteConfirm, true); }

void LevelingPopScript::TestDeleteCancelBtn() { show(DeleteConfirm, false); }

void LevelingPopScript::TestDeleteOkBtn() {
  plat::Prefs& store = plat::prefs();
  // Clears the whole store, not just the values this panel writes.
  store.deleteAll();
  store.flush();
  plat::log::info("leveling panel: every saved value deleted");
  // GameData still holds the old values in memory, and a later save would write them back, so the
  // game ends here.
  QuitGame();
}

void LevelingPopScript::QuitGame() { plat::ctx().device().quit(); }

#endif
