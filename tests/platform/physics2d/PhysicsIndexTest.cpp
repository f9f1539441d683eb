// The physics index gives exactly what a scan over every collider gives: a seeded battlefield
// of 2,000 colliders of mixed shapes, turns, layers and triggers, some switched off, some
// under scaled parents, some tagged, queried by every kind of query before and after things move.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/testing/Harness.hpp"

namespace {

using namespace plat;

// A circle or a box of random size and offset on `o` (drawn in that order from `rng`).
Collider2D& addRandomCollider(GameObject& o, Random& rng, bool circle) {
  Collider2D* c;
  if (circle) {
    auto& k = o.addComponent<CircleCollider2D>();
    k.radius = rng.range(0.05f, 0.6f);
    c = &k;
  } else {
    auto& b = o.addComponent<BoxCollider2D>();
    // A braced list is evaluated from left to right, so x is drawn before y and the seeded scene
    // does not depend on the compiler.
    b.size = {rng.range(0.1f, 1.5f), rng.range(0.1f, 1.5f)};
    c = &b;
  }
  c->offset = {rng.range(-0.3f, 0.3f), rng.range(-0.3f, 0.3f)};
  return *c;
}

// The seeded world together with the slow reference answers. The scans walk `all` and ask each
// collider's own shape, so they owe nothing to the index under test. The pointers are borrowed
// from the world in `h`: a step that destroys a collider must also take it out of `all`, or the
// next scan reads a dead object.
struct Scene {
  plat::testing::Harness h;
  Random rng{2024};
  std::vector<Collider2D*> all;  // creation order = id order
  std::vector<GameObject*> parents;

  // Everything comes from one random stream, so a draw added, removed or made conditional changes
  // each object made after it.
  Scene() {
    for (int i = 0; i < 20; ++i) {
      GameObject& p = h.make("group");
      p.transform().setPosition({rng.range(-10, 15), rng.range(-5, 5), 0});
      // x and y scales are drawn apart, so a parent usually stretches its children unevenly on top
      // of turning them.
      p.transform().setLocalScale({rng.range(0.5f, 2), rng.range(0.5f, 2), 1});
      p.transform().setEulerAngles({0, 0, rng.range(0, 360)});
      parents.push_back(&p);
    }
    for (int i = 0; i < 2000; ++i) {
      // About one collider in five gets a parent, and its position below is then local to that
      // parent's place, turn and scale.
      GameObject* parent = rng.range(0, 1) < 0.2f ? parents[size_t(i % 20)] : nullptr;
      GameObject& o = h.make("c" + std::to_string(i), parent);
      o.transform().setLocalPosition({rng.range(-10, 15), rng.range(-5, 5), 0});
      if (rng.range(0, 1) < 0.4f) o.transform().setLocalEulerAngles({0, 0, rng.range(0, 360)});
      // Layers run from 0 to 3, for example a draw of 0.6 gives int(2.4) = 2.
      o.layer = int(rng.range(0, 1) * 4);
      Collider2D* c = &addRandomCollider(o, rng, i % 3 == 0);
      c->isTrigger = rng.range(0, 1) < 0.5f;
      // A box 1.5 wide becomes 60 wide without a parent, more than the 25 units that x positions
      // are drawn from.
      if (i % 50 == 0) o.transform().setLocalScale({40, 0.5f, 1});  // a few very wide ones
      // A rare tag (queried through its few carriers) and a common one (through the area).
      if (i % 53 == 0) o.setTag("Player");
      // This runs after the "Player" line and wins where both apply: collider 106 is 2 * 53 and
      // also 1 more than a multiple of 3, so it ends as "enemy".
      if (i % 3 == 1) o.setTag("enemy");
      if (i % 13 == 0) c->setEnabled(false);
      if (i % 17 == 0) o.setActive(false);
      all.push_back(c);
    }
  }

