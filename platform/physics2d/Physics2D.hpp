#pragma once
// The 2D physics of one world (World::service<Physics2D>(), made by the first collider or body).
//
// Each fixed step: every simulated body moves (Rigidbody2D), then the contact pass runs.
//
// Contacts. A pair of colliders is in contact while their shapes overlap (touching counts), at
// least one of them is a trigger, at least one of them belongs to an enabled body, and they do
// not belong to the same body. Two plain colliders, or two triggers without bodies, never make a
// contact. After each step the overlapping pairs are compared with the last step's: new pairs
// get onTriggerEnter2D, lost pairs onTriggerExit2D. Events go out exits first, then enters, each
// group in the order of the pair's (lower id, higher id); within a pair the lower id's side is
// told first. A side is told through every component of the collider's object (enabled or not)
// and, when the body sits on another object, every component of that object too; inactive
// objects are told nothing.
//
// A collider that stops taking part (disabled, its object switched off, or destroyed) ends its
// contacts at that moment: the exits go out at once, to the sides that are still active and had
// their enter. A pooled object switched off and taken again therefore starts afresh and gets a
// new enter where it overlaps at the next step.
//
// Queries see every collider taking part, triggers included (queriesHitTriggers), at its
// current placement. Lists come in collider-id order (creation order); the single forms give the
// first of that list; ray casts sort by distance, then id. Layer masks test 1 << object layer.
//
// Index. Queries and the contact pass look only at the colliders in the cells of a uniform grid
// (ColliderGrid) that their own bounds cover; the results are those of a scan over every
// collider. Colliders join the grid when they start taking part and leave it when they stop, so
// switched-off pooled objects cost nothing. Transforms report every change of place, rotation,
// scale or parent, so a moved collider is found where it is now, also within a frame.
// @warning A collider's own offset, size or radius is a plain field, read when the index looks:
// a change to it is seen at once for a collider that started taking part in the current frame
// (set up right after adding or taking it from the pool), and for every other one from the
// next frame, fixed step or contact pass on.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics2d/ColliderGrid.hpp"
#include "platform/physics2d/Shape2D.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

class World;
class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance / the ray's length (0 for an endless ray)
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  explicit Physics2D(World& w);
  ~Physics2D();
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  // The current world's service.
  static Physics2D& get();

  bool queriesHitTriggers = true;
  // The pull on dynamic bodies (times each body's gravityScale).
  Vec2 gravity{0, -9.81f};

  // Colliders overlapping the axis-aligned rectangle with corners a and b (any two opposite).
  std::vector<Collider2D*> overlapAreaAll(Vec2 a, Vec2 b, uint32_t mask = kAllLayers);
  Collider2D* overlapArea(Vec2 a, Vec2 b, uint32_t mask = kAllLayers);
  // A box of `size` around `center`, turned by `angle` degrees.
  std::vector<Collider2D*> overlapBoxAll(Vec2 center, Vec2 size, float angle = 0,
                                         uint32_t mask = kAllLayers);
  Collider2D* overlapBox(Vec2 center, Vec2 size, float angle = 0, uint32_t mask = kAllLayers);
  std::vector<Collider2D*> overlapCircleAll(Vec2 center, float radius, uint32_t mask = kAllLayers);
  Collider2D* overlapCircle(Vec2 center, float radius, uint32_t mask = kAllLayers);
  std::vector<Collider2D*> overlapPointAll(Vec2 p, uint32_t mask = kAllLayers);
  Collider2D* overlapPoint(Vec2 p, uint32_t mask = kAllLayers);
  // `distance` < 0: endless. `dir` need not be of unit length (zero: no hit).
  RaycastHit2D raycast(Vec2 origin, Vec2 dir, float distance = -1, uint32_t mask = kAllLayers);
  std::vector<RaycastHit2D> raycastAll(Vec2 origin, Vec2 dir, float distance = -1,
                                       uint32_t mask = kAllLayers);

  // One fixed step by hand (the frame loop calls these itself).
  void simulate(float dt);
  void updateContacts();

  // Pairs in contact now, as (lower id, higher id) colliders, in that order.
  std::vector<std::pair<Collider2D*, Collider2D*>> contacts() const;
  size_t colliderCount() const { return liveColliders_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;
  struct Contact {
    uint64_t key;
    Collider2D* a;  // lower id
    Collider2D* b;
    bool toldA = false, toldB = false;
  };
  struct Proxy {
    Collider2D* c;
    Rigidbody2D* body;  // null when absent or switched off
  };
  enum : uint8_t { kTrigger = 1, kHasBody = 2 };
  struct SweepBox {
    float minX, maxX, minY, maxY;
    uint32_t index;  // into proxies_
    uint32_t id;     // the collider's
  };
  struct Event {
    Handle a, b;
    uint64_t key;
    bool enter;
    bool toldA, toldB;  // exits: which sides had their enter
  };

  uint32_t addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);
  void colliderLeaving(Collider2D& c);
  Rigidbody2D* bodyOf(Collider2D& c);
  Rigidbody2D* activeBodyOf(Collider2D& c);
  // The index: joining and leaving (with the transform chain's watcher counts), and bringing
  // moved or changed colliders up to date before anything looks.
  void enterIndex(Collider2D& c);
  void leaveIndex(Collider2D& c);
  void reindex(Collider2D& c);
  void reindexTree(Transform& t);
  void sync(bool everyone = false);
  // Colliders taking part whose cells meet the box, in id order (valid until the next look).
  const std::vector<Collider2D*>& candidates(Vec2 min, Vec2 max);
  void findPairs();
  void testPair(const SweepBox& x, const SweepBox& y);
  void sweepBetween(const std::vector<SweepBox>& xs, const std::vector<SweepBox>& ys);
  void sweepWithin(const std::vector<SweepBox>& xs);
  template <class Test>
  std::vector<Collider2D*> query(const Shape2D& s, uint32_t mask, Test&& test);
  bool accepts(const Collider2D& c, uint32_t mask) const;
  void tell(Collider2D& self, Collider2D& other, bool enter);
  Contact* findContact(uint64_t key);
  void deliver(const std::vector<Event>& events);
  void compact();

  World& world_;
  int physicsSystem_ = 0, contactSystem_ = 0;
  uint32_t nextId_ = 1;
  uint64_t bodyVersion_ = 1;
  std::vector<Collider2D*> colliders_;  // id order; null where removed (each knows its slot)
  size_t liveColliders_ = 0;
  std::vector<Rigidbody2D*> bodies_;  // creation order; null where removed (each knows its slot)
  size_t liveBodies_ = 0;
  std::vector<Contact> contacts_;     // sorted by key
  ColliderGrid grid_;
  std::vector<Handle> moved_;  // objects whose transforms moved, taken from the world
  std::vector<Handle> fresh_;  // colliders that joined in frame freshFrame_
  uint64_t freshFrame_ = 0;
  uint64_t polledFrame_ = ~uint64_t(0);
  double polledFixed_ = -1;
  std::vector<Collider2D*> candidates_;
  std::vector<Proxy> proxies_;
  std::vector<SweepBox> classes_[4];  // by kTrigger | kHasBody
  std::vector<Contact> found_, next_;
  std::vector<Event> events_, enters_;
  std::vector<Handle> handles_;
};

}  // namespace plat
