// The hero, missile and skill classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "app/GameTypes.hpp"
#include "heroes/HeroDrill.hpp"
#include "heroes/HeroScript.hpp"
#include "heroes/Hit.hpp"
#include "heroes/WeaponScript.hpp"
#include "heroes/arrowScript.hpp"
#include "heroes/ordnance/AllyGlimmerMissile.hpp"
#include "heroes/ordnance/GLFXProjectileScript.hpp"
#include "heroes/ordnance/OrdnanceDrill.hpp"
#include "heroes/ordnance/TarnhollowMagic.hpp"
#include "heroes/ordnance/missileRain.hpp"
#include "heroes/skills/missileForward.hpp"
#include "platform/scene/Component.hpp"

void registerHeroTypes() {
  plat::registerType<HeroScript>();
  plat::registerType<WeaponScript>();
  plat::registerType<arrowScript>();
  plat::registerType<HeroDrill>();
  plat::registerType<Hit>();
  plat::registerType<missileForward>();
  plat::registerType<AllyGlimmerMissile>();
  plat::registerType<GLFXProjectileScript>();
  plat::registerType<missileRain>();
  plat::registerType<OrdnanceDrill>();
  plat::registerType<TarnhollowMagic>();
}
