#pragma once
// What the rains, the effect projectiles, the summoned spell and the ally missile share on
// their way to a struck enemy: its draw order, the sorting order of a whole effect, the yellow
// hit shown on it, and where an up-facing effect turns to face a direction.
#include "platform/core/Math.hpp"

namespace plat {
class GameObject;
}  // namespace plat

struct Ordnance {
  // The order of the struck object's body ("Pivot"/"Image"); without that child, the object's
  // own renderer's order; 0 when it has neither.
  static int32_t struckOrder(const plat::GameObject& struck);
  // `order` on the object's renderer and on every renderer below it.
  static void orderTree(plat::GameObject& obj, int32_t order);
  // A pooled "RoundHitYellow" drawn over the struck object, at its x − 0.1 and a third of its
  // box's height up, back in the pool by itself. Nothing when the pool has none.
  static void roundHit(const plat::GameObject& struck);
  // Where `p` lies on a struck object's box: (x − 0.1, y + box height / 3, 0).
  static plat::Vec3 hitPoint(const plat::GameObject& struck);
  // The z rotation (degrees) that turns the up direction to `normal` in the field's plane.
  static float facing(plat::Vec3 normal);
  // The straight flight through `aim`: the point `extension` beyond it, seen from `from` in the
  // field's plane, with z 0.
  static plat::Vec3 beyond(plat::Vec3 from, plat::Vec3 aim, float extension);
};
