// Continuous contacts: a trigger that moved between two contact passes meets everything on its
// path, in the order it flies through, and nothing where it merely was before it was placed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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

// Records the order of the enters this object is told of.
class EnterOrder : public Component {
  PLAT_COMPONENT(EnterOrder)
 public:
  std::vector<Collider2D*> entered;
  void onTriggerEnter2D(Collider2D& other) override { entered.push_back(&other); }
};

Shape2D grown(Shape2D s, float by) {
  if (s.kind == Shape2D::Kind::Circle) return Shape2D::circle(s.center, s.radius + by);
  const float lu = s.u.length(), lv = s.v.length();
  return Shape2D::box(s.center, lu > 0 ? s.u * ((lu + by) / lu) : s.u,
                      lv > 0 ? s.v * ((lv + by) / lv) : s.v);
}

// The first of `steps` + 1 evenly spaced poses from `now` − d to `now` at which the moving
// shape overlaps `other`; −1 when none does.
int firstTouch(const Shape2D& now, Vec2 d, const Shape2D& other, int steps) {
  const Shape2D from = now.translated(d * -1.0f);
  if (std::min(from.min.x, now.min.x) > other.max.x || other.min.x > std::max(from.max.x, now.max.x) ||
      std::min(from.min.y, now.min.y) > other.max.y || other.min.y > std::max(from.max.y, now.max.y))
    return -1;
  for (int k = 0; k <= steps; ++k) {
    const float back = 1.0f - float(k) / float(steps);
    if (now.translated(d * -back).overlaps(other)) return k;
  }
  return -1;
}

struct Scene {
  plat::testing::Harness h;
  Random rng{20261219};
  std::vector<GameObject*> triggers, bodies;

  GameObject& make(const char* name, bool trigger) {
    GameObject& o = h.make(name);
    o.transform().setPosition({rng.range(-10.0f, 10.0f), rng.range(-4.0f, 4.0f), 0});
    o.transform().setEulerAngles({0, 0, rng.range(0.0f, 1.0f) < 0.4f ? rng.range(0.0f, 90.0f) : 0});
    Collider2D* c;
    if (rng.range(0.0f, 1.0f) < 0.5f) {
      auto& b = o.addComponent<BoxCollider2D>();
      b.size = {rng.range(0.1f, 1.2f), rng.range(0.1f, 1.2f)};
      c = &b;
    } else {
      auto& k = o.addComponent<CircleCollider2D>();
      k.radius = rng.range(0.05f, 0.6f);
      c = &k;
    }
    c->isTrigger = trigger;
    if (!trigger) o.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    o.addComponent<EnterOrder>();
    return o;
  }
};

// A seeded crowd of boxes and circles (some turned); every round the triggers jump by up to
// four units and the bodies shuffle a little. The pairs in contact after each pass are exactly
// those a fine sub-stepped sweep finds (bar grazes within its spacing), and each trigger hears of
// what it entered in the order its path met them.
TEST(PhysicsSweptContact, MatchesASubSteppedSweepOnASeededScene) {
  Scene s;
  for (int i = 0; i < 40; ++i) s.triggers.push_back(&s.make("trigger", true));
  for (int i = 0; i < 60; ++i) s.bodies.push_back(&s.make("body", false));
  s.h.frames(1);
  Physics2D& p = Physics2D::get();
  p.updateContacts();
  constexpr int kSteps = 4000;
  int swept = 0, ordered = 0;
  for (int round = 0; round < 40; ++round) {
    std::map<Collider2D*, Vec2> moves;
    for (GameObject* t : s.triggers) {
      const Vec2 d{s.rng.range(-4.0f, 4.0f), s.rng.range(-1.5f, 1.5f)};
      Vec3 at = t->transform().position() + Vec3(d);
      at.x = std::clamp(at.x, -12.0f, 12.0f);
      at.y = std::clamp(at.y, -5.0f, 5.0f);
      moves[t->getComponent<Collider2D>()] = at.xy() - t->transform().position().xy();
      t->transform().setPosition(at);
      t->getComponent<EnterOrder>()->entered.clear();
    }
    for (GameObject* b : s.bodies)
      b->transform().setPosition(b->transform().position() +
                                 Vec3(s.rng.range(-0.1f, 0.1f), s.rng.range(-0.1f, 0.1f), 0));
    const auto before = p.contacts();
    p.updateContacts();
    std::set<std::pair<Collider2D*, Collider2D*>> now;
    for (auto pr : p.contacts()) now.insert(pr);
    for (GameObject* t : s.triggers) {
      Collider2D& tc = *t->getComponent<Collider2D>();
      const Vec2 d = moves[&tc];
      std::vector<std::pair<int, Collider2D*>> touches;  // sub-step of the first touch
      for (GameObject* b : s.bodies) {
        Collider2D& bc = *b->getComponent<Collider2D>();
        auto key = tc.id() < bc.id() ? std::make_pair(&tc, &bc) : std::make_pair(&bc, &tc);
        const int k = firstTouch(tc.shape(), d, bc.shape(), kSteps);
        const bool found = now.count(key) > 0;
        if (k >= 0) {
          EXPECT_TRUE(found) << "round " << round << ": the sweep missed a pair";
          if (k > 0) ++swept;
          if (std::find(before.begin(), before.end(), key) == before.end())
            touches.push_back({k, &bc});
        } else if (found) {
          EXPECT_GE(firstTouch(grown(tc.shape(), 1e-3f), d, grown(bc.shape(), 1e-3f), kSteps), 0)
              << "round " << round << ": a pair the path does not come near";
        }
      }
      // The enters this trigger heard, against the order of first touch (near ties skipped).
      std::sort(touches.begin(), touches.end(),
                [](const auto& a, const auto& b) { return a.first < b.first; });
      const auto& heard = t->getComponent<EnterOrder>()->entered;
      for (size_t i = 0; i + 1 < touches.size(); ++i) {
        if (touches[i + 1].first - touches[i].first < 3) continue;
        auto at = [&](Collider2D* c) { return std::find(heard.begin(), heard.end(), c); };
        ASSERT_NE(at(touches[i].second), heard.end());
        EXPECT_LT(at(touches[i].second), at(touches[i + 1].second))
            << "round " << round << ": enters out of flight order";
        ++ordered;
      }
    }
  }
  // The scene really exercises the sweep: many pairs met only in mid-path, many orders checked.
  EXPECT_GT(swept, 200);
  EXPECT_GT(ordered, 50);
}

