#pragma once
// What the hero weapons share at a struck enemy and on their way to it: the draw order of the
// enemy's body, a sorting order set down a whole effect, where a hit shows on the enemy, the
// pooled yellow hit drawn over it, and the straight flight through an aim.
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class GameObject;
class Transform;
}  // namespace plat

namespace Strike {

// The sorting order of the renderer on the object's child "Pivot"/"Image", 0 when it has none.
int32_t bodyOrder(const plat::GameObject& struck);

// `order` on the object's renderer and on every renderer below it, depth first.
void orderTree(plat::GameObject& root, int32_t order);

// Where a hit shows on a struck object: (x − 0.1, y + a third of its box collider's height, 0).
plat::Vec3 hitPoint(const plat::GameObject& struck);

// A pooled "RoundHitYellow" drawn two orders above `struckOrder`, placed at the hit point,
// switched on and sent home by itself. Nothing when the pool has no such item.
void yellowHit(const plat::GameObject& struck, int32_t struckOrder);

// The point `extension` beyond `aim` on the line from `from` through it, with z 0.
plat::Vec3 pastAim(plat::Vec3 from, plat::Vec3 aim, float extension);

// The tweened move of `t` from where it stands to `end` at `speed` units a second.
plat::Tween flyTo(plat::Transform& t, plat::Vec3 end, float speed, plat::Ease ease);

}  // namespace Strike
