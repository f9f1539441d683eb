/*
 * Adds only the contact rule to the inherited flight: the ended() test keeps a missile touching
 * two enemies at once from striking both.
 */
#include "heroes/spells/MissileControllerCustom.hpp"

#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"

namespace Kestrelwing {

void MissileControllerCustom::describe(plat::Describe<MissileControllerCustom>& d) {
  d.base<HomingMissile>();
}

void MissileControllerCustom::onTriggerEnter2D(plat::Collider2D& other) {
  if (ended() || !other.gameObject().compareTag("enemy")) return;
  SpellKit::hurtByWeapon(other.gameObject(), kCode, plat::Send::DontRequire);
  GracefullyDestroyMissile(here());
}

}  // namespace Kestrelwing
