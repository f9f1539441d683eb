#pragma once
// What the rains, the effect projectiles, the summoned spell and the ally missile share on
// their way to a struck enemy beyond heroes/Strike: the order they draw over it, and where an
// up-facing effect turns to face a direction.
#include "platform/core/Math.hpp"

namespace plat {
class GameObject;
}  // namespace plat

struct Ordnance {
  // The order of the struck object's body ("Pivot"/"Image"); without that child, the object's
  // own renderer's order; 0 when it has neither.
  static int32_t struckOrder(const plat::GameObject& struck);
  // A pooled "RoundHitYellow" drawn over the struck object (Strike::yellowHit at struckOrder).
  static void roundHit(const plat::GameObject& struck);
  // The z rotation (degrees) that turns the up direction to `normal` in the field's plane.
  static float facing(plat::Vec3 normal);
  // The straight flight through `aim`: the point `extension` beyond it, seen from `from` in the
  // field's plane, with z 0.
  static plat::Vec3 beyond(plat::Vec3 from, plat::Vec3 aim, float extension);
};
