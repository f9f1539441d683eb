#pragma once
// The developer leveling panel of the lobby (the lobby controller's LevelTestpanel): overwrites
// the whole progression with one of 13 presets and saves it at once, steps the preset number
// and the saved leveling stage counter, switches the auto-test speed mode and its speed,
// reloads formation and unlocks from the saved data, deletes every saved value (after a
// confirmation in the panel) and quits. Every operation is bound to a button of the panel.
//
// Developer builds only: a player's build has no such class, so nothing in it can overwrite or
// delete the saved game this way. A developer build's lobby instances the developer prefab
// (InstallInLobby) under its canvas at start: the panel and the small button that opens it.
#include "devtools/DeveloperBuild.hpp"

#if CASTLE_DEVTOOLS

#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class GameObject;
class Image;
class Text;
}  // namespace plat
class SceneController;

class LevelingPopScript : public plat::Component {
  PLAT_COMPONENT(LevelingPopScript)

 public:
  static void describe(plat::Describe<LevelingPopScript>& d);

  // The object carrying the lobby controller, refreshed after a preset or a reload.
  plat::Ref<plat::GameObject> SceneController;
  // On-mark of the auto-test speed button: shown exactly while the mode is on.
  plat::Ref<plat::Image> AutoTestBtnRadio;
  // Mark of the reload button: the panel only ever hides it.
  plat::Ref<plat::Image> AutoTestAllUnitOpenRadio;
  plat::Ref<plat::Text> AutoTestSpeed;         // the auto-test speed
  plat::Ref<plat::Text> LevelingStageTxt;      // " " and the leveling stage counter x 10
  plat::Ref<plat::Text> LevelingStageTxt100;   // " " and the preset number x 5
  // The question shown before everything saved is deleted, with its two buttons.
  plat::Ref<plat::GameObject> DeleteConfirm;

  // The developer button's call: shows the panel with its question hidden, plays its
  // in-animation from the start, then writes the counters and the speed (TxtUpdate).
  void OpenOnClick();
  void CloseOnClick();
  void TxtUpdate();
  void TestAutoInit();
  void TestAutoTestBtn();
  void TestAutoSpeedPlus();
  void TestAutoSpeedMinus();
  void TestLevelingStagePlus100();
  void TestLevelingStageMinus100();
  void TestLevelingStagePlus();
  void TestLevelingStageMinus();
  void TestLevelingPlus();
  void TestLevelingMinus();
  void TestLevelingBossPlus();
  void TestLevelingBossMinus();
  void TestLevelingUpdate();
  void DataSetBtn();
  void TestAllUnitOpenBtn();
  // Asks first: shows DeleteConfirm. Its OK deletes every saved key and quits; cancel hides it.
  void TestDeleteBtn();
  void TestDeleteOkBtn();
  void TestDeleteCancelBtn();
  void QuitGame();

  // The time-scale rule of the auto-test speed mode: on, the speed clamped into 1 to 3; off,
  // the player's battle speed (its table entry clamped into 1 to 3 in place).
  static void ApplyTimeScale();

  // The developer prefab: a full-canvas root holding the lobby's developer button and the panel.
  static constexpr const char* kLobbyPrefab = "dev/DeveloperLobby";
  static constexpr const char* kLobbyCanvas = "LobbyCanvas";
  // Instances kLobbyPrefab under the lobby's canvas (the child kLobbyCanvas of the lobby's
  // object), drawn right after the lobby's own buttons and below its popups, and links the panel
  // and the lobby both ways (LevelTestpanel, SceneController). Null, with an error logged, when
  // the lobby has no canvas or the prefab cannot be built.
  static LevelingPopScript* InstallInLobby(::SceneController& lobby);

 private:
  ::SceneController* Lobby() const;
  void ShowSpeed();
};

#endif
