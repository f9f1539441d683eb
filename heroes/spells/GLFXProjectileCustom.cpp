/*
 * Flies a pooled projectile past its aim point and hurts enemies of the second family until its
 * hits are used up. Its effects are created in awake, showMissile launches it, and PushOpjectPool
 * starts the timer that sends it home.
 */
#include "heroes/spells/GLFXProjectileCustom.hpp"

#include "enemies/family2/EnemyBase2.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/World.hpp"

void GLFXProjectileCustom::describe(plat::Describe<GLFXProjectileCustom>& d) {
  d.field("projectileParticle", &GLFXProjectileCustom::projectileParticle)
      .field("muzzleParticle", &GLFXProjectileCustom::muzzleParticle)
      .field("impactParticle", &GLFXProjectileCustom::impactParticle)
      .field("impactNormal", &GLFXProjectileCustom::impactNormal)
      .method("PushOpjectPool", &GLFXProjectileCustom::PushOpjectPool)
      .routine("waitover", &GLFXProjectileCustom::waitover);
}

// On entry the effect fields hold templates; afterwards they hold the copies placed in the world,
// so later code changes the copies. An empty field is skipped.
void GLFXProjectileCustom::awake() {
  plat::World& w = plat::world();
  const plat::Vec3 at = transform().position();
  copyTrail();
  if (plat::GameObject* m = muzzleParticle.get()) {
    plat::GameObject& muzzle = w.instantiate(*m, at);
    muzzle.transform().setEulerAngles(transform().eulerAngles());
    muzzle.transform().setLocalScale({kEffectScale, kEffectScale, kEffectScale});
    muzzleParticle = &muzzle;
  }
  if (plat::GameObject* i = impactParticle.get()) {
    plat::GameObject& impact = w.instantiate(*i, at);
    // From the up direction to the normal, turned in the field's plane.
    const float turn = SpellKit::angleOf(impactNormal.xy()) - 90;
    // A normal pointing up gives a turn of 0, and one pointing along positive x gives -90.
    impact.transform().setEulerAngles({0, 0, turn});
    impact.transform().setLocalScale({kEffectScale, kEffectScale, kEffectScale});
    impactParticle = &impact;
  }
}

void GLFXProjectileCustom::showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle) {
  launchAt(pos);
  myMove = SpellKit::flyPastAim(transform(), pos, desP, kSpeed);
  // Turns the look only; the flight was already set from pos and desP.
  transform().setEulerAngles({0, 0, DesAngle});
}

void GLFXProjectileCustom::PushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  // One return per launch: a second call while one is pending changes nothing.
  if (!isRoutineRunning("waitover")) startRoutine("waitover");
}

plat::Routine GLFXProjectileCustom::waitover() {
  co_await plat::waitSeconds(kReturnDelay);
  goHome();
}

void GLFXProjectileCustom::onTriggerEnter2D(plat::Collider2D& other) {
  // With nHit at 2, the first two enemies are hurt, the second also gets the impact, and later
  // contacts do nothing.
  if (nHit <= 0 || !other.gameObject().compareTag("enemy")) return;
  EnemyBase2* enemy = SpellKit::secondFamily(other.gameObject());
  // Left before the count goes down, so an enemy of another family uses up no hit.
  if (!enemy) return;
  enemy->hurtByWeapon(kCode);
  if (--nHit > 0) return;
  showImpact(other.gameObject());
}
