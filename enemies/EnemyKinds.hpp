#pragma once
// The one table of enemy kinds: what the spawner lends by name and what each kind does that its
// template's enumerations don't say (how it shoots, what its blow looks like, how long its
// skeletal attack takes to land, its reach when that goes by name). The enemy, its projectiles
// and the spawner all read it; a kind the table doesn't name follows the defaults below.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/Math.hpp"

struct EnemyKind {
  std::string name;

  // Ranged kinds fire `projectile` from their "attackpos" (with a muzzle flash when one is given).
  std::string muzzle;
  std::string projectile;          // empty: the kind fights in melee
  bool effectMissile = false;      // a particle missile rather than a bullet
  plat::Vec3 projectileScale{};    // zero: the projectile keeps its template's scale

  // Melee blow: the explosion shown at the reach's end; empty: the default for boss / ordinary.
  std::string explosion;
  float explosionDy = 0, explosionScale = 0;

  // The bullet's impact when it meets the wall, and the throw of the arcing bullets.
  std::string impact = "LightningBlast";
  float impactScale = 0.2f;
  plat::Vec2 throwForce{};  // zero: the bullet flies straight

  // Seconds from a skeletal attack's start to its hit.
  float hitDelay = 0.2f;
  // Reach: a melee reach of its own (0: the common 1.1), a boss reach by name (0: none).
  float nearReach = 0;
  float bossReach = 0;
  // Skeletal attack: the figure's time scale when it attacks as a boss (0: the bosses' common 6).
  float bossAttackTimeScale = 0;
  std::string bossAttackAnimation = "attack";

  bool darkHero = false;   // a boss-mode kind: "DarkHero_1" … "DarkHero_10"
  bool bossAlien = false;  // an alien boss (its damage numbers sit low)
  int32_t survivalBonus = 0;  // "Zombie_n": n
  bool selfDestructs = false;
  // Takes no hits from its spawn until its first attack at the wall.
  bool shieldedUntilAttack = false;
  // A reach that holds whatever the distance class and boss type (0: none).
  float fixedReach = 0;
  // An ordinary enemy of the High hit-point / damage class has this many times the class's.
  int32_t highHpFactor = 1, highDamageFactor = 1;
  // Six skins by stage band (p1 … p6) instead of three.
  bool sixSkins = false;

  bool ranged() const { return !projectile.empty(); }
};

namespace EnemyKinds {

// The kind of that name, or the defaults (with an empty name) for one the table doesn't list.
const EnemyKind& of(std::string_view name);
// The spawner's kind names: family f (0 … 7) with suffix 1 … 5, and boss n (0 … 11).
std::span<const char* const> families();
std::span<const char* const> bosses();
bool isDarkHero(std::string_view name);

}  // namespace EnemyKinds
