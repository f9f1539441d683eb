/*
 * Launches a pooled projectile with its own trail, muzzle flash and impact effect. awake makes the
 * copies once per object, showMissile starts a flight, and PushOpjectPool starts the 2 s wait that
 * ends in goHome. A contact spends the hit and shows the impact; the steps shared with other
 * effect projectiles come from EffectProjectile.
 */
#include "heroes/ordnance/GLFXProjectileScript.hpp"

#include "enemies/EnemyScript.hpp"
#include "heroes/Strike.hpp"
#include "heroes/ordnance/Ordnance.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/World.hpp"

namespace {

void scaleTo(const plat::Ref<plat::GameObject>& o, float s) {
  if (plat::GameObject* g = o.get()) g->transform().setLocalScale({s, s, s});
}

}  // namespace

void GLFXProjectileScript::describe(plat::Describe<GLFXProjectileScript>& d) {
  d.field("projectileParticle", &GLFXProjectileScript::projectileParticle)
      .field("muzzleParticle", &GLFXProjectileScript::muzzleParticle)
      .field("impactParticle", &GLFXProjectileScript::impactParticle)
      .field("impactNormal", &GLFXProjectileScript::impactNormal)
      .routine("waitover", &GLFXProjectileScript::waitover);
}

void GLFXProjectileScript::awake() {
  const plat::Vec3 p = transform().position();
  const plat::Vec3 turn = transform().eulerAngles();
  copyTrail();
  if (plat::GameObject* t = muzzleParticle.get()) {
    plat::GameObject& muzzle = plat::instantiate(*t);
    muzzle.transform().setPosition(p);
    muzzle.transform().setEulerAngles(turn);
    // The reference now points at this projectile's own copy and no longer at the shared template;
    // the impact below is swapped in the same way.
    muzzleParticle = &muzzle;
  }
  if (plat::GameObject* t = impactParticle.get()) {
    plat::GameObject& impact = plat::instantiate(*t);
    impact.transform().setPosition(p);
    // The impact is turned so that its up direction points along impactNormal.
    impact.transform().setEulerAngles({0, 0, Ordnance::facing(impactNormal)});
    impactParticle = &impact;
  }
  // Scaling waits until the copies are made, because before that the muzzle and impact references
  // still name the templates and their size would change for every user.
  scaleTo(projectileParticle, 0.5f);
  scaleTo(impactParticle, 0.5f);
  scaleTo(muzzleParticle, 0.3f);
}

void GLFXProjectileScript::showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle) {
  launchAt(pos);
  // flyTo works out its duration from the transform's current position, so it follows launchAt. At
  // 10 units a second, the 2 s return ends the flight after about 20 units, far short of its end
  // point.
  myMove = Strike::flyTo(transform(), Ordnance::beyond(pos, desP, 200), 10, plat::Ease::Linear);
  transform().setEulerAngles({0, 0, DesAngle});
}

void GLFXProjectileScript::PushOpjectPool(std::string tpoolItemname) {
  // Stored before the wait starts, so the name is in place when the projectile goes home.
  poolItemname = std::move(tpoolItemname);
  startRoutine("waitover");
}

plat::Routine GLFXProjectileScript::waitover() {
  co_await plat::waitSeconds(2);
  goHome();
}

void GLFXProjectileScript::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject& struck = other.gameObject();
  // Once the hit is spent, later contacts are ignored while the projectile is still in flight.
  if (nHit <= 0 || !(struck.compareTag("enemy") || struck.compareTag("boss"))) return;
  auto* enemy = struck.getComponent<EnemyScript>();
  if (!enemy) return;
  enemy->hurtByWeapon(11000, 1, 0, false);
  if (--nHit > 0) return;
  showImpact(struck);
}