// The shapes' own sweep tests against the sub-stepped one, kind by kind and for long and
// grazing paths.
TEST(PhysicsSweptContact, ShapeSweepsAgainstSubSteps) {
  Random rng(77);
  int hits = 0, misses = 0;
  for (int i = 0; i < 20000; ++i) {
    auto shape = [&](Vec2 at) {
      if (rng.range(0.0f, 1.0f) < 0.5f) return Shape2D::circle(at, rng.range(0.02f, 0.8f));
      const float a = rng.range(0.0f, 3.1416f);
      const Vec2 u{std::cos(a), std::sin(a)}, v{-std::sin(a), std::cos(a)};
      return Shape2D::box(at, u * rng.range(0.02f, 0.8f), v * rng.range(0.02f, 0.8f));
    };
    const Shape2D a = shape({rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f)});
    const Shape2D b = shape({rng.range(-3.0f, 3.0f), rng.range(-3.0f, 3.0f)});
    const Vec2 d{rng.range(-6.0f, 6.0f), rng.range(-6.0f, 6.0f)};
    const bool swept = a.sweepOverlaps(d, b);
    const int k = firstTouch(a.translated(d), d, b, 4000);
    if (k >= 0) {
      ASSERT_TRUE(swept) << "case " << i;
      const float t = a.sweepTime(d, b);
      EXPECT_NEAR(t, float(k) / 4000.0f, 1.0f / 4000.0f + 1e-5f) << "case " << i;
      ++hits;
    } else if (swept) {
      ASSERT_GE(firstTouch(grown(a, 1e-3f).translated(d), d, grown(b, 1e-3f), 4000), 0)
          << "case " << i;
    } else {
      EXPECT_EQ(a.sweepTime(d, b), 1.0f);
      ++misses;
    }
  }
  EXPECT_GT(hits, 2000);
  EXPECT_GT(misses, 2000);
}

// Placed after it was switched on, then moved a long way before the next pass (a pooled shot
// launched and sent flying in one frame): its path starts where it was placed, not where it was
// left when it went back to the pool.
class Launcher : public Component {
  PLAT_COMPONENT(Launcher)
 public:
  GameObject* shot = nullptr;
  bool fire = false;
  void update() override {
    if (!fire) return;
    shot->setActive(true);
    shot->transform().setPosition({0, 0, 0});
  }
  void lateUpdate() override {
    if (!fire) return;
    fire = false;
    shot->transform().setPosition({4, 0, 0});  // the first frame's flight
  }
};

TEST(PhysicsSweptContact, APlacedShotIsSweptFromWhereItWasPlaced) {
  plat::testing::Harness h;
  auto body = [&](const char* name, float x) -> GameObject& {
    GameObject& o = h.make(name);
    o.transform().setPosition({x, 0, 0});
    o.addComponent<BoxCollider2D>().size = {0.5f, 0.5f};
    o.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    return o;
  };
  body("behind", -3);  // between the pool's corner and the launch point
  GameObject& ahead = body("ahead", 2);
  GameObject& shot = h.make("shot");
  shot.transform().setPosition({-8, 0, 0});
  auto& box = shot.addComponent<BoxCollider2D>();
  box.size = {0.3f, 0.3f};
  box.isTrigger = true;
  auto& order = shot.addComponent<EnterOrder>();
  h.frames(2);
  shot.setActive(false);
  h.frames(2);
  auto& l = h.make("launcher").addComponent<Launcher>();
  l.shot = &shot;
  l.fire = true;
  h.frames(3);
  ASSERT_EQ(order.entered.size(), 1u);
  EXPECT_EQ(&order.entered[0]->gameObject(), &ahead);
}

// A trigger that stands still makes no contact with what it would have met on a path it never
// took: switching it off and on again somewhere else starts it afresh.
TEST(PhysicsSweptContact, ATeleportThroughSwitchingOffIsNoPath) {
  plat::testing::Harness h;
  GameObject& wall = h.make("wall");
  wall.addComponent<BoxCollider2D>().size = {0.5f, 4};
  wall.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
  GameObject& shot = h.make("shot");
  shot.transform().setPosition({-3, 0, 0});
  auto& box = shot.addComponent<CircleCollider2D>();
  box.radius = 0.2f;
  box.isTrigger = true;
  auto& order = shot.addComponent<EnterOrder>();
  h.frames(2);
  shot.setActive(false);
  shot.transform().setPosition({3, 0, 0});
  shot.setActive(true);
  h.frames(3);
  EXPECT_TRUE(order.entered.empty());
  // Moved in the open, the same jump crosses the wall.
  shot.transform().setPosition({-3, 0, 0});
  h.frames(3);
  EXPECT_EQ(order.entered.size(), 1u);
}

}  // namespace