  // The filter the queries are expected to apply before any geometry. The layer is checked against
  // 0..31 before the shift, because shifting a 32-bit value by a negative count or by 32 or more
  // is undefined.
  bool accepts(const Collider2D& c, uint32_t mask, bool triggers) const {
    int layer = c.gameObject().layer;
    return c.participating() && (triggers || !c.isTrigger) && layer >= 0 && layer < 32 &&
           (mask & (1u << layer));
  }

  // Every collider, in id order, that `test` accepts.
  std::vector<Collider2D*> scan(const Shape2D& s, uint32_t mask,
                                const std::function<bool(const Shape2D&)>& test) {
    // Read at each call, since some steps change this setting between rounds of queries.
    bool triggers = Physics2D::get().queriesHitTriggers;
    std::vector<Collider2D*> out;
    for (Collider2D* c : all)
      if (accepts(*c, mask, triggers) && c->shape().boundsOverlap(s) && test(c->shape()))
        out.push_back(c);
    return out;
  }

  // The reference for raycasts: hits with their distances, nearest first. A negative `dist` means
  // a ray without end.
  std::vector<std::pair<Collider2D*, float>> scanRay(Vec2 o, Vec2 dir, float dist, uint32_t mask) {
    std::vector<std::pair<Collider2D*, float>> out;
    // With a direction of length 1, t is a distance in world units. For example dir (3, 4) becomes
    // (0.6, 0.8), and a `dist` of 10 ends the sweep at o + (6, 8).
    Vec2 d = dir.normalized();
    bool endless = dist < 0;
    Shape2D sweep = Shape2D::area(o, o + d * (endless ? 1e6f : dist));
    bool triggers = Physics2D::get().queriesHitTriggers;
    for (Collider2D* c : all) {
      if (!accepts(*c, mask, triggers)) continue;
      // A finite ray must also meet the collider's bounds with its own bounding area; an endless
      // one goes straight to the exact test, with 1e30 as its limit.
      if (!endless && !c->shape().boundsOverlap(sweep)) continue;
      float t;
      Vec2 n;
      if (c->shape().raycast(o, d, endless ? 1e30f : dist, t, n)) out.push_back({c, t});
    }
    // The sort has to be stable: hits at equal distance stay in id order, which settles which of
    // them the single raycast must return.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return out;
  }
};

// Reduces hits to collider and distance so that they compare directly with scanRay. The distances
// are compared exactly, without a tolerance.
std::vector<std::pair<Collider2D*, float>> hitsOf(const std::vector<RaycastHit2D>& v) {
  std::vector<std::pair<Collider2D*, float>> out;
  for (const auto& h : v) out.push_back({h.collider, h.distance});
  return out;
}

// A query for one collider must give the lowest id among the hits, or null when there are none.
Collider2D* firstOf(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }

// Keeps the order of `v`, so a tagged query is held to id order as well.
std::vector<Collider2D*> tagged(const std::vector<Collider2D*>& v, const char* tag) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : v)
    if (c->gameObject().compareTag(tag)) out.push_back(c);
  return out;
}

