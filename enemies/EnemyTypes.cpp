// The enemy classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "app/GameTypes.hpp"

#include "enemies/DeadBreedScript.hpp"
#include "enemies/EnemyDieScript.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "enemies/EnemyMissile.hpp"
#include "enemies/EnemyScript.hpp"
#include "enemies/GlimmerMissile.hpp"
#include "enemies/HpBar.hpp"
#include "enemies/HpText.hpp"

void registerEnemyTypes() {
  plat::registerType<DeadBreedScript>();
  plat::registerType<EnemyDieScript>();
  plat::registerType<EnemyHurtText>();
  plat::registerType<EnemyMissile>();
  plat::registerType<EnemyScript>();
  plat::registerType<GlimmerMissile>();
  plat::registerType<HpBar>();
  plat::registerType<HpText>();
}
