// The lobby classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "app/GameTypes.hpp"

#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "lobby/LevelLeftPanel.hpp"
#include "lobby/PanelFade.hpp"
#include "lobby/PanelMain.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "lobby/SettingScript.hpp"

void registerLobbyTypes() {
  plat::registerType<BattleConfrimPopScript>();
  plat::registerType<ConfrimPopScript>();
  plat::registerType<ConfrimPopScript2>();
  plat::registerType<LevelLeftPanel>();
  plat::registerType<PanelFade>();
  plat::registerType<PanelMain>();
  plat::registerType<PanelTutorial>();
  plat::registerType<SceneController>();
  plat::registerType<SettingScript>();
}
