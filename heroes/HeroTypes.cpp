// The hero, missile and skill classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "heroes/HeroTypes.hpp"
#include "heroes/HeroDrill.hpp"
#include "heroes/HeroScript.hpp"
#include "heroes/WeaponScript.hpp"
#include "heroes/arrowScript.hpp"
#include "heroes/ordnance/AllyGlimmerMissile.hpp"
#include "heroes/ordnance/GLFXProjectileScript.hpp"
#include "heroes/ordnance/OrdnanceDrill.hpp"
#include "heroes/ordnance/TarnhollowMagic.hpp"
#include "heroes/ordnance/missileRain.hpp"
#include "heroes/skills/missileForward.hpp"
#include "heroes/spells/Circle01_bubbles.hpp"
#include "heroes/spells/FireBall1.hpp"
#include "heroes/spells/FireBullet.hpp"
#include "heroes/spells/FireMagic.hpp"
#include "heroes/spells/GLFXProjectileCustom.hpp"
#include "heroes/spells/HomingMove.hpp"
#include "heroes/spells/HomingTan.hpp"
#include "heroes/spells/IceBurge.hpp"
#include "heroes/spells/IceMagic1.hpp"
#include "heroes/spells/MissileCleanup.hpp"
#include "heroes/spells/MissileController.hpp"
#include "heroes/spells/MissileControllerCustom.hpp"
#include "heroes/spells/MissileLaunchScript.hpp"
#include "heroes/spells/MissileLauncherNode.hpp"
#include "heroes/spells/ObjectPoolManager.hpp"
#include "heroes/spells/SetRendererSortingLayer.hpp"
#include "heroes/spells/SpellDrill.hpp"
#include "heroes/spells/ThunderMagic.hpp"
#include "heroes/spells/ThunderStorm.hpp"
#include "heroes/spells/iceGroundMagic.hpp"
#include "heroes/spells/lasercure.hpp"
#include "platform/scene/Component.hpp"

void registerHeroTypes() {
  plat::registerType<HeroScript>();
  plat::registerType<WeaponScript>();
  plat::registerType<arrowScript>();
  plat::registerType<HeroDrill>();
  plat::registerType<missileForward>();
  // Spells and homing projectiles that only scenes start.
  plat::registerType<Circle01_bubbles>();
  plat::registerType<FireBall1>();
  plat::registerType<FireBullet>();
  plat::registerType<FireMagic>();
  plat::registerType<GLFXProjectileCustom>();
  plat::registerType<HomingMove>();
  plat::registerType<HomingTan>();
  plat::registerType<IceBurge>();
  plat::registerType<IceMagic1>();
  plat::registerType<Kestrelwing::MissileCleanup>();
  plat::registerType<Kestrelwing::MissileController>();
  plat::registerType<Kestrelwing::MissileControllerCustom>();
  plat::registerType<Kestrelwing::MissileControllercustom>();
  plat::registerType<Kestrelwing::MissileLaunchScript>();
  plat::registerType<Kestrelwing::MissileLauncherNode>();
  plat::registerType<Kestrelwing::ObjectPoolManager>();
  plat::registerType<Kestrelwing::SetRendererSortingLayer>();
  plat::registerType<SpellDrill>();
  plat::registerType<ThunderMagic>();
  plat::registerType<ThunderStorm>();
  plat::registerType<iceGroundMagic>();
  plat::registerType<lasercure>();
  plat::registerType<AllyGlimmerMissile>();
  plat::registerType<GLFXProjectileScript>();
  plat::registerType<missileRain>();
  plat::registerType<OrdnanceDrill>();
  plat::registerType<TarnhollowMagic>();
}