// Every query kind at `n` seeded places, compared with the scan.
void compareEveryQuery(Scene& s, int n, const std::string& when) {
  Physics2D& p = Physics2D::get();
  // Seeded anew on each call, so every step asks about the same places and only the scene differs.
  Random q(77);
  for (int i = 0; i < n; ++i) {
    // The places reach past the area where colliders are first put, so some queries fall at its
    // edge or outside it.
    Vec2 at{q.range(-14, 20), q.range(-7, 7)};
    Vec2 size{q.range(0.01f, 6), q.range(0.01f, 3)};
    float angle = q.range(0, 1) < 0.5f ? 0 : q.range(0, 180);
    float radius = q.range(0, 2);
    // About three queries in ten look at a single layer, for example a draw of 0.5 gives the mask
    // 1u << 2.
    uint32_t mask = q.range(0, 1) < 0.3f ? (1u << int(q.range(0, 1) * 4)) : Physics2D::kAllLayers;
    Vec2 dir{q.range(-1, 1), q.range(-1, 1)};
    // About one ray in five is endless, asked for with a distance of -1.
    float dist = q.range(0, 1) < 0.2f ? -1 : q.range(0.5f, 30);
    std::string at_ = when + " query " + std::to_string(i);

    Shape2D area = Shape2D::area(at, at + size);
    auto areaHits = s.scan(area, mask, [&](const Shape2D& c) { return c.overlaps(area); });
    EXPECT_EQ(p.overlapAreaAll(at, at + size, mask), areaHits) << at_ << " area";
    // The corners are passed in swapped order on purpose: the answer must not depend on which
    // corner comes first.
    EXPECT_EQ(p.overlapArea(at + size, at, mask), firstOf(areaHits)) << at_ << " area, one";
    // No collider carries "nobody", so the expected list is empty whatever the area holds.
    for (const char* tag : {"Player", "enemy", "nobody"})
      EXPECT_EQ(p.overlapAreaTagged(at, at + size, tag, mask), tagged(areaHits, tag))
          << at_ << " area, tagged " << tag;

    Mat3 r = Mat3::euler({0, 0, angle});
    // A box shape takes half axes while the query takes full sizes: size (4, 2) at angle 0 gives u
    // = (2, 0) and v = (0, 1).
    Vec3 u = r * Vec3(size.x * 0.5f, 0, 0), v = r * Vec3(0, size.y * 0.5f, 0);
    Shape2D box = Shape2D::box(at, u.xy(), v.xy());
    auto boxHits = s.scan(box, mask, [&](const Shape2D& c) { return c.overlaps(box); });
    EXPECT_EQ(p.overlapBoxAll(at, size, angle, mask), boxHits) << at_ << " box";
    EXPECT_EQ(p.overlapBox(at, size, angle, mask), firstOf(boxHits)) << at_ << " box, one";

    Shape2D circle = Shape2D::circle(at, radius);
    auto circleHits = s.scan(circle, mask, [&](const Shape2D& c) { return c.overlaps(circle); });
    EXPECT_EQ(p.overlapCircleAll(at, radius, mask), circleHits) << at_ << " circle";
    EXPECT_EQ(p.overlapCircle(at, radius, mask), firstOf(circleHits)) << at_ << " circle, one";

    // The circle of radius 0 serves only for the bounds test and the exact answer comes from
    // contains().
    Shape2D point = Shape2D::circle(at, 0);
    auto pointHits = s.scan(point, mask, [&](const Shape2D& c) { return c.contains(at); });
    EXPECT_EQ(p.overlapPointAll(at, mask), pointHits) << at_ << " point";
    EXPECT_EQ(p.overlapPoint(at, mask), firstOf(pointHits)) << at_ << " point, one";

    auto rayHits = s.scanRay(at, dir, dist, mask);
    EXPECT_EQ(hitsOf(p.raycastAll(at, dir, dist, mask)), rayHits) << at_ << " ray";
    RaycastHit2D one = p.raycast(at, dir, dist, mask);
    EXPECT_EQ(one.collider, rayHits.empty() ? nullptr : rayHits.front().first)
        << at_ << " ray, one";
  }
}

