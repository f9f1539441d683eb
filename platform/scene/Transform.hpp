#pragma once
// Position, rotation (Euler degrees) and scale relative to the parent, and the ordered children.
#include <array>
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

class Collider2D;
class GameObject;
class Renderer;
class World;

class Transform {
 public:
  GameObject& gameObject() const { return *owner_; }

  // Setting a value it already has changes nothing (what was worked out from it stays).
  Vec3 localPosition() const { return localPos_; }
  void setLocalPosition(Vec3 p) {
    if (same(p, localPos_)) return;
    localPos_ = p;
    touched();
  }
  Vec3 localEulerAngles() const { return localEuler_; }
  void setLocalEulerAngles(Vec3 e) {
    if (same(e, localEuler_)) return;
    localEuler_ = e;
    localLinearStale_ = true;
    touched();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    if (same(s, localScale_)) return;
    localScale_ = s;
    localLinearStale_ = true;
    touched();
  }

  Vec3 position() const;
  void setPosition(Vec3 p);
  // World rotation as Euler angles; exact for rotations about z, which is what a 2D game uses.
  Vec3 eulerAngles() const;
  void setEulerAngles(Vec3 e);
  Vec3 lossyScale() const;
  void translate(Vec3 d) { setPosition(position() + d); }

  // Rotation and scale of the whole chain up to the root.
  Mat3 worldLinear() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const;
  Vec3 right() const { return transformDirection({1, 0, 0}).normalized(); }
  Vec3 up() const { return transformDirection({0, 1, 0}).normalized(); }

