// The player-data and services classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "core/CoreTypes.hpp"

#include "core/Localization.hpp"
#include "core/musicScript.hpp"
#include "core/Testobject.hpp"
#include "core/TextLocalizer.hpp"
#include "core/TimeServerScript.hpp"

void registerCoreTypes() {
  plat::registerType<Localization>();
  plat::registerType<Testobject>();
  plat::registerType<TextLocalizer>();
  plat::registerType<TimeServerScript>();
  plat::registerType<musicScript>();
}
