/*
 * Burns whatever object the flame is parented to: play starts an endless tick loop and schedules
 * the destruction that is its only end. With the first tick after 0.3 s, a full 6 s life gives
 * about 20 ticks.
 */
#include "enemies/older/FireMagicsmall.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void FireMagicsmall::describe(plat::Describe<FireMagicsmall>& d) {
  d.field("isAffecting", &FireMagicsmall::isAffecting)
      .method("play", &FireMagicsmall::play)
      .method("over", &FireMagicsmall::over)
      .routine("burning", &FireMagicsmall::burning);
}

void FireMagicsmall::play() {
  startRoutine("burning");
  plat::destroy(gameObject(), 6);
}

void FireMagicsmall::over() { isAffecting = false; }

plat::Routine FireMagicsmall::burning() {
  for (;;) {
    co_await plat::waitSeconds(0.3f);
    // Only a carried flame burns anyone.
    if (plat::Transform* carrier = transform().parent())
      carrier->gameObject().sendMessage("hurtByWeapon", kBurnCode, plat::Send::DontRequire);
  }
}
