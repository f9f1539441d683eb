// The lobby classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "lobby/LobbyTypes.hpp"

#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "lobby/LevelLeftPanel.hpp"
#include "lobby/PanelFade.hpp"
#include "lobby/PanelMain.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "lobby/AchievementsPanel.hpp"
#include "lobby/SettingScript.hpp"
#include "lobby/templates/Camera17x9.hpp"
#include "lobby/templates/FFGrid.hpp"
#include "lobby/templates/FadeText.hpp"
#include "lobby/templates/GridScaler.hpp"
#include "lobby/templates/GridScaler2.hpp"
#include "lobby/templates/PanelBuy.hpp"
#include "lobby/templates/PanelGameOver.hpp"
#include "lobby/templates/PanelNotEnoughCoin1.hpp"
#include "lobby/templates/PanelNotEnoughCoin2.hpp"
#include "lobby/templates/PanelPause.hpp"
#include "lobby/templates/PanelReset.hpp"
#include "lobby/templates/PanelSetting.hpp"
#include "lobby/templates/PanelStrore.hpp"
#include "lobby/templates/PanelWatchVideo.hpp"
#include "lobby/templates/RefreshViewRecorder.hpp"
#include "lobby/templates/TemplatesDemo.hpp"
#include "lobby/templates/TouchLevel.hpp"

void registerLobbyTypes() {
  plat::registerType<BattleConfrimPopScript>();
  plat::registerType<Camera17x9>();
  plat::registerType<ConfrimPopScript>();
  plat::registerType<ConfrimPopScript2>();
  plat::registerType<FFGrid>();
  plat::registerType<FadeText>();
  plat::registerType<GridScaler>();
  plat::registerType<GridScaler2>();
  plat::registerType<LevelLeftPanel>();
  plat::registerType<PanelBuy>();
  plat::registerType<PanelFade>();
  plat::registerType<PanelGameOver>();
  plat::registerType<PanelMain>();
  plat::registerType<PanelNotEnoughCoin1>();
  plat::registerType<PanelNotEnoughCoin2>();
  plat::registerType<PanelPause>();
  plat::registerType<PanelReset>();
  plat::registerType<PanelSetting>();
  plat::registerType<PanelStrore>();
  plat::registerType<PanelTutorial>();
  plat::registerType<PanelWatchVideo>();
  plat::registerType<RefreshViewRecorder>();
  plat::registerType<SceneController>();
  plat::registerType<SettingScript>();
  plat::registerType<AchievementsPanel>();
  plat::registerType<TemplatesDemo>();
  plat::registerType<TouchLevel>();
}
