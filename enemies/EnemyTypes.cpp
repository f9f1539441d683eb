// The enemy classes: each is listed here once
// so that scene and prefab files can name it.
// To add a class:
//   1. put PLAT_COMPONENT(MyClass) in its class body (PLAT_COMPONENT_NAMED(MyClass, "Name") when
//      the files call it by another name);
//   2. include its header below and add one line `plat::registerType<MyClass>();`.
// A state behaviour named in animator files is added the same way with
// `plat::registerStateBehaviour<MyBehaviour>("MyBehaviour");`.
// A scene naming a class missing here fails to load with the file, the JSON path and the name.
#include "enemies/EnemyTypes.hpp"
#include "enemies/DeadBreedScript.hpp"
#include "enemies/EnemyDieScript.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "enemies/EnemyMissile.hpp"
#include "enemies/EnemyScript.hpp"
#include "enemies/family1/Bat.hpp"
#include "enemies/family1/Boss_Eye.hpp"
#include "enemies/family1/Boss_EyeSmall.hpp"
#include "enemies/family1/Boss_Snowman.hpp"
#include "enemies/family1/Chomper.hpp"
#include "enemies/family1/dogman.hpp"
#include "enemies/family1/EnemyBase.hpp"
#include "enemies/family1/Exploder.hpp"
#include "enemies/family1/Family1Parade.hpp"
#include "enemies/family1/Ghoster.hpp"
#include "enemies/family1/Harpooner.hpp"
#include "enemies/family1/monster1.hpp"
#include "enemies/family1/monster2.hpp"
#include "enemies/family1/Pig.hpp"
#include "enemies/family1/sherembig.hpp"
#include "enemies/family1/sheremsmall.hpp"
#include "enemies/family1/shielderman.hpp"
#include "enemies/family1/snake.hpp"
#include "enemies/family1/snowmansmall.hpp"
#include "enemies/family1/Witcher1.hpp"
#include "enemies/family1/zombieLv1.hpp"
#include "enemies/family2/Chernobyl.hpp"
#include "enemies/family2/ChiefChicken.hpp"
#include "enemies/family2/ClockworkMan.hpp"
#include "enemies/family2/Dragon.hpp"
#include "enemies/family2/Eater.hpp"
#include "enemies/family2/EaterHeavy.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "enemies/family2/Flamer.hpp"
#include "enemies/family2/FlamerArmored.hpp"
#include "enemies/family2/Friday.hpp"
#include "enemies/family2/FullMetalJacket.hpp"
#include "enemies/family2/Gang.hpp"
#include "enemies/family2/Hunter.hpp"
#include "enemies/family2/HunterBot.hpp"
#include "enemies/family2/KitchenMan.hpp"
#include "enemies/family2/KitchenManArmed.hpp"
#include "enemies/family2/KitchenManPowered.hpp"
#include "enemies/family2/Kraken.hpp"
#include "enemies/family2/MagicBoy.hpp"
#include "enemies/family2/Marine.hpp"
#include "enemies/family2/MarineArmor.hpp"
#include "enemies/family2/MeatBall.hpp"
#include "enemies/family2/MeatBoy.hpp"
#include "enemies/family2/MeatShield.hpp"
#include "enemies/family2/Mortal.hpp"
#include "enemies/family2/NatureMan.hpp"
#include "enemies/family2/NatureMan_Shell.hpp"
#include "enemies/family2/PickupBottle.hpp"
#include "enemies/family2/Prisoner.hpp"
#include "enemies/family2/RaptorSwarm.hpp"
#include "enemies/family2/Reaper.hpp"
#include "enemies/family2/Terrorist_Exploder.hpp"
#include "enemies/family2/Zombie.hpp"
#include "enemies/GlimmerMissile.hpp"
#include "enemies/HpBar.hpp"
#include "enemies/HpText.hpp"
#include "enemies/older/Blast01_arrow.hpp"
#include "enemies/older/DragonEffect.hpp"
#include "enemies/older/FireMagicsmall.hpp"
#include "enemies/older/Flamer_Fire.hpp"
#include "enemies/older/FlamerUnit_Flame.hpp"
#include "enemies/older/stone_chomper.hpp"
#include "enemies/older/stone_snow.hpp"
#include "enemies/older/stone_W.hpp"
#include "enemies/older/stone_W2.hpp"
#include "enemies/older/stone_witcher.hpp"
#include "enemies/older/witherbulleteff.hpp"
#include "enemies/twin/EnemyRigworkScript.hpp"
#include "enemies/twin/RigworkParade.hpp"


