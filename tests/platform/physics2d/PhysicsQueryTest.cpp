// Area, shape, point and ray queries, and the bodies' integration.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

BoxCollider2D& boxAt(plat::testing::Harness& h, const char* name, Vec2 pos, Vec2 size,
                     float angle = 0) {
  GameObject& o = h.make(name);
  o.transform().setPosition(pos);
  o.transform().setEulerAngles({0, 0, angle});
  auto& c = o.addComponent<BoxCollider2D>();
  c.size = size;
  return c;
}

std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
  std::vector<std::string> out;
  for (Collider2D* c : cs) out.push_back(c->gameObject().name());
  return out;
}

TEST(PhysicsQuery, AreaListsEveryOverlapInIdOrderTriggersIncluded) {
  plat::testing::Harness h;
  boxAt(h, "c", {3, 0}, {1, 1});
  boxAt(h, "a", {0, 0}, {1, 1}).isTrigger = true;
  boxAt(h, "far", {30, 0}, {1, 1});
  boxAt(h, "b", {1.5f, 0.5f}, {1, 1});
  auto& off = boxAt(h, "off", {1, 0}, {1, 1});
  off.gameObject().setActive(false);
  Physics2D& p = Physics2D::get();
  // Found at once, without a step; corners in either order.
  EXPECT_EQ(names(p.overlapAreaAll({4, 0.1f}, {-0.2f, -0.1f})),
            (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(p.overlapArea({-0.2f, -0.1f}, {4, 0.1f})->gameObject().name(), "c");
  p.queriesHitTriggers = false;
  EXPECT_EQ(names(p.overlapAreaAll({4, 0.1f}, {-0.2f, -0.1f})),
            (std::vector<std::string>{"c", "b"}));
  p.queriesHitTriggers = true;
  // Moved by its transform: the next query sees the new place.
  h.world().find("c")->transform().setPosition({10, 0, 0});
  EXPECT_EQ(names(p.overlapAreaAll({4, 0.1f}, {-0.2f, -0.1f})),
            (std::vector<std::string>{"a", "b"}));
}

TEST(PhysicsQuery, RotationScaleAndShapes) {
  plat::testing::Harness h;
  // A 4×0.2 bar turned 90°: tall and thin.
  auto& bar = boxAt(h, "bar", {0, 0}, {4, 0.2f}, 90);
  Physics2D& p = Physics2D::get();
  EXPECT_TRUE(p.overlapPoint({0, 1.9f}));
  EXPECT_FALSE(p.overlapPoint({1.9f, 0}));
  // 45°: the corner region of its bounds is empty.
  bar.transform().setEulerAngles({0, 0, 45});
  EXPECT_FALSE(p.overlapPoint({1.2f, -1.2f}));
  EXPECT_TRUE(p.overlapPoint({1.2f, 1.2f}));
  // Scaled by a parent, with an offset.
  GameObject& parent = h.make("parent");
  parent.transform().setLocalScale({2, 2, 1});
  parent.transform().setPosition({10, 0, 0});
  GameObject& child = h.make("child", &parent);
  auto& circle = child.addComponent<CircleCollider2D>();
  circle.radius = 0.5f;
  circle.offset = {1, 0};
  EXPECT_EQ(p.overlapPoint({12.9f, 0}), &circle);  // centre 12, radius 1
  EXPECT_EQ(p.overlapPoint({13.1f, 0}), nullptr);
  EXPECT_EQ(names(p.overlapCircleAll({14.4f, 0}, 1.5f)), (std::vector<std::string>{"child"}));
  EXPECT_EQ(names(p.overlapBoxAll({12, 2.2f}, {1, 0.5f}, 0)), (std::vector<std::string>{}));
  EXPECT_EQ(names(p.overlapBoxAll({12, 1.6f}, {1, 1.4f}, 30)), (std::vector<std::string>{"child"}));
  // Layer masks.
  child.layer = 5;
  EXPECT_EQ(p.overlapPoint({12, 0}, 1u << 4), nullptr);
  EXPECT_EQ(p.overlapPoint({12, 0}, 1u << 5), &circle);
}

// A mask picks layers 0..31 only: an object on a layer outside them is in no query's list,
// whatever the mask, and a change of layer is seen at the next query. Enough colliders that
// the index keeps them in its grid, with a circle and a turned box on every layer.
TEST(PhysicsQuery, LayerMasksOverTheGrid) {
  plat::testing::Harness h;
  const int layers[] = {-1, 0, 7, 31, 40};
  std::vector<Collider2D*> all;
  for (int i = 0; i < 40; ++i) {
    const Vec2 at{float(i % 10) * 0.5f, float(i / 10) * 0.5f};
    Collider2D* c;
    if (i % 3 == 0) {
      GameObject& o = h.make("c" + std::to_string(i));
      o.transform().setPosition(at);
      c = &o.addComponent<CircleCollider2D>();
    } else {
      c = &boxAt(h, ("c" + std::to_string(i)).c_str(), at, {0.4f, 0.4f}, i % 3 == 1 ? 0 : 30);
    }
    c->gameObject().layer = layers[i % 5];
    all.push_back(c);
  }
  Physics2D& p = Physics2D::get();
  auto expected = [&](uint32_t mask) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : all) {
      const int l = c->gameObject().layer;
      if (l >= 0 && l < 32 && (mask & (1u << l))) out.push_back(c);
    }
    return out;
  };
  const Vec2 a{-1, -1}, b{6, 3};
  for (uint32_t mask : {Physics2D::kAllLayers, 1u << 31, (1u << 0) | (1u << 7), 0u}) {
    EXPECT_EQ(p.overlapAreaAll(a, b, mask), expected(mask)) << "area, mask " << mask;
    EXPECT_EQ(p.overlapBoxAll({2.5f, 1}, {7, 4}, 0, mask), expected(mask)) << "box, mask " << mask;
  }
  all[1]->gameObject().layer = 40;  // was 0
  all[4]->gameObject().layer = 7;   // was 40
  EXPECT_EQ(p.overlapAreaAll(a, b), expected(Physics2D::kAllLayers));
  EXPECT_EQ(p.overlapAreaAll(a, b, 1u << 7), expected(1u << 7));
}

