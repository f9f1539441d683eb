/*
 * Small helpers shared by the spells: they pass hits on as messages, stretch a flight beyond its
 * aim and do angle arithmetic in degrees. None of them keeps state between calls.
 */
#include "heroes/spells/SpellKit.hpp"

#include <cmath>
#include <numbers>

#include "core/Testobject.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "heroes/Strike.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace SpellKit {

namespace {
const plat::Msg kHurtByWeapon("hurtByWeapon");
}  // namespace

void hurtByWeapon(plat::GameObject& target, int32_t code, plat::Send opt) {
  target.sendMessage(kHurtByWeapon, code, opt);
}

EnemyBase2* secondFamily(plat::GameObject& target) { return target.getComponent<EnemyBase2>(); }

int32_t heightOrder(float y, int32_t base) { return plat::heightOrder(y, base); }

float pastAimExtension(float x, float aimX) {
  // The further left the aim lies, the shorter the extension. From x = 0, an aim at -3 gives 300,
  // at -4 already 30, at -15 gives 20 and at -20 gives 5.
  if (aimX > x - 4) return 300;
  if (aimX > x - 10) return 30;
  if (aimX > x - 20) return 20;
  return 5;
}

std::optional<bool> testMode() {
  const Testobject* settings = Testobject::Find();
  // No settings object gives an empty result, which callers can tell apart from a test mode that
  // is off.
  if (!settings) return std::nullopt;
  return settings->test_Mode;
}

plat::Tween flyPastAim(plat::Transform& t, plat::Vec3 pos, plat::Vec3 desP, float speed) {
  // The extension depends on the horizontal distance alone; pos shapes the end point, while the
  // tween moves t.
  const plat::Vec3 end = Strike::pastAim(pos, desP, pastAimExtension(pos.x, desP.x));
  return Strike::flyTo(t, end, speed, plat::Ease::OutSine);
}

// Counterclockwise from the positive x axis, between -180 and 180; a zero vector gives 0.
float angleOf(plat::Vec2 v) { return std::atan2(v.y, v.x) * (180 / std::numbers::pi_v<float>); }

float deltaAngle(float from, float to) {
  // fmod keeps the sign of the difference, so one correction by 360 is enough. From 350 to 10 the
  // difference of -340 becomes 20; exactly 180 or -180 stays as it is.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace SpellKit
