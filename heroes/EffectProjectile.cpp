/*
 * Carries a pooled projectile through its effects: launchAt shows the trail and the muzzle flash,
 * showImpact swaps them for the impact, and goHome hides all three before the object returns to
 * the pool. The effects are held by references that may be empty, and each step skips an effect
 * that is gone.
 */
#include "heroes/EffectProjectile.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "heroes/Strike.hpp"
#include "platform/scene/World.hpp"

namespace {

void show(const plat::Ref<plat::GameObject>& o, bool on) {
  if (plat::GameObject* g = o.get()) g->setActive(on);
}

void order(const plat::Ref<plat::GameObject>& o, int32_t n) {
  if (plat::GameObject* g = o.get()) Strike::orderTree(*g, n);
}

}  // namespace

void EffectProjectile::copyTrail() {
  plat::GameObject* t = projectileParticle.get();
  if (!t) return;
  const plat::Vec3 at = transform().position();
  const plat::Vec3 turn = transform().eulerAngles();
  plat::GameObject& trail = plat::instantiate(*t, &transform());
  trail.transform().setPosition(at);
  trail.transform().setEulerAngles(turn);
  // From here on the field names the copy, so a second call would copy the copy, not the template.
  projectileParticle = &trail;
}

void EffectProjectile::launchAt(plat::Vec3 pos) {
  show(projectileParticle, true);
  transform().setPosition(pos);
  if (plat::GameObject* m = muzzleParticle.get()) m->transform().setPosition(pos);
  order(projectileParticle, 5000);
  order(impactParticle, 5001);
  order(muzzleParticle, 5002);
  show(muzzleParticle, true);
  show(impactParticle, false);
  nHit = 1;
}

void EffectProjectile::showImpact(const plat::GameObject& struck) {
  if (plat::GameObject* i = impactParticle.get())
    i->transform().setPosition(struck.transform().position() + plat::Vec3{0.1f, 0.5f, 0});
  show(projectileParticle, false);
  show(impactParticle, true);
  show(muzzleParticle, false);
}

void EffectProjectile::goHome() {
  // The tween stops before the return, so it cannot go on moving an object that waits in the pool.
  myMove.kill();
  show(projectileParticle, false);
  show(impactParticle, false);
  show(muzzleParticle, false);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