// An area's list is in id order whatever the number of hits and however far apart the ids
// lie: a row of boxes laid out in shuffled order (so the grid meets them out of id order), the
// later half made after some 40,000 other colliders, queried over spans that take 1 to 100 of
// them.
TEST(PhysicsQuery, AreaListsComeInIdOrderForAnyCountAndIdSpread) {
  for (const bool spread : {false, true}) {
    plat::testing::Harness h;
    Random rng(5);
    std::vector<int> slots(120);
    for (int i = 0; i < 120; ++i) slots[size_t(i)] = i;
    for (size_t i = slots.size() - 1; i > 0; --i)
      std::swap(slots[i], slots[size_t(rng.range(0, float(i) + 0.99f))]);
    std::vector<Collider2D*> bySlot(120);
    for (int k = 0; k < 120; ++k) {
      if (spread && k == 60) {
        GameObject& store = h.make("store");
        store.setActive(false);
        for (int i = 0; i < 40000; ++i) store.addComponent<BoxCollider2D>();
      }
      const int slot = slots[size_t(k)];
      bySlot[size_t(slot)] = &boxAt(h, "box", {float(slot) * 0.5f, 0}, {0.3f, 0.3f});
    }
    Physics2D& p = Physics2D::get();
    for (int count : {1, 7, 8, 9, 17, 24, 25, 32, 33, 64, 65, 100}) {
      for (int from : {0, 13}) {
        std::vector<Collider2D*> expected(bySlot.begin() + from, bySlot.begin() + from + count);
        std::sort(expected.begin(), expected.end(),
                  [](Collider2D* a, Collider2D* b) { return a->id() < b->id(); });
        const float x0 = float(from) * 0.5f, x1 = float(from + count - 1) * 0.5f;
        EXPECT_EQ(p.overlapAreaAll({x0, -0.1f}, {x1, 0.1f}), expected)
            << count << " hits from " << from << (spread ? ", ids far apart" : "");
      }
    }
  }
}

