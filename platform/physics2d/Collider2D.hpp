#pragma once
// The base of the 2D colliders. A collider follows its object's transform (position, rotation
// about z, scale, the whole parent chain); it takes part in contacts and queries while it is
// enabled and its object is active.
//
// Contacts: see Physics2D. A collider belongs to the Rigidbody2D on its own object or, failing
// that, on the nearest ancestor.
#include <cstdint>

#include "platform/physics2d/Shape2D.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
  PLAT_COMPONENT(Collider2D)
 public:
  Collider2D() = default;
  Collider2D(const Collider2D& o) : Component(o), offset(o.offset), isTrigger(o.isTrigger) {}
  ~Collider2D() override;

  Vec2 offset;  // local, before rotation and scale
  bool isTrigger = false;

  static void describe(Describe<Collider2D>& d);

  // Stable id in creation order (copies made by instantiate get new ids); 0 before awake.
  uint32_t id() const { return id_; }
  // Whether it takes part in contacts and queries now.
  bool participating() const { return participating_; }
  Rigidbody2D* attachedRigidbody();
  // World-space shape and bounds at the transform's current placement.
  const Shape2D& shape();
  Rect bounds();
  bool overlapPoint(Vec2 p) { return shape().contains(p); }
  bool overlaps(Collider2D& other) { return shape().overlaps(other.shape()); }

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // The shape from the transform's world rotation and scale `l` and the offset's place `center`
  // (the world position plus l times the offset).
  virtual Shape2D computeShape(const Mat3& l, Vec2 center) const = 0;
  // The collider's own parameters, compared to notice changes (offset, size, radius).
  virtual void params(float out[4]) const = 0;

 private:
  friend class Physics2D;
  friend class ColliderGrid;
  // True (and the shape to be remade) when offset, size or radius changed since the last look.
  bool paramsChanged();
  // The shape brought up to date with its transform t (the collider's own), when t's world
  // stamp is not `stamp_` or the sizes changed. A move that kept the world rotation and scale
  // (and the sizes) moves the shape along instead of making it anew: the same numbers.
  void refreshShape(const Transform& t);

  Physics2D* physics_ = nullptr;
  uint32_t id_ = 0;
  int32_t slot_ = -1;         // place in Physics2D's id-order list
  int32_t gridEntry_ = -1;    // record in the index
  int32_t gridStaleAt_ = -1;  // place in Physics2D's list of those the grid has yet to learn
  bool participating_ = false;
  bool indexed_ = false;
  bool shapeValid_ = false;
  Shape2D shape_;
  // The transform's world stamp the shape was made from: any change of place, rotation, scale
  // or parent anywhere up the chain gives the transform a new one.
  uint32_t stamp_ = 0;
  // The transform's stamp of its world rotation and scale that the shape was made from, and
  // the offset turned and scaled by them (the shape's centre less the world position).
  uint32_t linearStamp_ = 0;
  Vec2 turnedOffset_;
  float params_[4] = {};
  // Continuous contacts: the shape's centre at the last contact pass (or, for one that joined
  // since, where it stood before the tweens of the frame it joined in), and the move from there
  // that this pass sweeps (zero for all but triggers).
  Vec2 anchor_;
  Vec2 sweep_;
  bool anchored_ = false;
  bool inSweep_ = false;     // has an entry in Physics2D's sweep lists
  bool joinListed_ = false;  // in Physics2D's list of those that joined since the last pass
  uint32_t contacts_ = 0;    // the pairs in Physics2D's contacts it is a side of
  // Body lookup cache: refreshed when bodies come or go or the parent changes.
  uint64_t bodyVersion_ = 0;
  const Transform* bodyParent_ = nullptr;
  Rigidbody2D* body_ = nullptr;
};

}  // namespace plat
