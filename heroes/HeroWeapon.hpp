#pragma once
// What the hero missile and the skill projectiles share on the hit road: which contacts count as
// an enemy to strike, the enemy's draw order, the pooled impact burst shown on it, and the
// battle speed each launch puts back.
#include <string_view>

#include "platform/core/Math.hpp"

namespace plat {
class Collider2D;
class GameObject;
}  // namespace plat
class EnemyScript;

struct HeroWeapon {
  // The live enemy behind a contact or query result: tagged "enemy", carrying EnemyScript, alive,
  // and not the kind "PuddleA" while it is invincible. Null for everything else (the older
  // families, walls, other missiles, dead enemies waiting for their return).
  static EnemyScript* target(plat::Collider2D& other);
  // The sorting order of the enemy's body ("Pivot"/"Image"), 0 when it has none.
  static int32_t drawOrder(const EnemyScript& enemy);
  // Takes `item` from the pool, draws it at `order`, places it, scales it uniformly (a scale of
  // 0 keeps the template's), switches it on and has it return 0.5 s later. Nothing (after the
  // pool's warning) for an item the pool does not hold; returns the effect or null.
  static plat::GameObject* burst(std::string_view item, int32_t order, plat::Vec3 pos,
                                 float scale = 0);
  // The chosen battle speed clamped into 1..3 (stored back) becomes the time scale, unless the
  // game is held: paused, or a popup has stopped time. Returns the clamped speed.
  static float reapplyBattleSpeed();
};