// Boxes along the world axes take shorter tests than turned ones; both must give the shapes'
// answer, also where the bounds meet but the shapes do not (a circle off a corner, a turned box
// beside a corner) and where they only touch.
TEST(PhysicsQuery, BoxesAlongTheAxesAgainstCirclesAndBoxes) {
  const Shape2D box = Shape2D::box({0, 0}, {1, 0}, {0, 0.5f});
  const Shape2D mirrored = Shape2D::box({0, 0}, {-1, 0}, {0, -0.5f});  // negative scale
  const Shape2D upright = Shape2D::box({0, 0}, {0, 0.5f}, {-1, 0});    // turned 90°
  const Shape2D flat = Shape2D::box({0, 0}, {1, 0}, {0, 0});           // no height: a segment
  struct Case {
    const char* name;
    Shape2D other;
    bool meets, meetsFlat;
  };
  const Case cases[] = {
      {"circle inside", Shape2D::circle({0.25f, 0.25f}, 0.125f), true, false},
      {"circle touching an edge", Shape2D::circle({1.25f, 0}, 0.25f), true, true},
      {"circle just off an edge", Shape2D::circle({1.25f, 0}, 0.2421875f), false, false},
      {"circle touching a corner", Shape2D::circle({1.75f, 1.5f}, 1.25f), true, false},
      {"circle off a corner, bounds meeting", Shape2D::circle({1.75f, 1.5f}, 1.1875f), false,
       false},
      {"box touching an edge", Shape2D::box({1.5f, 0.75f}, {0.5f, 0}, {0, 0.25f}), true, false},
      {"box apart", Shape2D::box({1.5f, 0.75f}, {0.5f, 0}, {0, 0.2421875f}), false, false},
      {"turned box touching a corner", Shape2D::box({1.5f, 1}, {0.5f, 0.5f}, {-0.25f, 0.25f}), true,
       false},
      {"turned box beside a corner, bounds meeting",
       Shape2D::box({1.5625f, 1.0625f}, {0.5f, 0.5f}, {-0.25f, 0.25f}), false, false},
      {"turned box over a corner", Shape2D::box({1.25f, 0.75f}, {0.5f, 0.5f}, {-0.25f, 0.25f}),
       true, true},
  };
  for (const Case& c : cases) {
    for (const Shape2D* b : {&box, &mirrored, &upright}) {
      EXPECT_EQ(b->overlaps(c.other), c.meets) << c.name;
      EXPECT_EQ(c.other.overlaps(*b), c.meets) << c.name << ", the other way";
    }
    EXPECT_EQ(flat.overlaps(c.other), c.meetsFlat) << c.name << ", flat";
  }
}

// What an enemy's look ahead picks from a list of the area's colliders: the nearest "Player"
// that does not stand at the enemy's x, the first in the list of equally near ones, and whether
// any "Player" was there at all.
struct Pick {
  GameObject* nearest = nullptr;
  float dx = 0;
  bool anyPlayer = false;
  bool operator==(const Pick&) const = default;
};

Pick pickFrom(Vec3 p, const std::vector<Collider2D*>& hits) {
  Pick out;
  float best = 0;
  for (Collider2D* c : hits) {
    GameObject& o = c->gameObject();
    if (!o.compareTag("Player")) continue;
    out.anyPlayer = true;
    const Vec3 q = o.transform().position();
    const float dx = p.x - q.x;
    if (dx == 0) continue;
    const float dist = Vec3::distance(q, p);
    if (!out.nearest || dist < best) out.nearest = &o, best = dist, out.dx = dx;
  }
  return out;
}

