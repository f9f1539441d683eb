/*
 * Ties a collider's life to Physics2D and keeps its world shape current on demand. awake()
 * registers it, enabling and disabling move it in and out of the index, and destruction takes it
 * off again. Readers go through shape(), which compares stamps and parameters and redoes only the
 * work that changed.
 */
#include "platform/physics2d/Collider2D.hpp"

#include <cmath>

#include "platform/physics2d/Physics2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void Collider2D::describe(Describe<Collider2D>& d) {
  d.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger);
}

Collider2D::~Collider2D() {
  if (physics_) physics_->removeCollider(*this);
}

void Collider2D::awake() {
  physics_ = &world().service<Physics2D>();
  id_ = physics_->addCollider(*this);
}

void Collider2D::onEnable() {
  participating_ = physics_ != nullptr;
  // Forces the next paramsChanged() to report a change, whatever the parameters are.
  shapeValid_ = false;
  if (participating_) physics_->enterIndex(*this);
}

void Collider2D::onDisable() {
  if (!participating_) return;
  participating_ = false;
  physics_->leaveIndex(*this);
  physics_->colliderLeaving(*this);
}

bool Collider2D::paramsChanged() {
  float p[4];
  params(p);
  // Exact comparison: a NaN parameter never equals itself, so such a shape is remade on every
  // look.
  if (shapeValid_ && p[0] == params_[0] && p[1] == params_[1] && p[2] == params_[2] &&
      p[3] == params_[3])
    return false;
  shapeValid_ = false;
  return true;
}

void Collider2D::onDestroy() {
  if (physics_) {
    if (participating_) onDisable();
    physics_->removeCollider(*this);
  }
  // Null here keeps the destructor from removing the collider a second time.
  physics_ = nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() {
  return physics_ ? physics_->bodyOf(*this) : nullptr;
}

const Shape2D& Collider2D::shape() {
  refreshShape(transform());
  return shape_;
}

void Collider2D::refreshShape(const Transform& t) {
  // The stamp first: it brings the transform's world values up to date, which the shape is
  // made from.
  const uint32_t stamp = Physics2D::worldStamp(t);
  const bool moved = stamp != stamp_;
  if (!moved && !paramsChanged()) return;
  stamp_ = stamp;
  const Vec3 p = Physics2D::worldPosition(t);
  // linearStamp_ needs no update in this branch, since it already matches.
  if (moved && Physics2D::linearStamp(t) == linearStamp_ && !paramsChanged()) {
    // Only moved: the same sums as a new shape, with the turned offset and the extents kept.
    Shape2D& s = shape_;
    s.center = {p.x + turnedOffset_.x, p.y + turnedOffset_.y};
    // Half the width and height of the upright bounds: u = (1, 1) and v = (-1, 1) give (2, 2).
    const Vec2 ext = s.kind == Shape2D::Kind::Circle
                         ? Vec2{s.radius, s.radius}
                         : Vec2{std::fabs(s.u.x) + std::fabs(s.v.x), std::fabs(s.u.y) + std::fabs(s.v.y)};
    s.min = s.center - ext;
    s.max = s.center + ext;
  } else {
    params(params_);
    // Set together with params_, which paramsChanged() trusts only while this flag holds.
    shapeValid_ = true;
    linearStamp_ = Physics2D::linearStamp(t);
    const Mat3 l = t.worldLinear();
    const Vec3 turned = l * Vec3(offset);
    turnedOffset_ = turned.xy();
    shape_ = computeShape(l, (p + turned).xy());
  }
  // The query grid learns the new bounds before its next look.
  if (indexed_) physics_->gridStale(*this);
}

Rect Collider2D::bounds() {
  const Shape2D& s = shape();
  return {s.min.x, s.min.y, s.max.x - s.min.x, s.max.y - s.min.y};
}

}  // namespace plat
