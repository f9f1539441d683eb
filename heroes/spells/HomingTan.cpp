/*
 * One launch is a showMissile, which resets the bullet and starts its tween, and a PushOpjectPool,
 * which starts the timed return. The strike and the return do not wait for each other: a hit only
 * hides the sprite, while the object stays out until waitover ends.
 */
#include "heroes/spells/HomingTan.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

void HomingTan::describe(plat::Describe<HomingTan>& d) {
  d.field("poolItemname", &HomingTan::poolItemname)
      .method("PushOpjectPool", &HomingTan::PushOpjectPool)
      .routine("waitover", &HomingTan::waitover);
}

void HomingTan::start() {
  if (std::optional<bool> testMode = SpellKit::testMode())
    plat::time().timeScale = *testMode ? GameData::getInstance().test_SpeedX : 1;
  rend = getComponent<plat::SpriteRenderer>();
}

// Undoes what the last flight left behind: the used-up hit and the hidden sprite. The renderer is
// fetched here too, so a launch does not depend on start having run.
void HomingTan::showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle) {
  transform().setPosition(pos);
  nHit = 1;
  rend = getComponent<plat::SpriteRenderer>();
  if (plat::SpriteRenderer* r = rend.get()) r->setEnabled(true);
  myMove = SpellKit::flyPastAim(transform(), pos, desP, kSpeed);
  transform().setEulerAngles({0, 0, DesAngle});
}

void HomingTan::PushOpjectPool() {
  // One return per launch: a second call while one is pending changes nothing.
  if (!isRoutineRunning("waitover")) startRoutine("waitover");
}

plat::Routine HomingTan::waitover() {
  co_await plat::waitSeconds(kReturnDelay);
  // The tween is stopped before the return, or it could go on moving a bullet already back in the
  // pool.
  myMove.kill();
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void HomingTan::onTriggerEnter2D(plat::Collider2D& other) {
  if (nHit <= 0 || !other.gameObject().compareTag("enemy")) return;
  SpellKit::hurtByWeapon(other.gameObject(), kCode, plat::Send::DontRequire);
  if (--nHit <= 0)
    if (plat::SpriteRenderer* r = rend.get()) r->setEnabled(false);
}