// The tagged area query against the area's whole list filtered by tag, on crowded layouts on a
// coarse lattice, so that equally near "Player"s (above and below the strip's middle, or two
// colliders on one object), "Player"s at the enemy's own x and colliders touching the strip's
// edges are common; with triggers, switched-off objects, disabled colliders, objects with two
// colliders, tags and places changed between two queries of one frame.
TEST(PhysicsQuery, TaggedAreaGivesTheFilteredListOverRandomLayouts) {
  Random rng(4401);
  auto lattice = [&](float step, int n) { return step * float(int(rng.range(0, float(n)))); };
  for (int layout = 0; layout < 40; ++layout) {
    plat::testing::Harness h;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 120; ++i) {
      GameObject& o = h.make("o" + std::to_string(i));
      o.transform().setPosition({lattice(0.25f, 12), lattice(0.1f, 5) - 0.2f, 0});
      o.setTag(rng.range(0, 1) < 0.3f ? "Player" : "enemy");
      const int colliders = rng.range(0, 1) < 0.2f ? 2 : 1;
      for (int k = 0; k < colliders; ++k) {
        Collider2D* c;
        if (rng.range(0, 1) < 0.4f) {
          auto& circle = o.addComponent<CircleCollider2D>();
          circle.radius = lattice(0.05f, 4);
          c = &circle;
        } else {
          auto& box = o.addComponent<BoxCollider2D>();
          box.size = {lattice(0.1f, 6) + 0.1f, lattice(0.1f, 3) + 0.1f};
          c = &box;
        }
        c->isTrigger = rng.range(0, 1) < 0.5f;
        if (rng.range(0, 1) < 0.1f) c->setEnabled(false);
      }
      if (rng.range(0, 1) < 0.1f) o.setActive(false);
      objects.push_back(&o);
    }
    if (layout % 2) h.frame();
    Physics2D& p = Physics2D::get();
    p.queriesHitTriggers = layout % 4 != 3;
    for (int q = 0; q < 30; ++q) {
      // Within one frame: some objects move, change tags, or switch off and on again.
      for (int k = 0; k < 3; ++k) {
        GameObject& o = *objects[size_t(rng.range(0, 119.99f))];
        const float what = rng.range(0, 1);
        if (what < 0.4f)
          o.transform().setPosition({lattice(0.25f, 12), lattice(0.1f, 5) - 0.2f, 0});
        else if (what < 0.7f)
          o.setTag(o.compareTag("Player") ? "enemy" : "Player");
        else
          o.setActive(!o.activeSelf());
      }
      const Vec3 at{lattice(0.25f, 12), lattice(0.1f, 5) - 0.2f, 0};
      const float reach = q % 3 == 0 ? 1.1f : lattice(0.25f, 8);
      const Vec2 a{at.x - reach, at.y + 0.1f}, b{at.x, at.y - 0.1f};
      // Every other time the tagged look comes first, before any look at the grid took the
      // frame's moves.
      std::vector<Collider2D*> taggedFirst;
      if (q % 2) taggedFirst = p.overlapAreaTagged(a, b, "Player");
      const std::vector<Collider2D*> all = p.overlapAreaAll(a, b);
      std::vector<Collider2D*> players;
      for (Collider2D* c : all)
        if (c->gameObject().compareTag("Player")) players.push_back(c);
      const std::string where = "layout " + std::to_string(layout) + ", query " + std::to_string(q);
      if (q % 2) {
        EXPECT_EQ(taggedFirst, players) << where << ", tagged first";
      }
      EXPECT_EQ(p.overlapAreaTagged(a, b, "Player"), players) << where;
      EXPECT_EQ(pickFrom(at, p.overlapAreaTagged(a, b, "Player")), pickFrom(at, all)) << where;
    }
  }
}

// A pooled collider taken, changed and put back over frames in which nothing queries: the next
// query finds it as it is then.
TEST(PhysicsQuery, PooledCollidersBetweenQueriesAreFoundAsTheyAreNow) {
  plat::testing::Harness h;
  for (int i = 0; i < 40; ++i) boxAt(h, "crowd", {float(i % 8), float(i / 8)}, {0.5f, 0.5f});
  auto& pooled = boxAt(h, "pooled", {20, 0}, {1, 1});
  pooled.gameObject().setActive(false);
  Physics2D& p = Physics2D::get();
  h.frames(2);
  EXPECT_EQ(p.overlapPoint({20, 0}), nullptr);
  pooled.gameObject().setActive(true);
  h.frames(3);
  pooled.size = {6, 1};  // its own size, frames after it was taken
  h.frame();
  EXPECT_EQ(p.overlapPoint({22.5f, 0}), &pooled);
  // Put back and taken again elsewhere with no query between.
  pooled.gameObject().setActive(false);
  h.frame();
  pooled.transform().setPosition({30, 0, 0});
  pooled.gameObject().setActive(true);
  h.frame();
  pooled.gameObject().setActive(false);
  pooled.gameObject().setActive(true);
  h.frames(2);
  EXPECT_EQ(p.overlapPoint({22.5f, 0}), nullptr);
  EXPECT_EQ(p.overlapPoint({32.5f, 0}), &pooled);
  pooled.gameObject().setActive(false);
  h.frame();
  EXPECT_EQ(p.overlapPoint({32.5f, 0}), nullptr);
}