// Each call passes its class as a template argument, so the class needs both its header above and
// its own line here: an include alone registers nothing, and a line without the include does not
// compile. The calls run alphabetically with case ignored, RigworkParade being the one exception,
// while the includes are grouped by folder, so compare the two lists by name and not by position.
void registerEnemyTypes() {
  plat::registerType<Bat>();
  plat::registerType<Blast01_arrow>();
  // Its describe binds some names that differ from the C++ ones: "dead" leads to deadBoss.
  // Renaming the C++ method is harmless as long as the string stays, but changing the string
  // breaks whatever calls the method by that name.
  plat::registerType<Boss_Eye>();
  plat::registerType<Boss_EyeSmall>();
  plat::registerType<Boss_Snowman>();
  plat::registerType<Chernobyl>();
  plat::registerType<ChiefChicken>();
  plat::registerType<Chomper>();
  plat::registerType<ClockworkMan>();
  plat::registerType<DeadBreedScript>();
  plat::registerType<dogman>();
  plat::registerType<Dragon>();
  plat::registerType<DragonEffect>();
  plat::registerType<Eater>();
  plat::registerType<EaterHeavy>();
  // Bat and Boss_Eye name this class as their base in describe, which is how they take over what
  // it describes. That link does not register them, so a derived class still needs its own line.
  plat::registerType<EnemyBase>();
  plat::registerType<EnemyBase2>();
  plat::registerType<EnemyDieScript>();
  plat::registerType<EnemyHurtText>();
  plat::registerType<EnemyMissile>();
  plat::registerType<EnemyRigworkScript>();
  // One class serves many kinds, told apart by `monster_name` and a row of the kind table. A new
  // kind of this sort therefore needs no line here; only a new C++ class does.
  plat::registerType<EnemyScript>();
  plat::registerType<Exploder>();
  plat::registerType<Family1Parade>();
  plat::registerType<FireMagicsmall>();
  // Four similar names follow from here and none is a duplicate: Flamer and FlamerArmored come
  // from the family2 folder, Flamer_Fire and FlamerUnit_Flame from the older one.
  plat::registerType<Flamer>();
  plat::registerType<Flamer_Fire>();
  plat::registerType<FlamerArmored>();
  plat::registerType<FlamerUnit_Flame>();
  plat::registerType<Friday>();
  plat::registerType<FullMetalJacket>();
  plat::registerType<Gang>();
  plat::registerType<Ghoster>();
  // This class starts its return to the pool with startRoutine("waitover"), so the string in its
  // describe and the one in that call must stay the same.
  plat::registerType<GlimmerMissile>();
  plat::registerType<Harpooner>();
  // Only `BarScaleX` is described as a field here; the hit points `hp` and `chp` are not, and
  // reach the bar through the described methods setupHp and hpChange.
  plat::registerType<HpBar>();
  plat::registerType<HpText>();
  plat::registerType<Hunter>();
  plat::registerType<HunterBot>();
  plat::registerType<KitchenMan>();
  plat::registerType<KitchenManArmed>();
  plat::registerType<KitchenManPowered>();
  plat::registerType<Kraken>();
  plat::registerType<MagicBoy>();
  plat::registerType<Marine>();
  plat::registerType<MarineArmor>();
  plat::registerType<MeatBall>();
  plat::registerType<MeatBoy>();
  plat::registerType<MeatShield>();
  // Some class names start in lower case, as this one, dogman and snake do. C++ tells case apart,
  // so the spelling must follow the class exactly.
  plat::registerType<monster1>();
  plat::registerType<monster2>();
  plat::registerType<Mortal>();
  plat::registerType<NatureMan>();
  plat::registerType<NatureMan_Shell>();
  plat::registerType<PickupBottle>();
  plat::registerType<Pig>();
  plat::registerType<Prisoner>();
  plat::registerType<RaptorSwarm>();
  plat::registerType<Reaper>();
  plat::registerType<sherembig>();
  plat::registerType<sheremsmall>();
  plat::registerType<shielderman>();
  plat::registerType<snake>();
  plat::registerType<snowmansmall>();
  plat::registerType<RigworkParade>();
  plat::registerType<stone_chomper>();
  plat::registerType<stone_snow>();
  plat::registerType<stone_W>();
  plat::registerType<stone_W2>();
  plat::registerType<stone_witcher>();
  plat::registerType<Terrorist_Exploder>();
  plat::registerType<Witcher1>();
  plat::registerType<witherbulleteff>();
  // Zombie belongs to the family2 folder and zombieLv1 to family1; they are separate classes, and
  // both lines are needed.
  plat::registerType<Zombie>();
  plat::registerType<zombieLv1>();
}
