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
#include "enemies/older/Blast01_arrow.hpp"
#include "enemies/older/DragonEffect.hpp"
#include "enemies/older/FireMagicsmall.hpp"
#include "enemies/older/FlamerUnit_Flame.hpp"
#include "enemies/older/Flamer_Fire.hpp"
#include "enemies/older/stone_W.hpp"
#include "enemies/older/stone_W2.hpp"
#include "enemies/older/stone_chomper.hpp"
#include "enemies/older/stone_snow.hpp"
#include "enemies/older/stone_witcher.hpp"
#include "enemies/older/witherbulleteff.hpp"
#include "enemies/twin/EnemyRigworkScript.hpp"
#include "enemies/twin/RigworkParade.hpp"

void registerEnemyTypes() {
  plat::registerType<DeadBreedScript>();
  plat::registerType<EnemyDieScript>();
  plat::registerType<EnemyHurtText>();
  plat::registerType<EnemyMissile>();
  plat::registerType<EnemyScript>();
  plat::registerType<GlimmerMissile>();
  plat::registerType<HpBar>();
  plat::registerType<HpText>();
  plat::registerType<Blast01_arrow>();
  plat::registerType<DragonEffect>();
  plat::registerType<FireMagicsmall>();
  plat::registerType<FlamerUnit_Flame>();
  plat::registerType<Flamer_Fire>();
  plat::registerType<stone_W>();
  plat::registerType<stone_W2>();
  plat::registerType<stone_chomper>();
  plat::registerType<stone_snow>();
  plat::registerType<stone_witcher>();
  plat::registerType<witherbulleteff>();
  plat::registerType<EnemyRigworkScript>();
  plat::registerType<RigworkParade>();
}
