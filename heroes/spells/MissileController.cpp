/*
 * Contact handling for missiles that accept a hit from their own target alone, compared by object
 * identity rather than by tag; the flight itself is inherited.
 */
#include "heroes/spells/MissileController.hpp"

#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/World.hpp"

namespace Kestrelwing {

void MissileController::describe(plat::Describe<MissileController>& d) { d.base<HomingMissile>(); }

void MissileControllercustom::describe(plat::Describe<MissileControllercustom>& d) {
  d.base<MissileController>();
}

void MissileController::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject* t = target.get();
  if (ended() || !t || &other.gameObject() != t) return;
  if (destroyTargetOnCollision) {
    if (usingObjectPool)
      SpellKit::hurtByWeapon(*t, kCode, plat::Send::DontRequire);
    else
      plat::destroy(*t);
  }
  // Runs whether or not the target was harmed, and comes last because it switches off or destroys
  // this missile.
  GracefullyDestroyMissile(here());
}

}  // namespace Kestrelwing
