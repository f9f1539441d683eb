// The battle classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "battle/BattleTypes.hpp"

#include "battle/BattleFinishPopScript.hpp"
#include "battle/CanvasManager.hpp"
#include "battle/DragHandler.hpp"
#include "battle/LevelGenerator.hpp"
#include "battle/ProvingGround.hpp"
#include "battle/RightSection.hpp"
#include "battle/SupportGen.hpp"
#include "battle/TouchScreen.hpp"
#include "battle/Wall.hpp"
#include "battle/decor/GameUI.hpp"
#include "battle/decor/MainCamera.hpp"
#include "battle/decor/QuailTween.hpp"
#include "battle/decor/FieldLook.hpp"
#include "battle/decor/RollingBall.hpp"
#include "battle/decor/ScaleParticles.hpp"
#include "battle/decor/backgroundRepeat.hpp"
#include "combat/effects/AttackHit1.hpp"
#include "combat/effects/AttackHit3.hpp"
#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/effects/MuzzleEffect.hpp"
#include "combat/effects/PEDestoryTimed.hpp"
#include "combat/effects/bloodeffect.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/pool/PoolEntries.hpp"
#include "combat/shared/Hit.hpp"

void registerBattleTypes() {
  plat::registerType<BattleFinishPopScript>();
  plat::registerType<CanvasManager>();
  plat::registerType<DragHandler>();
  plat::registerType<TouchScreen>();
  plat::registerType<Wall>();
  plat::registerType<RightSection>();
  plat::registerType<LevelGenerator>();
  plat::registerType<ProvingGround>();
  plat::registerType<SupportGen>();
  plat::registerType<AttackHit1>();
  plat::registerType<AttackHit3>();
  plat::registerType<GlimmerExplosion>();
  plat::registerType<MuzzleEffect>();
  plat::registerType<PEDestoryTimed>();
  plat::registerType<bloodeffect>();
  plat::registerType<Hit>();
  plat::registerType<GameUI>();
  plat::registerType<MainCamera>();
  plat::registerType<QuailTween>();
  plat::registerType<FieldLook>();
  plat::registerType<RollingBall>();
  plat::registerType<ScaleParticles>();
  plat::registerType<backgroundRepeat>();
  plat::registerType<Tamsel::ObjectPool::ObjectPool>();
  plat::registerType<Tamsel::ObjectPool::PoolEntries>();
}
