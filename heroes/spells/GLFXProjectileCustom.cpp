#include "heroes/spells/GLFXProjectileCustom.hpp"

#include "battle/pool/ObjectPool.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/World.hpp"

namespace {
constexpr int32_t kTrailOrder = 5000, kImpactOrder = 5001, kMuzzleOrder = 5002;
constexpr plat::Vec3 kImpactLift{0.1f, 0.5f, 0};

void show(const plat::Ref<plat::GameObject>& o, bool on) {
  if (plat::GameObject* g = o.get()) g->setActive(on);
}
void order(const plat::Ref<plat::GameObject>& o, int32_t n) {
  if (plat::GameObject* g = o.get()) SpellKit::setOrderBelow(g->transform(), n);
}
}  // namespace

void GLFXProjectileCustom::describe(plat::Describe<GLFXProjectileCustom>& d) {
  d.field("projectileParticle", &GLFXProjectileCustom::projectileParticle)
      .field("muzzleParticle", &GLFXProjectileCustom::muzzleParticle)
      .field("impactParticle", &GLFXProjectileCustom::impactParticle)
      .field("impactNormal", &GLFXProjectileCustom::impactNormal)
      .method("PushOpjectPool", &GLFXProjectileCustom::PushOpjectPool)
      .routine("waitover", &GLFXProjectileCustom::waitover);
}

void GLFXProjectileCustom::awake() {
  plat::World& w = plat::world();
  const plat::Vec3 at = transform().position();
  if (plat::GameObject* t = projectileParticle.get()) {
    plat::GameObject& trail = w.instantiate(*t, &transform());
    trail.transform().setPosition(at);
    trail.transform().setEulerAngles(transform().eulerAngles());
    projectileParticle = &trail;
  }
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
    impact.transform().setEulerAngles({0, 0, turn});
    impact.transform().setLocalScale({kEffectScale, kEffectScale, kEffectScale});
    impactParticle = &impact;
  }
}

void GLFXProjectileCustom::showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle) {
  show(projectileParticle, true);
  transform().setPosition(pos);
  if (plat::GameObject* m = muzzleParticle.get()) m->transform().setPosition(pos);
  order(projectileParticle, kTrailOrder);
  order(impactParticle, kImpactOrder);
  order(muzzleParticle, kMuzzleOrder);
  show(muzzleParticle, true);
  show(impactParticle, false);
  nHit = 1;
  myMove = SpellKit::flyPastAim(transform(), pos, desP, kSpeed);
  transform().setEulerAngles({0, 0, DesAngle});
}

void GLFXProjectileCustom::PushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  // One return per launch: a second call while one is pending changes nothing.
  if (!isRoutineRunning("waitover")) startRoutine("waitover");
}

plat::Routine GLFXProjectileCustom::waitover() {
  co_await plat::waitSeconds(kReturnDelay);
  myMove.kill();
  show(projectileParticle, false);
  show(impactParticle, false);
  show(muzzleParticle, false);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void GLFXProjectileCustom::onTriggerEnter2D(plat::Collider2D& other) {
  if (nHit <= 0 || !other.gameObject().compareTag("enemy")) return;
  EnemyBase2* enemy = SpellKit::secondFamily(other.gameObject());
  if (!enemy) return;
  enemy->hurtByWeapon(kCode);
  if (--nHit > 0) return;
  if (plat::GameObject* i = impactParticle.get())
    i->transform().setPosition(other.transform().position() + kImpactLift);
  show(projectileParticle, false);
  show(impactParticle, true);
  show(muzzleParticle, false);
}