  Transform* parent() const { return parent_; }
  Transform& root();
  // Keeps the world position, rotation and scale unless `worldPositionStays` is false.
  void setParent(Transform* p, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* child(int i) const {
    return i >= 0 && i < int(children_.size()) ? children_[i] : nullptr;
  }
  const std::vector<Transform*>& children() const { return children_; }
  // A child by name, or a path of names "a/b/c" below this one (inactive ones included).
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int i);
  void setAsLastSibling() { setSiblingIndex(1 << 30); }
  void setAsFirstSibling() { setSiblingIndex(0); }
  bool isChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  friend class World;
  friend class Physics2D;
  friend class Renderer;
  friend class RenderList;
  // Every change of place, rotation, scale or parent comes here: the world values kept for this
  // transform and everything under it are recomputed on their next use, and a transform with
  // colliders at or under it tells the world once, so the physics index brings them up to date
  // before its next look.
  void touched() {
    if (!dirty_) invalidateSoon();
    if (watchers_ > 0 && !moved_) noteMoved();
  }
  // Marks this transform and its subtree stale at once. A stale transform's children are all
  // stale unless it waits in the world's list of subtrees to mark, so the walk stops at the
  // first one that already is.
  void invalidate();
  // Marks this transform stale, and puts it in the world's list of subtrees to mark when it has
  // children: the world marks them all in one pass, asking for the children's lines ahead (each
  // one is likely a wait on memory), before anything could read a stale one (see kept()).
  void invalidateSoon();
  // Brings the kept world values up to date (the parent's first). While subtrees wait to be
  // marked, a transform with a parent first looks up its chain for one of them.
  const Transform& kept() const {
    if (pendingMarks_ != 0 && parent_) [[unlikely]] settleAbove();
    return keptSettled();
  }
  const Transform& keptSettled() const {
    if (dirty_) recompute();
    return *this;
  }
  // Marks this transform stale and, the first time since the render list took them, lists it
  // for its renderers' next refresh: what every way of marking does to each transform it marks.
  void markSelf(World& w);  // (inline, in World.hpp)
  // Has the world mark what waits when an ancestor's subtree does.
  void settleAbove() const;
  // Marks the children's subtrees stale (this one already is), as the world's list would.
  void markChildren();
  void recompute() const;
  // The only ways the list of children changes: a child added at the end, or the list changed
  // otherwise (the children's places are told again by the next marking).
  void addChild(Transform& c) {
    c.kidSlot_ = uint32_t(children_.size());
    children_.push_back(&c);
    if (c.kidSlot_ < 64) freshKids_ |= uint64_t(1) << c.kidSlot_;
  }
  void kidsReordered() { renumberKids_ = true; }
  // Calls `f` with each child that may hold fresh world values (every child, each told its place
  // again, after the list changed otherwise than at its end) and forgets which were: the caller
  // marks them all. The one rule of both ways of marking.
  template <class F>
  void forKidsMaybeFresh(F&& f) {
    const uint64_t fresh = freshKids_;
    freshKids_ = 0;
    if (renumberKids_) {
      renumberKids_ = false;
      for (size_t k = 0; k < children_.size(); ++k) {
        children_[k]->kidSlot_ = uint32_t(k);
        f(children_[k]);
      }
      return;
    }
    const size_t known = children_.size() < 64 ? children_.size() : 64;
    for (uint64_t m = known < 64 ? fresh & ((uint64_t(1) << known) - 1) : fresh; m; m &= m - 1)
      f(children_[size_t(std::countr_zero(m))]);
    for (size_t k = 64; k < children_.size(); ++k) f(children_[k]);
  }
  // Bit for bit: a value set again is no change (and -0 stays apart from 0, NaN equals itself).
  static bool same(Vec3 a, Vec3 b) {
    return std::bit_cast<std::array<uint32_t, 3>>(a) == std::bit_cast<std::array<uint32_t, 3>>(b);
  }
  // Tells one recompute of the world values from any other (of any transform): what is worked
  // out from them can be kept while this stays the same.
  uint32_t worldStamp() const { return kept().stamp_; }
  void noteMoved();
  void moveWatchers(Transform* from, Transform* to);
  // What working out and reading the world values touches comes first, together (a frame reads
  // many transforms scattered over the heap, and each line of memory is a wait).
  //
  // World values derived from the chain up to the root, valid while `dirty_` is false; the
  // rotation matrix and the inverse are made on first use after each recompute. The world
  // rotation and scale (and the matrices made from them) are worked out again only when this
  // one's own rotation or scale changed (`localLinearStale_`), its parent changed, or the
  // parent's changed (`linearStamp_` is new for every change of those world values): a move
  // keeps them.
  mutable bool dirty_ = true;
  mutable bool localLinearStale_ = true;
  mutable bool rotationKept_ = false;
  mutable bool inverseKept_ = false;
  bool moved_ = false;     // waiting in the world's list of moved transforms
  bool drawnMoved_ = false;  // waiting in the world's list of moved transforms with renderers
  bool marksPending_ = false;  // waiting in the world's list of subtrees to mark
  uint32_t watchers_ = 0;  // colliders taking part at or under this transform
  // Transforms of every world waiting in their world's list of subtrees to mark.
  static inline uint32_t pendingMarks_ = 0;
  mutable uint32_t stamp_ = 0;
  mutable uint32_t linearStamp_ = 0;
  mutable uint32_t parentLinearStamp_ = 0;  // the parent's `linearStamp_` they were made from
  Transform* parent_ = nullptr;
  Vec3 localPos_{};
  mutable Vec3 worldPos_{};
  mutable Mat3 worldLinear_{};
  uint32_t kidSlot_ = 0;  // its place among its parent's children (see freshKids_)
  GameObject* owner_ = nullptr;
  // The renderers of this object (a chain through Renderer::nextOnObject_, kept by the render
  // list). The first change of the world values after the render list last took them puts the
  // transform in the world's list of moved ones with renderers (without reading the renderers):
  // the next render phase refreshes only their records.
  Renderer* renderers_ = nullptr;
  // One bit for each of the first 64 children that may hold fresh world values: a child sets
  // its own when it works them out, and marking the children clears them. A clear bit means the
  // child is stale already, so marking passes it without reading it (an enemy's hidden parts
  // stay stale from one frame to the next). After the list changed anywhere but at its end, the
  // children's places are told again by the next marking, and until then every child is read.
  mutable uint64_t freshKids_ = 0;
  bool renumberKids_ = false;
  std::vector<Transform*> children_;
  Vec3 localEuler_{};
  Vec3 localScale_{1, 1, 1};
  std::vector<Collider2D*> colliders_;  // those of them on this object (kept by the physics)
  mutable Mat3 localLinear_{};
  mutable Vec3 worldEuler_{};
  mutable Vec3 worldScale_{1, 1, 1};
  mutable Mat3 worldRotation_{};
  mutable Mat3 worldInverse_{};
};

}  // namespace plat
