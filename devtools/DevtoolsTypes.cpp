// The developer tool classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "devtools/DevtoolsTypes.hpp"
#include "devtools/FrameCheck.hpp"
#include "devtools/drivers/AnimationEvent.hpp"
#include "devtools/drivers/Explosion.hpp"
#include "devtools/drivers/HomingFire.hpp"
#include "devtools/drivers/UnitControl.hpp"
#include "devtools/drivers/ViewScene.hpp"
#include "devtools/leveling/LevelingPopScript.hpp"
#include "lobby/SceneController.hpp"
#include "platform/scene/Component.hpp"

void registerDevtoolsTypes() {
  plat::registerType<AnimationEvent>();
  plat::registerType<Explosion>();
  plat::registerType<FrameCheck>();
  plat::registerType<HomingFire>();
#if CASTLE_DEVTOOLS
  plat::registerType<LevelingPopScript>();  // developer builds only
#endif
#if CASTLE_DEVELOPER
  // The lobby's start installs the leveling panel through its hook.
  SceneController::setDeveloperStartHook(
      [](SceneController& lobby) { LevelingPopScript::InstallInLobby(lobby); });
#endif
  plat::registerType<UnitControl>();
  plat::registerType<ViewScene>();
  plat::registerType<ViewUnit>();
}