TEST(PhysicsIndex, EveryQueryEqualsAScanOverEveryCollider) {
  // One scene goes through all the steps, so each change lands on what the earlier ones left
  // behind, and moving a step alters the ones after it.
  Scene s;
  s.h.frame();
  // The kinds of change the index must follow, each followed by the whole table of queries.
  struct Step {
    const char* name;
    // Applied to the scene just before the queries. Where frameAfter is false no frame runs in
    // between, so the queries themselves must notice the change.
    std::function<void(Scene&)> change;
    bool frameAfter;
  };
  const Step steps[] = {
      {"as made", [](Scene&) {}, false},
      {"moved within the frame",
       [](Scene& s) {
         // The offset is added in world space, so a collider under a scaled or turned parent moves
         // by the same amount as a free one.
         for (size_t i = 0; i < s.all.size(); i += 3)
           s.all[i]->transform().setPosition(s.all[i]->transform().position() +
                                             Vec3(0.7f, -0.3f, 0));
       },
       false},
      {"nudged a little, again and again",
       [](Scene& s) {
         // Six moves of (0.03, 0.02) add up to (0.18, 0.12): an index that waved through each one
         // as too small to matter would end up with wrong answers.
         for (int k = 0; k < 6; ++k)
           for (size_t i = 1; i < s.all.size(); i += 2)
             s.all[i]->transform().setPosition(s.all[i]->transform().position() +
                                               Vec3(0.03f, 0.02f, 0));
       },
       false},
      {"parents moved, turned and scaled",
       [](Scene& s) {
         // Nothing is set on the colliders themselves here; the change has to reach them through
         // their parents.
         for (GameObject* p : s.parents) {
           p->transform().setPosition(p->transform().position() + Vec3(-2, 1, 0));
           p->transform().setEulerAngles({0, 0, 33});
           p->transform().setLocalScale({1.5f, 0.7f, 1});
         }
       },
       false},
      {"re-parented, switched on and off",
       [](Scene& s) {
         // The step of 41 is odd, so i alternates between odd and even and both values of
         // setParent's second argument get used.
         for (size_t i = 1; i < s.all.size(); i += 41)
           s.all[i]->transform().setParent(&s.parents[i % 20]->transform(), i % 2 == 0);
         for (size_t i = 5; i < s.all.size(); i += 29) {
           GameObject& o = s.all[i]->gameObject();
           o.setActive(!o.activeSelf());
         }
         // Flips the collider's own switch, apart from the object's switch flipped above; a
         // collider needs both on to take part.
         for (size_t i = 7; i < s.all.size(); i += 31) s.all[i]->setEnabled(!s.all[i]->enabled());
       },
       false},
      {"tags changed",
       [](Scene& s) {
         // Still few "Player"s: about 55.
         for (size_t i = 0; i < s.all.size(); i += 53) s.all[i]->gameObject().setTag("enemy");
         // Colliders 0 and 1961 (37 * 53) are in both loops and end as "Player" because this one
         // runs last.
         for (size_t i = 0; i < s.all.size(); i += 37) s.all[i]->gameObject().setTag("Player");
       },
       false},
      {"sizes changed, then a frame",
       [](Scene& s) {
         // Sizes are assigned without a setter call, so nothing announces the change; this step
         // lets a frame pass before the queries.
         for (size_t i = 2; i < s.all.size(); i += 3)
           if (auto* b = dynamic_cast<BoxCollider2D*>(s.all[i])) b->size = b->size * 1.8f;
         for (size_t i = 0; i < s.all.size(); i += 6)
           if (auto* c = dynamic_cast<CircleCollider2D*>(s.all[i])) c->radius *= 0.5f;
       },
       true},
      {"triggers and layers changed, plain colliders only",
       [](Scene& s) {
         for (size_t i = 0; i < s.all.size(); i += 7) s.all[i]->isTrigger = !s.all[i]->isTrigger;
         for (size_t i = 3; i < s.all.size(); i += 11) s.all[i]->gameObject().layer = 2;
         // This stays off for the next two steps as well, until "some destroyed" turns it on
         // again.
         Physics2D::get().queriesHitTriggers = false;
       },
       false},
      {"moved, then switched off, on again or destroyed before anything looks",
       [](Scene& s) {
         // Rebuilt in the old order, because the scans rely on `all` being sorted by id.
         std::vector<Collider2D*> kept;
         for (size_t i = 0; i < s.all.size(); ++i) {
           Collider2D* c = s.all[i];
           if (c->transform().parent()) {
             kept.push_back(c);
             continue;
           }
           c->transform().setPosition(c->transform().position() + Vec3(0.4f, 0.2f, 0));
           // Each branch acts on a collider whose move has not been looked at yet: one goes off,
           // one goes off, moves again and comes back, one is destroyed. The index must neither
           // lose the second nor keep the others.
           if (i % 10 == 1) {
             c->setEnabled(false);
           } else if (i % 10 == 2) {
             c->gameObject().setActive(false);
             c->transform().setPosition(c->transform().position() + Vec3(-3, 1, 0));
             c->gameObject().setActive(true);
           } else if (i % 10 == 3) {
             // The pointer is dead after this call, so the loop goes on without adding it to
             // `kept`.
             s.h.world().destroyImmediate(c->gameObject());
             continue;
           }
           kept.push_back(c);
         }
         s.all = kept;
       },
       false},
      {"moved and resized, then a contact pass before anything looks",
       [](Scene& s) {
         for (size_t i = 0; i < s.all.size(); i += 4)
           s.all[i]->transform().setPosition(s.all[i]->transform().position() +
                                             Vec3(-0.9f, 0.5f, 0));
         // Destroyed colliders have left `all` by now, so an index no longer tells a box from a
         // circle and the cast has to.
         for (size_t i = 1; i < s.all.size(); i += 5)
           if (auto* b = dynamic_cast<BoxCollider2D*>(s.all[i])) b->size = b->size * 0.6f;
         for (GameObject* p : s.parents) p->transform().setEulerAngles({0, 0, -20});
         // The pass brings every shape up to date itself: the queries after it must still see
         // each move and each new size.
         Physics2D::get().updateContacts();
       },
       false},
      {"some destroyed",
       [](Scene& s) {
         // Triggers count again from here on, including those moved while the queries were passing
         // over them.
         Physics2D::get().queriesHitTriggers = true;
         std::vector<Collider2D*> kept;
         for (size_t i = 0; i < s.all.size(); ++i) {
           // Only colliders without a parent are destroyed, and their pointers are left out of
           // `kept`.
           if (i % 9 == 4 && !s.all[i]->transform().parent())
             s.h.world().destroyImmediate(s.all[i]->gameObject());
           else
             kept.push_back(s.all[i]);
         }
         s.all = kept;
       },
       false},
  };
  for (const Step& step : steps) {
    step.change(s);
    // When a frame is wanted it must come before the queries, as they are what checks its effect.
    if (step.frameAfter) s.h.frame();
    compareEveryQuery(s, 60, step.name);
  }
}

