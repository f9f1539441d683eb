#pragma once
// The 2D physics of one world (World::service<Physics2D>(), made by the first collider or body).
//
// Each fixed step: every switched-on body moves (Rigidbody2D), then the contact pass runs.
//
// Contacts. A pair of colliders is in contact at a pass when their shapes met during the step
// (touching counts), at least one of them is a trigger, at least one of them belongs to an
// enabled body, they do not belong to the same body, and their objects' layers meet. Two plain
// colliders, or two triggers without bodies, never make a contact.
//
// Layers. Which object layers meet is the project's table (ContactLayers: "contactLayers" in
// assets/project.json); every pair of layers meets unless the table says otherwise, and an
// object on a layer outside 0..31 meets every layer. A pair whose layers do not meet is
// dropped before its shapes are looked at, so a crowd of shots that only the castle's hit
// area matters to costs nothing against the enemies they fly over. Give such a pair separate
// layers only when no handler on either side would react to it. A change of an object's layer
// (or of the table) is seen at the next pass: a pair in contact whose layers no longer meet
// exits there like one that moved apart. Queries do not look at the table (their own mask
// picks layers). After each step the pairs in contact are compared with
// the last step's: new pairs get onTriggerEnter2D, lost pairs onTriggerExit2D. Events go out
// exits first, in the order of the pair's (lower id, higher id), then enters in the order the
// paths met (the fraction of the step at which the pair first touched), ties in pair order;
// within a pair the lower id's side is told first. A side is told through every component of the
// collider's object (enabled or not) and, when the body sits on another object, every component
// of that object too; inactive objects are told nothing.
//
// Continuous contacts. A trigger whose shape moved since the last pass (by a tween, a script or
// its body) is tested along its whole path: its shape at this pass's pose, moved back along the
// straight line to where its centre stood at the last pass, sweeps the area between (turning and
// scaling during the step are taken at their end). So a fast shot meets every enemy it flew
// through between two steps, in flight order, and the pair may exit at the next pass without
// ever having overlapped at a pass. When both sides are moving triggers the test follows both
// paths together. Other colliders are tested where they stand. The path starts only where the
// collider took part: one that was switched on since the last pass starts from where it stood
// when the tweens of that frame began (a pooled shot taken, placed at its launch point and sent
// flying is swept from the launch point, not from where it was left), or, switched on after
// them, from this pass's pose. Moving a trigger by hand between passes counts as a path too:
// switch it off and on to place it somewhere new without one.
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
// Index. Queries look only at the colliders in the cells of a uniform grid (ColliderGrid) that
// their own bounds cover; the results are those of a scan over every collider. The contact pass
// keeps every collider taking part in one of four lists by kind (trigger or not, body or not),
// sorted along x by its bounds over the step's path; the lists live from step to step and are
// sorted again by insertion, so a step costs about the colliders plus the pairs that come near.
// Colliders join the grid and the lists when they start taking part and leave when they stop, so
// switched-off pooled objects cost nothing; likewise only switched-on bodies are stepped.
// Transforms report every change of place, rotation, scale or parent to the colliders listed on
// their objects, so a moved collider is found where it is now, also within a frame. A collider
// keeps its shape while its transform's world stamp and its own sizes stay the same. The grid
// learns the shapes made since its last look, and the colliders that joined since, when the next
// query comes, so a step's moves and the pool's comings and goings cost it nothing until
// something asks. The contact pass and the tagged area query read no moved list: the pass brings
// every collider's shape up to date as it walks its lists, the tagged query those of the tag's
// few carriers (the moved transforms wait for the next look at the grid).
// @warning A collider's own offset, size or radius is a plain field, read when the index looks:
// a change to it is seen at once for a collider that started taking part in the current frame
// (set up right after adding or taking it from the pool), and for every other one from the
// next frame, fixed step or contact pass on.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics2d/ColliderGrid.hpp"
#include "platform/physics2d/Shape2D.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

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
  // Those of overlapAreaAll(a, b, mask) whose objects carry `tag`, in id order (the list is
  // valid until the next query). For a tag that few objects carry (the castle's "Player"), it
  // looks only at their colliders, whatever else crowds the area.
  const std::vector<Collider2D*>& overlapAreaTagged(Vec2 a, Vec2 b, std::string_view tag,
                                                    uint32_t mask = kAllLayers);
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
    Vec2 rel;  // a's move during the step less b's (the swept test's)
    // Ended when one of the two left: it stays in its place until the next step drops it (the
    // pointers are not read again), so a collider leaving moves no other record.
    bool gone = false;
  };
  enum : uint8_t { kTrigger = 1, kHasBody = 2 };
  // One collider in its class's sweep list: its bounds over the step's path.
  struct SweepBox {
    float minX, maxX, minY, maxY;
    Collider2D* c;
    Rigidbody2D* body;   // null when absent or switched off
    const Transform* t;  // the collider's (only asked for ahead: the collider may be gone)
    uint32_t slot;      // the collider's place in colliders_, to tell a destroyed one
    uint32_t id;        // the collider's
    uint32_t bit;       // 1 << its object's layer
    uint32_t meets;     // the layers that layer meets, as bits
  };
  struct Event {
    Handle a, b;
    uint64_t key;
    bool enter;
    bool toldA, toldB;  // exits: which sides had their enter
    float when;         // enters: the fraction of the step at which the paths first met
  };

  uint32_t addCollider(Collider2D& c);
  void removeCollider(Collider2D& c);
  void addBody(Rigidbody2D& b);
  void removeBody(Rigidbody2D& b);
  void colliderLeaving(Collider2D& c);
  Rigidbody2D* bodyOf(Collider2D& c);
  Rigidbody2D* bodyOf(Collider2D& c, const Transform* parent);  // parent: the collider's
  Rigidbody2D* activeBodyOf(Collider2D& c, const Transform& t);  // t: the collider's
  // The index: joining and leaving (with the transform chain's watcher counts), and bringing
  // moved or changed colliders up to date before anything looks.
  void enterIndex(Collider2D& c);
  void leaveIndex(Collider2D& c);
  void reindex(Collider2D& c);
  // The stamp of the transform's world values (a new one for every change up its chain).
  static uint32_t worldStamp(const Transform& t) { return t.worldStamp(); }
  // The stamp of its world rotation and scale (new for every change of them up the chain), as
  // of the last worldStamp().
  static uint32_t linearStamp(const Transform& t) { return t.linearStamp_; }
  // Its world position, as of the last worldStamp().
  static Vec3 worldPosition(const Transform& t) { return t.worldPos_; }
  // The grid is told of new shapes only before a query looks: the contact pass does without
  // it, so shapes made anew between two queries (a step's moves) cost it nothing.
  void gridStale(Collider2D& c);
  void updateGrid();
  // The colliders at and under a moved transform, into reindexing_.
  void collectTree(Transform& t);
  static void prefetchCollider(const void* c);
  void sync();
  // Colliders taking part whose bounds meet the box (or, for a box over most of the grid, all
  // of them), in id order (valid until the next look).
  struct Candidate {
    uint32_t id;
    Collider2D* c;
    GameObject* object;
  };
  const std::vector<Candidate>& candidates(Vec2 min, Vec2 max);
  // The n keys by id: v itself, sorted, or `room` holding them in order (at most kFewKeys).
  static constexpr size_t kFewKeys = 64;
  static const uint64_t* sortKeys(uint64_t* v, size_t n, uint64_t* room);
  // Room for a key per collider in the grid (keys_, never made smaller).
  uint64_t* keyRoom();
  void findPairs();
  // Brings the sweep lists up to date: bounds over each collider's path, class changes, those
  // that left or joined; then sorts them again (insertion: last step's order mostly holds).
  void refreshSweepLists();
  // `layers`: the object's layer is read again (it or the table changed since the last pass).
  void fillSweepBox(SweepBox& e, Collider2D& c, bool layers);
  void rebuildSweepLists();
  // Colliders that joined since the last pass take their path's start where they stand before
  // this frame's tweens, so a pooled object placed and then sent flying is swept from its start.
  void anchorJoined();
  void bodySwitched(Rigidbody2D& b, bool on);
  void testPair(const SweepBox& x, const SweepBox& y);
  void sweepBetween(const std::vector<SweepBox>& xs, const std::vector<SweepBox>& ys);
  void sweepWithin(const std::vector<SweepBox>& xs);
  template <class Test>
  std::vector<Collider2D*> query(const Shape2D& s, uint32_t mask, Test&& test);
  // Every collider taking part that test accepts, in id order, without the grid.
  template <class Test>
  std::vector<Collider2D*> scanAll(const Shape2D& s, uint32_t mask, Test&& test);
  // The colliders of n keys (grid entries by id), in id order; triggers left out unless
  // queriesHitTriggers.
  std::vector<Collider2D*> answer(uint64_t* keys, size_t n);
  bool accepts(const Collider2D& c, const GameObject& o, uint32_t mask) const;
  static bool inMask(int layer, uint32_t mask) {
    return layer >= 0 && layer < 32 && (mask & (1u << layer));
  }
  void tell(Collider2D& self, Collider2D& other, bool enter);
  Contact* findContact(uint64_t key);
  void deliver(const std::vector<Event>& events);
  void compact();

  World& world_;
  int physicsSystem_ = 0, contactSystem_ = 0, anchorSystem_ = 0;
  uint32_t nextId_ = 1;
  uint64_t bodyVersion_ = 1;
  std::vector<Collider2D*> colliders_;  // id order; null where removed (each knows its slot)
  size_t liveColliders_ = 0;
  std::vector<Rigidbody2D*> bodies_;  // creation order; null where removed (each knows its slot)
  size_t liveBodies_ = 0;
  std::vector<Rigidbody2D*> bodiesOn_;  // the switched-on ones, in no particular order
  std::vector<Contact> contacts_;       // sorted by key
  ColliderGrid grid_;
  uint32_t gridLayers_ = 0;  // ObjectLayer::changes() when the grid last read the layers
  std::vector<Handle> moved_;  // objects whose transforms moved, taken from the world
  std::vector<Transform*> movedTransforms_;
  std::vector<Collider2D*> reindexing_;
  std::vector<Collider2D*> gridStale_;  // indexed colliders whose new shapes the grid lacks
  std::vector<Handle> fresh_;           // colliders that joined in frame freshFrame_
  uint64_t freshFrame_ = 0;
  uint64_t polledFrame_ = ~uint64_t(0);
  double polledFixed_ = -1;
  std::vector<Candidate> candidates_;
  std::vector<uint64_t> keys_;  // a look's grid entries by (collider id, entry), as found
  uint64_t keySpare_[kFewKeys] = {};
  std::vector<uint64_t> areaRoom_;  // an area query's circles and turned boxes, as keys
  std::vector<Collider2D*> tagged_;        // overlapAreaTagged's answer
  // Every collider in the index, by class (kTrigger | kHasBody), kept sorted by (minX, id).
  std::vector<SweepBox> classes_[4];
  std::vector<SweepBox> reclassed_;
  std::array<uint32_t, 32> contactMasks_{};  // ContactLayers' table as of the last pass
  uint32_t objectLayers_ = 0;               // ObjectLayer::changes() then
  uint32_t tableVersion_ = 0;
  bool tableRead_ = false;
  bool sweepRebuild_ = false;    // slots were renumbered: the lists are made again
  std::vector<Handle> joining_;  // colliders that joined since the last pass
  std::vector<Contact> found_, next_;
  std::vector<uint32_t> near_;  // a sweep's boxes near the one being swept
  struct Found {
    uint64_t key;
    uint32_t at;  // in found_
  };
  std::vector<Found> foundOrder_, foundSpare_;  // found_ in key order, and room to sort it
  static void sortByKey(std::vector<Found>& v, std::vector<Found>& spare);
  std::vector<Event> events_, enters_;
  struct EnterAt {
    float when;
    uint32_t at;  // in enters_
  };
  std::vector<EnterAt> enterOrder_;
  std::vector<Handle> handles_;
};

}  // namespace plat
