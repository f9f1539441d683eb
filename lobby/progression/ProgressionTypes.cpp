// The progression classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "lobby/progression/ProgressionTypes.hpp"
#include "lobby/progression/LabCardScript.hpp"
#include "lobby/progression/ShopCardScript.hpp"
#include "lobby/progression/ShopWeaponpanelScript.hpp"
#include "lobby/progression/TrophyCardScript.hpp"
#include "lobby/progression/UnitCardScript.hpp"
#include "lobby/progression/UnitReplaceScript.hpp"
#include "lobby/progression/UnitUpgradeItemScript.hpp"
#include "lobby/progression/UnitUpgradePop.hpp"
#include "lobby/progression/UpgradeEffectScript.hpp"

void registerProgressionTypes() {
  plat::registerType<LabCardScript>();
  plat::registerType<ShopCardScript>();
  plat::registerType<ShopWeaponpanelScript>();
  plat::registerType<TrophyCardScript>();
  plat::registerType<UnitCardScript>();
  plat::registerType<UnitUpgradeItemScript>();
  plat::registerType<UnitReplaceScript>();
  plat::registerType<UnitUpgradePop>();
  plat::registerType<UpgradeEffectScript>();
}
