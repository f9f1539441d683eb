/*
 * Works out world position, rotation and scale on demand: a change marks a transform and its
 * subtree stale, and the next read recomputes it after its parent. Rotation and scale carry a
 * stamp of their own, so a plain move redoes only positions. Marking a subtree may wait in the
 * world's list, which is why reads first settle waiting ancestors. Reparenting and reordering must
 * also keep the child slots and watcher counts right.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

namespace {
// One counter for the stamps of every transform: no two recomputes share one.
uint32_t nextStamp() {
  static uint32_t stamps = 0;
  if (++stamps == 0) ++stamps;  // 0 stands for never
  return stamps;
}
}  // namespace

// keptSettled() recomputes a stale parent first, so the recursion climbs as far as needed. For
// example, local x 2 under an unrotated parent at x 10 with scale 3 gives world x 10 + 3 * 2 = 16.
void Transform::recompute() const {
  const Transform* p = parent_ ? &parent_->keptSettled() : nullptr;
  if (localLinearStale_ || (p && p->linearStamp_ != parentLinearStamp_)) {
    if (localLinearStale_) {
      localLinear_ = Mat3::euler(localEuler_) * Mat3::scale(localScale_);
      localLinearStale_ = false;
    }
    if (p) {
      worldLinear_ = p->worldLinear_ * localLinear_;
      worldEuler_ = p->worldEuler_ + localEuler_;
      worldScale_ = Vec3::scale(p->worldScale_, localScale_);
      parentLinearStamp_ = p->linearStamp_;
    } else {
      worldLinear_ = localLinear_;
      worldEuler_ = localEuler_;
      worldScale_ = localScale_;
    }
    linearStamp_ = nextStamp();
    // Both matrices come from the linear values alone, so they are dropped here and survive a mere
    // move.
    rotationKept_ = inverseKept_ = false;
  }
  worldPos_ = p ? p->worldPos_ + p->worldLinear_ * localPos_ : localPos_;
  stamp_ = nextStamp();
  dirty_ = false;
  // The parent's next marking visits its first 64 children by these bits. Without this one, the
  // child would keep old world values after the parent moves.
  if (parent_ && kidSlot_ < 64) parent_->freshKids_ |= uint64_t(1) << kidSlot_;
}

void Transform::invalidate() {
  markSelf(world());
  markChildren();
}

void Transform::markChildren() {
  forKidsMaybeFresh([](Transform* c) {
    if (!c->dirty_) c->invalidate();
  });
}

void Transform::invalidateSoon() {
  World& w = world();
  markSelf(w);
  // A leaf has nothing below to mark, and the flag prevents a second listing. The count lets
  // kept() skip the climb while nothing waits anywhere.
  if (!children_.empty() && !marksPending_) {
    marksPending_ = true;
    ++pendingMarks_;
    w.noteMarksPending(*this);
  }
}

void Transform::settleAbove() const {
  // Starts at the parent because a transform that waits is itself already stale; only what lies
  // below it could still look fresh.
  for (const Transform* t = parent_; t; t = t->parent_) {
    if (!t->marksPending_) continue;
    world().markPending();
    // One of another world's list (not this world's): its subtree is marked here, and again
    // on every look until its own world marks it.
    if (t->marksPending_) const_cast<Transform*>(t)->markChildren();
  }
}

Mat3 Transform::worldLinear() const { return kept().worldLinear_; }

Vec3 Transform::position() const { return kept().worldPos_; }

// The point goes into the parent's space first: under an unrotated parent at x 10 with scale 2,
// world x 16 becomes local x 3.
void Transform::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Vec3 Transform::eulerAngles() const { return kept().worldEuler_; }

void Transform::setEulerAngles(Vec3 e) {
  setLocalEulerAngles(parent_ ? e - parent_->eulerAngles() : e);
}

void Transform::noteMoved() {
  moved_ = true;
  world().noteMoved(*owner_);
}

// Each count covers a whole subtree, so the old ancestors lose this one's colliders and the new
// ones gain them. An ancestor on both chains ends up unchanged.
void Transform::moveWatchers(Transform* from, Transform* to) {
  if (watchers_ == 0) return;
  for (Transform* t = from; t; t = t->parent_) t->watchers_ -= watchers_;
  for (Transform* t = to; t; t = t->parent_) t->watchers_ += watchers_;
}

Vec3 Transform::lossyScale() const { return kept().worldScale_; }

Vec3 Transform::transformPoint(Vec3 local) const {
  const Transform& k = kept();
  return k.worldPos_ + k.worldLinear_ * local;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform& k = kept();
  if (!k.inverseKept_) {
    k.worldInverse_ = k.worldLinear_.inverse();
    k.inverseKept_ = true;
  }
  return k.worldInverse_ * (world - k.worldPos_);
}

Vec3 Transform::transformDirection(Vec3 local) const {
  const Transform& k = kept();
  if (!k.rotationKept_) {
    k.worldRotation_ = Mat3::euler(k.worldEuler_);
    k.rotationKept_ = true;
  }
  return k.worldRotation_ * local;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  for (Transform* t = p; t; t = t->parent_)
    if (t == this) return;  // would make a cycle
  // Read before the links change, since the old parent's share can't be worked out afterwards.
  Vec3 pos = position(), euler = eulerAngles(), scale = lossyScale();
  bool wasActive = owner_->activeInHierarchy();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_->kidsReordered();
  }
  moveWatchers(parent_, p);
  parent_ = p;
  if (p) {
    p->addChild(*this);
    p->owner_->addTreeAnswers(owner_->treeAnswers_);
  }
  // With no new parent, recompute() has no parent stamp to compare, so without this flag a
  // detached transform would keep the old parent's rotation and scale.
  localLinearStale_ = true;
  touched();
  if (worldPositionStays) {
    setPosition(pos);
    setEulerAngles(euler);
    Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
    // World scale 6 under a parent scale of 2 gives local 3. On an axis where the parent's scale
    // is 0 the world value is taken as it is, which avoids dividing by zero.
    setLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z});
  }
  owner_->parentChanged(wasActive);
}

// An empty path gives this transform itself. Among children of the same name the first in order is
// taken, with no return to try the others if the rest of the path fails.
Transform* Transform::find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->owner_->name() == part) { next = c; break; }
    if (!next) return nullptr;
    t = next;
    if (slash == std::string_view::npos) break;
    path = path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto& sib = parent_->children_;
  return int(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::setSiblingIndex(int i) {
  if (!parent_) return;
  auto& sib = parent_->children_;
  sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  // The size is taken after the removal: with three siblings the range is 0 to 2, so the huge
  // index of setAsLastSibling() becomes 2, the end.
  i = std::clamp(i, 0, int(sib.size()));
  sib.insert(sib.begin() + i, this);
  parent_->kidsReordered();
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

}  // namespace plat
