/*
 * Prepares a bullet's target, speed and heading at its start, then updates them in each physics
 * step while it spins every frame. Start has to run with `ownwer` set, since the owner decides the
 * firing direction and, on contact, which colliders are spared. The bullet ends by its lifetime,
 * by shrinking below zero or shortly after a hit, whichever comes first.
 */
#include "heroes/spells/FireBullet.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace {
constexpr float kHitShow = 0.1f;
constexpr float kHitAlpha = 0.5f;
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// The look rotation toward a direction (forward along z, up along y) as Euler degrees.
plat::Vec3 lookAt(plat::Vec3 dir) {
  // The clamp keeps rounding just above 1 from turning asin into NaN. Straight up gives (-90, 0,
  // 0), and along positive x gives a yaw of 90.
  const plat::Vec3 f = dir.normalized();
  return {-std::asin(std::clamp(f.y, -1.0f, 1.0f)) * kDegrees, std::atan2(f.x, f.z) * kDegrees, 0};
}
}  // namespace

void FireBullet::describe(plat::Describe<FireBullet>& d) {
  d.field("fireType", &FireBullet::fireType)
      .field("attackDamage", &FireBullet::attackDamage)
      .field("attackNockBackVector", &FireBullet::attackNockBackVector)
      .field("penetration", &FireBullet::penetration)
      .field("lifeTime", &FireBullet::lifeTime)
      .field("speedV", &FireBullet::speedV)
      .field("speedA", &FireBullet::speedA)
      .field("angle", &FireBullet::angle)
      .field("homingTime", &FireBullet::homingTime)
      .field("homingAngleV", &FireBullet::homingAngleV)
      .field("homingAngleA", &FireBullet::homingAngleA)
      .field("bulletScaleV", &FireBullet::bulletScaleV)
      .field("bulletScaleA", &FireBullet::bulletScaleA)
      .field("hiteSprite", &FireBullet::hiteSprite)
      .field("hitEffectScale", &FireBullet::hitEffectScale)
      .field("rotateVt", &FireBullet::rotateVt)
      .field("ownwer", &FireBullet::ownwer);
}

// An owner with any other tag has no side, so every solid collider then counts as a hit.
bool FireBullet::ownSide(std::string_view ownerTag, std::string_view t) {
  if (ownerTag == "Player") return t == "PlayerBody" || t == "PlayerArm" || t == "PlayerArmBullet";
  if (ownerTag == "Enemy") return t == "EnemyBody" || t == "EnemyArm" || t == "EnemyArmBullet";
  return false;
}

// Aims one unit above the target's position; if the target is gone, the last aim point stays.
void FireBullet::aimTarget() {
  if (plat::GameObject* t = targetObject.get())
    posTarget = t->transform().position() + plat::Vec3{0, 1, 0};
}

void FireBullet::start() {
  plat::GameObject* owner = ownwer.get();
  if (!owner) return;
  targetObject = plat::findWithTag("monster1111");
  aimTarget();
  speed = speedV;
  if (fireType == FIREBULLET::HOMING) homingRotate = lookAt(posTarget - transform().position());
  // An owner mirrored to face left fires the other way: speedV 10 becomes -10.
  if (fireType == FIREBULLET::ANGLE && owner->transform().localScale().x < 0) speed = -speedV;
  fireTime = float(plat::time().fixedTime);
  homingAngle = angle;
  attackEnabled = true;
  plat::destroy(gameObject(), lifeTime);
}

void FireBullet::update() {
  plat::Vec3 e = transform().localEulerAngles();
  e.z += rotateVt * plat::time().deltaTime;
  transform().setLocalEulerAngles(e);
}

// Measured on the physics clock, like fireTime. With the default homingTime of 0 this is false
// from the first step.
bool FireBullet::homing() const {
  return float(plat::time().fixedTime) - fireTime < homingTime && targetObject.get();
}

void FireBullet::fixedUpdate() {
  const float dt = plat::time().fixedDeltaTime;
  if (homing()) {
    aimTarget();
    const plat::Vec3 to = posTarget - transform().position();
    if (fireType == FIREBULLET::HOMING_Z) {
      const float a = SpellKit::angleOf(to.xy());
      const float d = SpellKit::deltaAngle(a, homingAngle);
      const float turn = homingAngleV * dt;
      // At 180 degrees per second and a 0.02 s step, `turn` is 3.6: a difference of -90 adds 3.6
      // to the heading, while one of 2 leaves it alone, so it does not swing back and forth across
      // the target.
      if (std::fabs(d) >= turn) homingAngle += d < 0 ? turn : -turn;
      homingAngleV += homingAngleA * dt;
      homingRotate = {0, 0, homingAngle};
    } else if (fireType == FIREBULLET::HOMING) {
      homingRotate = lookAt(to);
    }
  }
  speed += speedA * dt;
  // bulletScaleV is a change per physics step, not per second: 0.1 takes a scale of 1 to 1.1 in
  // one step.
  const plat::Vec3 s = transform().localScale() + bulletScaleV;
  transform().setLocalScale(s);
  bulletScaleV = bulletScaleV + bulletScaleA * dt;
  if (s.x < 0 || s.y < 0 || s.z < 0) plat::destroy(gameObject());
}

void FireBullet::onTriggerEnter2D(plat::Collider2D& other) {
  plat::GameObject* owner = ownwer.get();
  // A penetrating bullet ignores contacts altogether and ends by lifetime or scale.
  if (!owner || other.isTrigger || penetration) return;
  if (ownSide(owner->tag(), other.gameObject().tag())) return;
  if (auto* r = getComponent<plat::SpriteRenderer>()) {
    r->setSprite(hiteSprite);
    r->color = {1, 1, 1, kHitAlpha};
  }
  transform().setLocalScale(hitEffectScale);
  plat::destroy(gameObject(), kHitShow);
}
