/*
 * Each frame a missile checks that it has something to chase, burns fuel, may change target, and
 * only then steers, moves and turns its sprite. `currentVelocity` carries the flight from frame to
 * frame: steering bends it, and the move and the sprite's angle follow it. Every end runs through
 * GracefullyDestroyMissile, whose `ended_` flag stops later frames and repeated ends until
 * onEnable clears it. Contacts are left to the subclasses, which test ended() themselves.
 */
#include "heroes/spells/HomingMissile.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "heroes/spells/MissileCleanup.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace Kestrelwing {

void HomingMissile::describe(plat::Describe<HomingMissile>& d) {
  d.field("spriteChild", &HomingMissile::spriteChild)
      .field("smokeChild", &HomingMissile::smokeChild)
      .field("explosionTemplate", &HomingMissile::explosionTemplate)
      .field("maxSpeed", &HomingMissile::maxSpeed)
      .field("kProportionalConst", &HomingMissile::kProportionalConst)
      .field("fuelAmount", &HomingMissile::fuelAmount)
      .field("initialTargetChangeTimer", &HomingMissile::initialTargetChangeTimer)
      .field("usesFuel", &HomingMissile::usesFuel)
      .field("destroyTargetOnCollision", &HomingMissile::destroyTargetOnCollision)
      .field("usingObjectPool", &HomingMissile::usingObjectPool)
      .field("target", &HomingMissile::target)
      .field("mainTarget", &HomingMissile::mainTarget);
}

bool HomingMissile::present(const plat::Ref<plat::GameObject>& o) {
  const plat::GameObject* g = o.get();
  return g && g->activeInHierarchy() && !g->destroyPending();
}

plat::Vec2 HomingMissile::here() const { return transform().position().xy(); }

void HomingMissile::start() {
  plat::Transform* first = transform().child(0);
  missileSpriteTransform = first ? &first->gameObject() : nullptr;
  subValue = error = currentVelocity = sForce = {};
}

// A reused missile starts here from rest with a full timer, so `initialTargetChangeTimer` must be
// set before the missile is switched on. Fuel is not reset: what the last flight left carries over
// unless afterEnd refills it.
void HomingMissile::onEnable() {
  ended_ = false;
  targetChangeTimer = initialTargetChangeTimer;
  desiredVelocity = subValue = error = currentVelocity = {};
}

void HomingMissile::update() {
  if (ended_) return;
  const float dt = plat::time().deltaTime;
  const bool aimed = present(target);
  if (!aimed && !coastsWithoutTarget()) {
    playBoom(here());
    GracefullyDestroyMissile(here());
    return;
  }
  // A coasting missile burns its fuel whatever `usesFuel` says, so it always ends.
  if (usesFuel || !aimed) {
    fuelAmount -= dt;
    if (fuelAmount <= 0) return GracefullyDestroyMissile(here());
  }
  if (aimed && isTrackingInitialTarget) {
    // The switch comes on the frame after the timer falls below 0: starting from 0, the first
    // aimed frame only counts down and the second one switches.
    if (targetChangeTimer >= 0) {
      targetChangeTimer -= dt;
    } else {
      isTrackingInitialTarget = false;
      targetChangeTimer = initialTargetChangeTimer;
      target = mainTarget;
      if (!present(target)) return;
    }
  }
  if (aimed) steer(dt);
  const float frames = dt * kFramesPerSecond;
  transform().translate({currentVelocity.x * frames, currentVelocity.y * frames, 0});
  face(dt);
}

// Closes part of the gap between wanted and current velocity. With the constant at 0.45 and a
// frame of 1/60 s that part is 0.0075, so from rest with `maxSpeed` 10 the first frame gives
// 0.075.
void HomingMissile::steer(float dt) {
  subValue = (target->transform().position().xy() - here()).normalized();
  desiredVelocity = subValue * maxSpeed;
  error = desiredVelocity - currentVelocity;
  sForce = error * kProportionalConst;
  currentVelocity = currentVelocity + sForce * dt;
}

void HomingMissile::face(float dt) {
  plat::GameObject* s = missileSpriteTransform.get();
  if (!s) return;
  const float to = SpellKit::angleOf(currentVelocity);
  const float from = s->transform().eulerAngles().z;
  // From 0.01 s per frame upward the factor is 1 and the sprite takes the new angle at once; at
  // 0.005 s it makes half the turn.
  const float f = std::min(dt * 100, 1.0f);
  s->transform().setEulerAngles({0, 0, from + SpellKit::deltaAngle(from, to) * f});
}

void HomingMissile::playBoom(plat::Vec2 at) {
  if (auto* src = getComponent<plat::AudioSource>())
    plat::AudioSource::playClipAtPoint(src->clip(), {at.x, at.y, 0});
}

void HomingMissile::GracefullyDestroyMissile(plat::Vec2 position) {
  if (ended_) return;
  ended_ = true;
  playBoom(position);
  if (plat::GameObject* boom = explosionTemplate.get())
    plat::world().instantiate(*boom, transform().position()).transform().setEulerAngles({});
  if (usingObjectPool) gameObject().setName(MissileCleanup::mark(gameObject().name(), false));
  // Detaching changes the root's child list, so the loop walks a copy. It must come before the
  // root is switched off or destroyed, or the sprite and smoke would go with it.
  const std::vector<plat::Transform*> children = transform().children();
  for (plat::Transform* c : children) c->setParent(nullptr, true);
  if (plat::GameObject* s = spriteChild.get()) {
    if (auto* r = s->getComponent<plat::SpriteRenderer>()) r->setEnabled(false);
    if (auto* cleanup = s->getComponent<MissileCleanup>())
      cleanup->ScheduleDestroyLeftovers(usingObjectPool);
  }
  if (plat::GameObject* smoke = smokeChild.get())
    if (auto* p = smoke->getComponent<plat::ParticleSystem>()) p->setEmissionRate(0);
  if (usingObjectPool)
    gameObject().setActive(false);
  else
    plat::destroy(gameObject());
  afterEnd();
}

}  // namespace Kestrelwing
