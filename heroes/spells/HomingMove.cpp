/*
 * A launch begins with InitSet, which picks the target and clears the flag that marks the bullet
 * as home. From then on fixedUpdate chases that one target, and a lost target, a strike or the
 * tree line all lead to goHome. `OneColCheck` is shared by the strike and the return, so whichever
 * comes first shuts out the other until the next InitSet.
 */
#include "heroes/spells/HomingMove.hpp"

#include <algorithm>
#include <limits>

#include "combat/pool/ObjectPool.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace {
float sqrDistance(plat::Vec3 a, plat::Vec3 b) {
  const plat::Vec3 d = a - b;
  return plat::Vec3::dot(d, d);
}
}  // namespace

void HomingMove::describe(plat::Describe<HomingMove>& d) {
  d.field("poolItemname", &HomingMove::poolItemname)
      .field("fireType", &HomingMove::fireType)
      .field("heroPos", &HomingMove::heroPos)
      .method("InitSet", &HomingMove::InitSet)
      .method("getClosestEnemy", &HomingMove::getClosestEnemy)
      .method("SetTimer", &HomingMove::SetTimer);
}

void HomingMove::InitSet() {
  // The move comes before the search because FindClosestTarget measures from the bullet's own
  // position. Without a tank the bullet starts from where it is.
  if (plat::GameObject* tank = plat::find("HomingTank"))
    transform().setPosition(tank->transform().position());
  targetObject = FindClosestTarget("enemy");
  plat::GameObject* t = targetObject.get();
  plat::Transform* body = t ? t->transform().find("Pivot/Image") : nullptr;
  targetsp = body ? body->gameObject().getComponent<plat::SpriteRenderer>() : nullptr;
  OneColCheck = false;
  elapsedTime = 0;
}

// Compares squared distances, which order the same as real ones and need no root. On a tie the
// first object found stays, and with no tagged object the result is null.
plat::GameObject* HomingMove::FindClosestTarget(std::string_view trgt) const {
  plat::GameObject* best = nullptr;
  float bestSqr = std::numeric_limits<float>::infinity();
  const plat::Vec3 me = transform().position();
  for (plat::GameObject* o : plat::findAllWithTag(trgt)) {
    const float d = sqrDistance(o->transform().position(), me);
    if (d < bestSqr) best = o, bestSqr = d;
  }
  return best;
}

// Takes a new target only within a squared distance of 3, about 1.73 units; with nobody that near
// the old target stays.
void HomingMove::getClosestEnemy() {
  plat::GameObject* near = nullptr;
  float bestSqr = kNearSqr;
  const plat::Vec3 me = transform().position();
  for (plat::GameObject* o : plat::findAllWithTag("enemy")) {
    const float d = sqrDistance(o->transform().position(), me);
    if (d < bestSqr) near = o, bestSqr = d;
  }
  if (near) targetObject = near;
}

// Adds the frame's time on every call, so the count matches game time only when it is called once
// a frame.
float HomingMove::GetTimer() {
  elapsedTime += plat::time().deltaTime;
  return elapsedTime;
}

void HomingMove::fixedUpdate() {
  plat::GameObject* t = targetObject.get();
  if (!t || !t->activeInHierarchy() || t->destroyPending()) return goHome();
  if (fireType == HOMINGMOVE::HOMING) {
    speed = kSpeed;
    const plat::SpriteRenderer* body = targetsp.get();
    if (body && body->color.a <= kFadingAlpha) return goHome();
    const float dt = plat::time().fixedDeltaTime;
    const plat::Vec3 me = transform().position(), at = t->transform().position();
    const float angle = SpellKit::angleOf((me - at).xy());
    const float from = transform().eulerAngles().z;
    // At a fixed step of 0.02 s this is 20 * 0.02 = 0.4, so each step makes 40% of the remaining
    // turn.
    const float f = std::min(speed * dt, 1.0f);
    transform().setEulerAngles({0, 0, from + SpellKit::deltaAngle(from, angle) * f});
    const plat::Vec3 to = at - me;
    const float step = speed * dt;
    // When the target is within one step (0.4 units at 0.02 s) the bullet lands exactly on it
    // instead of overshooting and swinging back.
    transform().setPosition(to.length() <= step ? at : me + to.normalized() * step);
  }
  if (plat::GameObject* tree = plat::find("tree1"))
    if (transform().position().x >= tree->transform().position().x) goHome();
}

void HomingMove::onTriggerEnter2D(plat::Collider2D& other) {
  if (OneColCheck || !other.gameObject().compareTag("enemy")) return;
  SpellKit::hurtByWeapon(other.gameObject(), kCode, plat::Send::DontRequire);
  goHome();
}

void HomingMove::goHome() {
  if (OneColCheck) return;
  gameObject().setActive(false);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
  OneColCheck = true;
  transform().setPosition(heroPos);
}