TEST(PhysicsQuery, FollowsItsParentsAtAnyDepth) {
  plat::testing::Harness h;
  for (int depth : {1, 2, 6}) {
    GameObject& root = h.make("root");
    GameObject* leaf = &root;
    for (int i = 1; i < depth; ++i) leaf = &h.make("link", leaf);
    auto& c = leaf->addComponent<BoxCollider2D>();
    c.size = {0.5f, 0.5f};
    Physics2D& p = Physics2D::get();
    EXPECT_EQ(p.overlapPoint({0, 0}), &c) << depth;
    root.transform().setPosition({3, 0, 0});  // only the root moves
    EXPECT_EQ(p.overlapPoint({0, 0}), nullptr) << depth;
    EXPECT_EQ(p.overlapPoint({3, 0}), &c) << depth;
    c.size = {10, 0.5f};  // its own size counts too
    EXPECT_EQ(p.overlapPoint({0, 0}), &c) << depth;
    h.world().destroyImmediate(root);
  }
}

TEST(PhysicsQuery, RayHitsTheNearestCollider) {
  plat::testing::Harness h;
  boxAt(h, "far", {8, 0}, {1, 1});
  boxAt(h, "near", {4, 0.2f}, {2, 2});
  GameObject& c = h.make("ball");
  c.transform().setPosition({6, 0, 0});
  c.addComponent<CircleCollider2D>().radius = 0.5f;
  Physics2D& p = Physics2D::get();
  RaycastHit2D hit = p.raycast({0, 0}, {2, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject().name(), "near");
  EXPECT_NEAR(hit.point.x, 3, 1e-5);
  EXPECT_NEAR(hit.distance, 3, 1e-5);
  EXPECT_NEAR(hit.normal.x, -1, 1e-5);
  EXPECT_NEAR(hit.normal.y, 0, 1e-5);
  auto all = p.raycastAll({0, 0}, {1, 0}, 100);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].collider->gameObject().name(), "ball");
  EXPECT_NEAR(all[1].distance, 5.5f, 1e-4);
  EXPECT_EQ(all[2].collider->gameObject().name(), "far");
  EXPECT_NEAR(all[2].distance, 7.5f, 1e-4);
  // Too short, pointing away, and from inside (distance 0, normal back along the ray).
  EXPECT_FALSE(p.raycast({0, 0}, {1, 0}, 2.5f));
  EXPECT_FALSE(p.raycast({0, 0}, {-1, 0}));
  RaycastHit2D inside = p.raycast({4, 0}, {0, 1});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside.distance, 0);
  EXPECT_EQ(inside.normal, (Vec2{0, -1}));
  // Onto a turned box from above: the normal is the face's.
  auto& tilted = boxAt(h, "tilted", {0, 10}, {2, 2}, 45);
  RaycastHit2D down = p.raycast({0.5f, 20}, {0, -1});
  ASSERT_EQ(down.collider, &tilted);
  EXPECT_NEAR(down.normal.x, std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(down.normal.y, std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(down.point.y, 10 + std::sqrt(2.0f) - 0.5f, 1e-4);
}

TEST(PhysicsBody, ForceForOneStepThenBallisticFlight) {
  plat::testing::Harness h;
  const float dt = h.time().fixedDeltaTime;
  // Without gravity the step's velocity is exactly force × dt / mass.
  GameObject& flat = h.make("flat");
  auto& fb = flat.addComponent<Rigidbody2D>();
  fb.gravityScale = 0;
  fb.addForce({-250, 250});
  Physics2D::get().simulate(dt);
  EXPECT_NEAR(fb.velocity.x, -5, 1e-5);
  EXPECT_NEAR(fb.velocity.y, 5, 1e-5);
  Physics2D::get().simulate(dt);  // the force was used up
  EXPECT_NEAR(fb.velocity.x, -5, 1e-5);
  EXPECT_NEAR(fb.velocity.y, 5, 1e-5);

  // A thrown stone: the force once, then gravity, run by the frame loop.
  GameObject& stone = h.make("stone");
  stone.transform().setPosition({2, 1, 0});
  auto& b = stone.addComponent<Rigidbody2D>();
  b.mass = 1;
  b.addForceAtPosition({-250, 250}, b.position());  // at the centre: no spin
  h.frames(2);                                      // 1/30 s of frames: exactly one fixed step
  EXPECT_NEAR(b.velocity.x, -5, 1e-5);
  EXPECT_NEAR(b.velocity.y, 5 + Rigidbody2D::kGravity * dt, 1e-5);
  EXPECT_EQ(b.angularVelocity, 0);
  // Semi-implicit Euler: after n steps y = y0 + dt Σ v_k with v_k = v1 + g dt (k − 1).
  const float v1 = 5 + Rigidbody2D::kGravity * dt, g = Rigidbody2D::kGravity;
  int steps = 1;
  while (stone.transform().position().y >= 1) {
    Physics2D::get().simulate(dt);
    ++steps;
    ASSERT_LT(steps, 1000);
  }
  float n = float(steps);
  float y = 1 + dt * (n * v1 + g * dt * n * (n - 1) / 2);
  EXPECT_NEAR(stone.transform().position().y, y, 1e-3);
  EXPECT_NEAR(stone.transform().position().x, 2 - 5 * dt * n, 1e-3);
  // Back at its height after about 2 vy / g, as the closed-form ballistics says (within a step).
  float flight = 2 * 5 / -g;
  EXPECT_NEAR(n * dt, flight, 2 * dt);
  EXPECT_NEAR(stone.transform().position().x, 2 - 5 * flight, 5 * 2 * dt);
}

TEST(PhysicsBody, ForceOffTheCentreSpinsTheBody) {
  plat::testing::Harness h;
  GameObject& o = h.make("plank");
  auto& box = o.addComponent<BoxCollider2D>();
  box.size = {2, 1};
  auto& b = o.addComponent<Rigidbody2D>();
  b.gravityScale = 0;
  b.angularDrag = 0;
  // I = m (w² + h²) / 12 = 5/12; a push up at the right end, torque 1 × 10.
  EXPECT_NEAR(b.currentInertia(), 5.0f / 12, 1e-6);
  b.addForceAtPosition({0, 10}, {1, 0});
  Physics2D::get().simulate(0.02f);
  float w = 10 / (5.0f / 12) * 0.02f * kRad2Deg;
  EXPECT_NEAR(b.angularVelocity, w, 1e-3);
  EXPECT_NEAR(o.transform().eulerAngles().z, w * 0.02f, 1e-4);
  EXPECT_NEAR(b.velocity.y, 0.2f, 1e-6);
  // The collider turns with it.
  Physics2D::get().simulate(0.02f);
  EXPECT_NEAR(box.shape().u.y, std::sin(w * 0.04f * kDeg2Rad), 1e-4);
  // A push down at the same point spins it the other way.
  b.angularVelocity = 0;
  b.addForceAtPosition({0, -10}, b.position() + Vec2{1, 0});
  Physics2D::get().simulate(0.02f);
  EXPECT_LT(b.angularVelocity, 0);
}

TEST(PhysicsBody, KinematicAndStaticIgnoreForces) {
  plat::testing::Harness h;
  auto& k = h.make("k").addComponent<Rigidbody2D>();
  k.bodyType = BodyType::Kinematic;
  k.velocity = {1, 0};
  k.addForce({100, 100});
  auto& s = h.make("s").addComponent<Rigidbody2D>();
  s.bodyType = BodyType::Static;
  s.velocity = {1, 1};
  Physics2D::get().simulate(0.5f);
  EXPECT_EQ(k.position(), (Vec2{0.5f, 0}));
  EXPECT_EQ(k.velocity, (Vec2{1, 0}));
  EXPECT_EQ(s.position(), (Vec2{0, 0}));
  // The world's gravity, scaled per body.
  auto& d = h.make("d").addComponent<Rigidbody2D>();
  d.gravityScale = 2;
  Physics2D::get().gravity = {1, 0};
  Physics2D::get().simulate(0.5f);
  EXPECT_EQ(d.velocity, (Vec2{1, 0}));
  k.movePosition({3, 3});
  Physics2D::get().simulate(0.5f);
  EXPECT_EQ(k.position(), (Vec2{3, 3}));
}

}  // namespace
