#include "platform/physics2d/Collider2D.hpp"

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
  physics_ = nullptr;
}

Rigidbody2D* Collider2D::attachedRigidbody() {
  return physics_ ? physics_->bodyOf(*this) : nullptr;
}

const Shape2D& Collider2D::shape() {
  // The stamp first: it brings the transform's world values up to date, which the shape is
  // made from.
  const uint32_t stamp = Physics2D::worldStamp(transform());
  if (stamp != stamp_ || paramsChanged()) {
    params(params_);
    stamp_ = stamp;
    shapeValid_ = true;
    shape_ = computeShape();
    // The query grid learns the new bounds before its next look.
    if (indexed_) physics_->gridStale(*this);
  }
  return shape_;
}

Rect Collider2D::bounds() {
  const Shape2D& s = shape();
  return {s.min.x, s.min.y, s.max.x - s.min.x, s.max.y - s.min.y};
}

}  // namespace plat
