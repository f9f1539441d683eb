// Stands in for the enemy's damage intake until the enemies' own lands: weak definitions that
// the real ones replace at link time. They only take hit points off.
#include <algorithm>

#include "enemies/EnemyScript.hpp"

[[gnu::weak]] void EnemyScript::hurtByWeapon(int32_t, int32_t weaponAttack, int32_t, int32_t) {
  if (isDead || invincible) return;
  hp = std::max(0.0f, hp - static_cast<float>(weaponAttack));
}

[[gnu::weak]] void EnemyScript::HolehurtByWeapon(int32_t, float, float, int32_t, int32_t) {}
