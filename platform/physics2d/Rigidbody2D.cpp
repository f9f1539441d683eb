/*
 * Turns the forces, velocities and requested poses of one body into a new world position and z
 * rotation on its object's transform. A body joins the world's Physics2D in awake and leaves it in
 * onDestroy or the destructor, whichever comes first. Between steps, plain forces and torques add
 * up and move requests are stored, while impulses change the velocities at once. step then uses
 * what was gathered and clears it.
 */
#include "platform/physics2d/Rigidbody2D.hpp"

#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void Rigidbody2D::describe(Describe<Rigidbody2D>& d) {
  d.field("bodyType", &Rigidbody2D::bodyType)
      .field("mass", &Rigidbody2D::mass)
      .field("gravityScale", &Rigidbody2D::gravityScale)
      .field("drag", &Rigidbody2D::drag)
      .field("angularDrag", &Rigidbody2D::angularDrag)
      .field("inertia", &Rigidbody2D::inertia)
      .field("velocity", &Rigidbody2D::velocity)
      .field("angularVelocity", &Rigidbody2D::angularVelocity);
}

// Copies the settings and velocities only. The link to Physics2D, the slots, gathered forces and
// pending moves start at their defaults, so the copy is not registered until its own awake.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& o)
    : Component(o),
      bodyType(o.bodyType),
      mass(o.mass),
      gravityScale(o.gravityScale),
      drag(o.drag),
      angularDrag(o.angularDrag),
      inertia(o.inertia),
      velocity(o.velocity),
      angularVelocity(o.angularVelocity) {}

Rigidbody2D::~Rigidbody2D() {
  if (physics_) physics_->removeBody(*this);
}

void Rigidbody2D::awake() {
  physics_ = &world().service<Physics2D>();
  physics_->addBody(*this);
}

void Rigidbody2D::onEnable() {
  if (physics_) physics_->bodySwitched(*this, true);
}

void Rigidbody2D::onDisable() {
  if (physics_) physics_->bodySwitched(*this, false);
}

void Rigidbody2D::onDestroy() {
  if (physics_) physics_->removeBody(*this);
  physics_ = nullptr;
}

Vec2 Rigidbody2D::position() const { return transform().position().xy(); }
float Rigidbody2D::rotation() const { return transform().eulerAngles().z; }

void Rigidbody2D::addForce(Vec2 force, ForceMode2D mode) {
  if (bodyType != BodyType::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    if (mass > 0) velocity += force / mass;
  } else {
    force_ += force;
  }
}

void Rigidbody2D::addForceAtPosition(Vec2 force, Vec2 at, ForceMode2D mode) {
  if (bodyType != BodyType::Dynamic) return;
  addForce(force, mode);
  Vec2 r = at - position();
  // The z part of the cross product: a force (0, 2) acting 3 to the right of the centre gives 3 *
  // 2 - 0 * 0 = 6, counter-clockwise.
  addTorque(r.x * force.y - r.y * force.x, mode);
}

void Rigidbody2D::addTorque(float torque, ForceMode2D mode) {
  if (bodyType != BodyType::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    float i = currentInertia();
    // Torque over inertia is in radians, while angularVelocity is kept in degrees.
    if (i > 0) angularVelocity += torque / i * kRad2Deg;
  } else {
    torque_ += torque;
  }
}

void Rigidbody2D::movePosition(Vec2 p) {
  // A later call before the step replaces the earlier target.
  hasMoveTo_ = true;
  moveTo_ = p;
}

void Rigidbody2D::moveRotation(float degrees) {
  hasRotateTo_ = true;
  rotateTo_ = degrees;
}

float Rigidbody2D::currentInertia() const {
  if (inertia > 0) return inertia;
  // Mass spread evenly over the object's own colliders, each a solid shape, moved to the body's
  // centre by the parallel-axis rule. Without a collider: a unit square.
  std::vector<Collider2D*> cols = gameObject().getComponents<Collider2D>();
  if (cols.empty()) return mass / 6.0f;
  Vec3 s = transform().lossyScale();
  // Mass is shared by collider count, not area. A lone 2 by 1 box of mass 3, unscaled and offset
  // by (1, 0), gives 3 * 5 / 12 + 3 * 1 = 4.25.
  float share = mass / float(cols.size()), total = 0;
  for (Collider2D* c : cols) {
    Vec2 off{c->offset.x * s.x, c->offset.y * s.y};
    float own;
    if (auto* b = dynamic_cast<BoxCollider2D*>(c)) {
      float w = b->size.x * s.x, h = b->size.y * s.y;
      own = share * (w * w + h * h) / 12.0f;
    } else if (auto* k = dynamic_cast<CircleCollider2D*>(c)) {
      float r = k->radius * std::max(std::fabs(s.x), std::fabs(s.y));
      own = share * r * r * 0.5f;
    } else {
      own = share / 6.0f;
    }
    total += own + share * off.sqrLength();
  }
  return total > 0 ? total : mass / 6.0f;
}

void Rigidbody2D::step(float dt) {
  Transform& t = transform();
  if (bodyType == BodyType::Static) {
    velocity = {};
    angularVelocity = 0;
  } else {
    if (bodyType == BodyType::Dynamic) {
      // Without a positive mass the forces are dropped, but gravity still applies.
      Vec2 accel = mass > 0 ? force_ / mass : Vec2{};
      Vec2 g = physics_ ? physics_->gravity : Vec2{0, kGravity};
      accel += g * gravityScale;
      velocity += accel * dt;
      // Dividing keeps the factor above zero however large the drag: dt 0.02 and drag 5 give 1 /
      // 1.1, about 0.91.
      if (drag > 0) velocity *= 1.0f / (1.0f + dt * drag);
      if (torque_ != 0) {
        float i = currentInertia();
        if (i > 0) angularVelocity += torque_ / i * kRad2Deg * dt;
      }
      if (angularDrag > 0) angularVelocity *= 1.0f / (1.0f + dt * angularDrag);
    }
    // A requested position replaces this step's velocity move; the velocity itself is kept for the
    // next step.
    if (hasMoveTo_) {
      Vec3 p = t.position();
      t.setPosition({moveTo_.x, moveTo_.y, p.z});
    } else if (velocity.x != 0 || velocity.y != 0) {
      t.setPosition(t.position() + Vec3(velocity * dt));
    }
    Vec3 e = t.eulerAngles();
    if (hasRotateTo_) {
      e.z = rotateTo_;
      t.setEulerAngles(e);
    } else if (angularVelocity != 0) {
      e.z += angularVelocity * dt;
      t.setEulerAngles(e);
    }
  }
  // Cleared for static bodies too, so no request outlives the step.
  force_ = {};
  torque_ = 0;
  hasMoveTo_ = hasRotateTo_ = false;
}

}  // namespace plat
