/*
 * Turns the attack event into a heal, skipped when this enemy is dead or the lookup finds nothing.
 */
#include "enemies/family2/MeatBoy.hpp"

#include "platform/scene/World.hpp"

void MeatBoy::AniEvent_OnAttack_Func() {
  EnemyBase2::AniEvent_OnAttack_Func();
  cureEnemytargetObject = plat::findWithTag("enemy");
  if (isDead || !cureEnemytargetObject) return;
  cureEnemytargetObject->sendMessage("cure", int32_t(-50), plat::Send::DontRequire);
}