// A collider keeps its shape and moves it along while only its place changes: after every kind of
// change, each kept shape is the very shape a new collider on the same transform makes.
TEST(PhysicsIndex, KeptShapesEqualShapesMadeAfresh) {
  plat::testing::Harness h;
  Random rng(99);
  std::vector<GameObject*> parents;
  for (int i = 0; i < 4; ++i) {
    GameObject& p = h.make("group");
    p.transform().setPosition({rng.range(-5, 5), rng.range(-3, 3), 0});
    p.transform().setLocalScale({rng.range(0.5f, 2), rng.range(0.5f, 2), 1});
    p.transform().setEulerAngles({0, 0, rng.range(0, 360)});
    parents.push_back(&p);
  }
  std::vector<Collider2D*> all;
  for (int i = 0; i < 120; ++i) {
    GameObject& o = h.make("c", i % 3 == 0 ? parents[size_t(i % 4)] : nullptr);
    o.transform().setLocalPosition({rng.range(-8, 8), rng.range(-4, 4), 0});
    if (i % 4 == 1) o.transform().setLocalEulerAngles({0, 0, rng.range(0, 360)});
    // Even indices are circles and odd ones boxes; the last change below counts on this
    // alternation to reach both kinds.
    Collider2D* c = &addRandomCollider(o, rng, i % 2 == 0);
    c->isTrigger = i % 5 == 0;
    all.push_back(c);
  }
  h.frame();
  // Compares the numbers exactly, without a tolerance, so a kept shape that gathers rounding
  // errors as it is moved along counts as different. Both arrays must list the fields in the same
  // order.
  auto same = [](const Shape2D& a, const Shape2D& b) {
    const float x[] = {a.center.x, a.center.y, a.u.x, a.u.y, a.v.x, a.v.y,
                       a.radius,   a.min.x,    a.min.y, a.max.x, a.max.y};
    const float y[] = {b.center.x, b.center.y, b.u.x, b.u.y, b.v.x, b.v.y,
                       b.radius,   b.min.x,    b.min.y, b.max.x, b.max.y};
    return a.kind == b.kind && std::equal(std::begin(x), std::end(x), std::begin(y));
  };
  auto check = [&](const char* when) {
    for (size_t i = 0; i < all.size(); ++i) {
      Collider2D& c = *all[i];
      const Transform& t = c.transform();
      // The twin gets the same parent and the same local values, so its world transform comes from
      // the same arithmetic. Copying the world position instead would go through the parent's
      // inverse and could round differently.
      GameObject& twin = h.make("twin", t.parent() ? &t.parent()->gameObject() : nullptr);
      twin.transform().setLocalPosition(t.localPosition());
      twin.transform().setLocalEulerAngles(t.localEulerAngles());
      twin.transform().setLocalScale(t.localScale());
      Collider2D* fresh;
      // The comma makes creation and size one statement of the branch, and the static_cast holds
      // because the object was made as that type just before it.
      if (auto* b = dynamic_cast<BoxCollider2D*>(&c))
        fresh = &twin.addComponent<BoxCollider2D>(), static_cast<BoxCollider2D*>(fresh)->size = b->size;
      else
        fresh = &twin.addComponent<CircleCollider2D>(),
        static_cast<CircleCollider2D*>(fresh)->radius = static_cast<CircleCollider2D&>(c).radius;
      fresh->offset = c.offset;
      EXPECT_TRUE(same(c.shape(), fresh->shape())) << when << ", collider " << i;
      // Removed at once, so that twins do not pile up on top of the colliders in later passes and
      // queries.
      h.world().destroyImmediate(twin);
    }
  };
  check("as made");
  // Each change, then a look through a query and one through the contact pass.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"moved",
       [&] {
         // Only every second collider moves, so the check also covers shapes that should have
         // stayed as they were.
         for (size_t i = 0; i < all.size(); i += 2)
           all[i]->transform().setPosition(all[i]->transform().position() + Vec3(0.37f, -0.11f, 0));
       }},
      {"parents moved",
       [&] {
         // The colliders keep their local values; only their world place shifts, through the
         // parent.
         for (GameObject* p : parents)
           p->transform().setPosition(p->transform().position() + Vec3(-1.3f, 0.7f, 0));
       }},
      {"turned and scaled",
       [&] {
         for (size_t i = 0; i < all.size(); i += 3)
           all[i]->transform().setLocalEulerAngles({0, 0, float(i) * 7.0f});
         parents[1]->transform().setLocalScale({0.8f, 1.7f, 1});
       }},
      {"moved after a turn",
       [&] {
         // Only places change here, so shapes turned by the previous step must be carried along
         // with that turn intact.
         for (size_t i = 0; i < all.size(); ++i)
           all[i]->transform().setLocalPosition(all[i]->transform().localPosition() +
                                                Vec3(0.05f, 0.02f, 0));
       }},
      {"sizes and offsets changed, then moved",
       [&] {
         for (size_t i = 0; i < all.size(); i += 2) {
           if (auto* b = dynamic_cast<BoxCollider2D*>(all[i])) b->size = b->size * 1.3f;
           if (auto* k = dynamic_cast<CircleCollider2D*>(all[i])) k->radius *= 0.7f;
           // i + 1 stays in range because there are 120 colliders, an even number.
           all[i + 1]->offset = all[i + 1]->offset + Vec2{0.1f, -0.2f};
         }
         // The frame separates the two kinds of change: it comes after the new radii and offsets
         // and before the plain move that follows.
         h.frame();
         for (Collider2D* c : all)
           c->transform().setPosition(c->transform().position() + Vec3(0.2f, 0.1f, 0));
       }},
  };
  for (const auto& [name, change] : changes) {
    change();
    // The contact pass runs first and the query second, so the shapes compared have been through
    // both. The query's result is not needed, only the look it takes at the colliders.
    Physics2D::get().updateContacts();
    (void)Physics2D::get().overlapAreaAll({-20, -20}, {20, 20});
    check(name);
  }
}

}  // namespace
