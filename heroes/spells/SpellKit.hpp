#pragma once
// What the spells and homing projectiles share: the older families' one-integer hit message,
// the second family's component reached directly, the draw order by height, and the flight past
// an aim (what every hero weapon does at a struck enemy is in heroes/Strike).
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Math.hpp"
#include "platform/scene/Arg.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class GameObject;
class Transform;
}  // namespace plat
class EnemyBase2;

namespace SpellKit {

// "hurtByWeapon" with the weapon code to the object. The older families and the snowball take
// it; a live enemy has no one-integer receiver of that name and takes nothing.
void hurtByWeapon(plat::GameObject& target, int32_t code, plat::Send opt);

// The second family's component on the object, or null: the spells that call it directly
// (EnemyBase2::hurtByWeapon, EnemyBase2::frozon) pass over every other enemy.
EnemyBase2* secondFamily(plat::GameObject& target);

// Draw order by height: base − int(y × 100), int truncating toward zero.
int32_t heightOrder(float y, int32_t base = 1000);

// How far past its aim a tweened projectile flies, by how far the aim lies left of the launch:
// 300 within 4 units, 30 within 10, 20 within 20, 5 beyond.
float pastAimExtension(float launchX, float aimX);
// The tweened flight of the effect projectile and the tweened bullet, placed at `pos`: a move
// from there to the point past `desP` (Strike::pastAim by pastAimExtension, seen from `pos`) at
// `speed` units a second, easing out.
plat::Tween flyPastAim(plat::Transform& t, plat::Vec3 pos, plat::Vec3 desP, float speed);

// The developer test mode of the test settings on the object "TestObject" (Testobject), or
// nothing when the scene has no test settings.
std::optional<bool> testMode();

// The angle of a 2D vector in degrees (atan2 × 57.29578), and the shortest turn from a to b.
float angleOf(plat::Vec2 v);
float deltaAngle(float from, float to);

}  // namespace SpellKit
