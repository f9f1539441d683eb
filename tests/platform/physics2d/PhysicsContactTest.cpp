// Trigger contacts: who gets told, when, and in which order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/ContactLayers.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

std::vector<std::string>& log() {
  static std::vector<std::string> l;
  return l;
}

// Writes "<object> enter <other object>" lines.
class ContactLog : public Component {
  PLAT_COMPONENT(ContactLog)
 public:
  void onTriggerEnter2D(Collider2D& other) override {
    log().push_back(gameObject().name() + " enter " + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void onTriggerExit2D(Collider2D& other) override {
    log().push_back(gameObject().name() + " exit " + other.gameObject().name());
  }
  std::function<void(Collider2D&)> onEnter;
};

struct Rig {
  plat::testing::Harness h;
  Rig() { log().clear(); }

  GameObject& box(const std::string& name, Vec2 pos, Vec2 size, bool trigger, bool body) {
    GameObject& o = h.make(name);
    o.transform().setPosition(pos);
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = size;
    c.isTrigger = trigger;
    if (body) o.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    o.addComponent<ContactLog>();
    return o;
  }
};

TEST(PhysicsContact, MovedTriggerEntersAndLeavesABodyOnce) {
  Rig r;
  r.box("wall", {0, 0}, {2, 4}, false, true);
  GameObject& missile = r.box("missile", {-5, 0}, {0.4f, 0.4f}, true, false);
  // Moved by setting the transform each frame, as a tween does: 10 units/s to the right.
  for (int f = 0; f < 90; ++f) {
    missile.transform().setPosition({-5 + f * (10.0f / 60.0f), 0, 0});
    r.h.frame();
  }
  EXPECT_EQ(log(), (std::vector<std::string>{"wall enter missile", "missile enter wall",
                                             "wall exit missile", "missile exit wall"}));
}

TEST(PhysicsContact, PairsThatMakeNoContact) {
  struct Case {
    const char* what;
    bool trigA, bodyA, trigB, bodyB;
    bool contact;
  };
  const Case cases[] = {
      {"two plain colliders", false, false, false, false, false},
      {"two plain colliders with bodies", false, true, false, true, false},
      {"two triggers without bodies", true, false, true, false, false},
      {"trigger and plain, no body", true, false, false, false, false},
      {"trigger and plain with a body", true, false, false, true, true},
      {"trigger with a body and plain", true, true, false, false, true},
      {"two triggers, one with a body", true, true, true, false, true},
      {"trigger with a body and plain with a body", true, true, false, true, true},
      {"two triggers with bodies", true, true, true, true, true},
      {"plain with a body and trigger with a body", false, true, true, true, true},
  };
  for (const Case& c : cases) {
    Rig r;
    r.box("a", {0, 0}, {1, 1}, c.trigA, c.bodyA);
    r.box("b", {0.5f, 0}, {1, 1}, c.trigB, c.bodyB);
    r.h.frames(3);
    EXPECT_EQ(log().size(), c.contact ? 2u : 0u) << c.what;  // one enter for each side
  }
}

TEST(PhysicsContact, TwoCollidersOfOneBodyMakeNoContact) {
  Rig r;
  GameObject& o = r.box("o", {0, 0}, {1, 1}, true, true);
  o.addComponent<CircleCollider2D>().radius = 1;
  GameObject& child = r.h.make("child", &o);
  child.addComponent<BoxCollider2D>().isTrigger = true;
  child.addComponent<ContactLog>();
  r.h.frames(3);
  EXPECT_TRUE(log().empty());
}

TEST(PhysicsContact, DeliveryFollowsColliderIds) {
  Rig r;
  // Created in this order: ids 1..4. The trigger "t" (id 3) overlaps all three bodies.
  GameObject& b1 = r.box("b1", {0, 0}, {1, 1}, false, true);
  GameObject& b2 = r.box("b2", {0.2f, 0}, {1, 1}, false, true);
  GameObject& t = r.box("t", {10, 0}, {1, 1}, true, false);
  GameObject& b4 = r.box("b4", {-0.2f, 0}, {1, 1}, false, true);
  r.h.frames(2);
  EXPECT_TRUE(log().empty());
  // Switched on over all three at once (a path would meet them in the order it flies through).
  t.setActive(false);
  t.transform().setPosition({0, 0, 0});
  t.setActive(true);
  r.h.frames(2);
  EXPECT_EQ(log(), (std::vector<std::string>{"b1 enter t", "t enter b1", "b2 enter t", "t enter b2",
                                             "t enter b4", "b4 enter t"}));
  log().clear();
  // Three leave, one arrives in the same step: exits go first.
  for (GameObject* b : {&b1, &b2, &b4})
    b->transform().setPosition(b->transform().position() + Vec3(0, 5, 0));
  r.box("b5", {0.3f, 0}, {1, 1}, false, true);
  r.h.frames(2);
  EXPECT_EQ(log(),
            (std::vector<std::string>{"b1 exit t", "t exit b1", "b2 exit t", "t exit b2",
                                      "t exit b4", "b4 exit t", "t enter b5", "b5 enter t"}));
}

// A crowd: hundreds of pairs over ids past one byte, bodies made among the triggers. The pairs
// in contact are every overlapping pair, in (lower id, higher id) order, step after step.
TEST(PhysicsContact, ACrowdsPairsComeInPairOrder) {
  plat::testing::Harness h;
  std::vector<Collider2D*> triggers, bodies;
  for (int i = 0; i < 420; ++i) {
    GameObject& o = h.make("c" + std::to_string(i));
    const bool body = i % 21 == 7;
    o.transform().setPosition({float(i % 37) * 0.35f, float(i % 11) * 0.4f, 0});
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = body ? Vec2{2.5f, 2} : Vec2{0.3f, 0.3f};
    c.isTrigger = !body;
    if (body) o.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    (body ? bodies : triggers).push_back(&c);
  }
  Physics2D& p = Physics2D::get();
  for (int step = 0; step < 3; ++step) {
    h.frames(2);
    std::vector<std::pair<Collider2D*, Collider2D*>> expected;
    for (Collider2D* t : triggers)
      for (Collider2D* b : bodies)
        if (t->shape().overlaps(b->shape()))
          expected.push_back(t->id() < b->id() ? std::pair{t, b} : std::pair{b, t});
    std::sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
      return std::pair{x.first->id(), x.second->id()} < std::pair{y.first->id(), y.second->id()};
    });
    ASSERT_GT(expected.size(), 200u);
    EXPECT_EQ(p.contacts(), expected) << "step " << step;
    // The bodies move on: some pairs end, others begin.
    for (Collider2D* b : bodies)
      b->transform().setPosition(b->transform().position() + Vec3(0.6f, 0.3f, 0));
  }
}

// Switching colliders of a crowd off, or destroying them, ends exactly their contacts at once
// (each with one exit to the side still there), whether they sit in many contacts, one or none,
// and whichever side of their pairs they are; the rest carry on.
TEST(PhysicsContact, LeavingACrowdEndsExactlyThoseContacts) {
  plat::testing::Harness h;
  log().clear();
  std::vector<Collider2D*> all;
  for (int i = 0; i < 300; ++i) {
    GameObject& o = h.make("c" + std::to_string(i));
    const bool body = i % 15 == 4 || i % 15 == 11;
    o.transform().setPosition({float(i % 29) * 0.4f, float(i % 7) * 0.5f, 0});
    auto& c = o.addComponent<BoxCollider2D>();
    c.size = body ? Vec2{2.2f, 1.6f} : Vec2{0.3f, 0.3f};
    c.isTrigger = !body;
    if (body) o.addComponent<Rigidbody2D>().bodyType = BodyType::Kinematic;
    o.addComponent<ContactLog>();
    all.push_back(&c);
  }
  Physics2D& p = Physics2D::get();
  auto expected = [&] {
    std::vector<std::pair<Collider2D*, Collider2D*>> out;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        Collider2D *a = all[i], *b = all[j];
        if (a->participating() && b->participating() && a->isTrigger != b->isTrigger &&
            a->shape().overlaps(b->shape()))
          out.push_back({a, b});
      }
    return out;  // creation order is id order
  };
  h.frames(2);
  ASSERT_GT(p.contacts().size(), 150u);
  ASSERT_EQ(p.contacts(), expected());
  for (int round = 0; round < 4; ++round) {
    for (size_t i = size_t(round); i < all.size(); i += 7) {
      if (!all[i]->participating()) continue;
      size_t mine = 0;
      for (const auto& [a, b] : p.contacts()) mine += a == all[i] || b == all[i];
      log().clear();
      if (i % 3 == 0)
        all[i]->setEnabled(false);
      else
        all[i]->gameObject().setActive(false);
      // Each of its contacts ends with an exit to the other side (and to itself while it is
      // still active), before anything else happens.
      size_t exits = 0;
      for (const std::string& line : log()) exits += line.find(" exit ") != std::string::npos;
      EXPECT_EQ(exits, i % 3 == 0 ? 2 * mine : mine) << "collider " << i;
      EXPECT_EQ(p.contacts(), expected()) << "collider " << i;
    }
    h.frames(2);
    EXPECT_EQ(p.contacts(), expected()) << "round " << round;
    for (Collider2D* c : all) {
      c->setEnabled(true);
      c->gameObject().setActive(true);
    }
    h.frames(2);
    EXPECT_EQ(p.contacts(), expected()) << "round " << round << ", all back";
  }
  // Destroyed ones too.
  for (size_t i = 0; i < all.size(); i += 5) h.world().destroyImmediate(all[i]->gameObject());
  std::vector<Collider2D*> kept;
  for (size_t i = 0; i < all.size(); ++i)
    if (i % 5) kept.push_back(all[i]);
  all = kept;
  EXPECT_EQ(p.contacts(), expected());
  h.frames(2);
  EXPECT_EQ(p.contacts(), expected());
}

TEST(PhysicsContact, SwitchingOffEndsContactsAtOnceAndReuseStartsAfresh) {
  Rig r;
  GameObject& wall = r.box("wall", {0, 0}, {2, 2}, false, true);
  GameObject& m = r.box("m", {0, 0}, {0.5f, 0.5f}, true, false);
  r.h.frames(2);
  ASSERT_EQ(log().size(), 2u);
  log().clear();

  // Pooled: switched off (the other side is told at once, the inactive side is not), then
  // taken again where it still overlaps: a fresh enter at the next step.
  m.setActive(false);
  EXPECT_EQ(log(), (std::vector<std::string>{"wall exit m"}));
  r.h.frames(2);
  EXPECT_EQ(log().size(), 1u);
  m.setActive(true);
  r.h.frames(2);
  EXPECT_EQ(log(), (std::vector<std::string>{"wall exit m", "wall enter m", "m enter wall"}));
  log().clear();

  // Disabling the collider alone: both sides are still active and both are told.
  m.getComponent<BoxCollider2D>()->setEnabled(false);
  EXPECT_EQ(log(), (std::vector<std::string>{"wall exit m", "m exit wall"}));
  m.getComponent<BoxCollider2D>()->setEnabled(true);
  r.h.frames(2);
  log().clear();

  // Destroyed: the exit reaches the survivor while the dying collider still exists.
  r.h.world().destroy(wall);
  r.h.frame();
  EXPECT_EQ(log(), (std::vector<std::string>{"m exit wall"}));
  log().clear();
  r.h.frames(3);
  EXPECT_TRUE(log().empty());
  EXPECT_TRUE(r.h.world().service<Physics2D>().contacts().empty());
}

TEST(PhysicsContact, HandlerThatSwitchesTheOtherSideOffIsSafe) {
  Rig r;
  GameObject& wall = r.box("wall", {0, 0}, {2, 2}, false, true);
  GameObject& a = r.box("a", {0, 0}, {0.5f, 0.5f}, true, false);
  GameObject& b = r.box("b", {0.1f, 0}, {0.5f, 0.5f}, true, false);
  wall.getComponent<ContactLog>()->onEnter = [&](Collider2D& other) {
    if (&other.gameObject() == &a) r.h.world().destroyImmediate(b);
  };
  r.h.frames(2);
  // b went before its enter was told: nobody hears of it.
  EXPECT_EQ(log(), (std::vector<std::string>{"wall enter a", "a enter wall"}));
}

TEST(PhysicsContact, InstantiatedCopiesGetNewIdsAndNoStaleContacts) {
  Rig r;
  GameObject& wall = r.box("wall", {0, 0}, {2, 2}, false, true);
  GameObject& m = r.box("m", {0, 0}, {0.5f, 0.5f}, true, false);
  r.h.frames(2);
  log().clear();
  GameObject& copy = r.h.world().instantiate(m);
  EXPECT_GT(copy.getComponent<BoxCollider2D>()->id(), m.getComponent<BoxCollider2D>()->id());
  r.h.frames(2);
  EXPECT_EQ(log(), (std::vector<std::string>{"wall enter m", "m enter wall"}));
  (void)wall;
}

TEST(PhysicsContact, NoStepAtTimeScaleZero) {
  Rig r;
  r.box("wall", {0, 0}, {2, 2}, false, true);
  GameObject& m = r.box("m", {5, 0}, {0.5f, 0.5f}, true, false);
  GameObject& ball = r.h.make("ball");
  auto& body = ball.addComponent<Rigidbody2D>();
  body.velocity = {1, 0};
  r.h.frames(2);
  r.h.time().timeScale = 0;
  Vec3 before = ball.transform().position();
  m.transform().setPosition({0, 0, 0});
  r.h.frames(30);
  EXPECT_EQ(ball.transform().position(), before);
  EXPECT_TRUE(log().empty());
  r.h.time().timeScale = 1;
  r.h.frames(2);
  EXPECT_EQ(log().size(), 2u);
  EXPECT_GT(ball.transform().position().x, before.x);
}


// The project's contact table: a shot layer that meets only the wall's, a spell layer that
// allows only shots (which do not allow it back), layers the table does not list.
constexpr const char* kTable = R"({"names": {"Default": 0, "Shot": 8, "Wall": 9, "Spell": 10},
                                   "meets": {"Shot": ["Wall"], "Spell": ["Shot"]}})";

TEST(PhysicsContactLayers, OnlyLayersThatMeetMakeContacts) {
  struct Case {
    int layerA, layerB;
    bool contact;
  };
  const Case cases[] = {
      {8, 9, true},    // a shot and the wall
      {9, 8, true},    // either way round
      {8, 0, false},   // a shot and what stands on the default layer (an enemy)
      {8, 8, false},   // two shots
      {9, 0, true},    // the wall and the default layer: neither is listed against the other
      {0, 0, true},    //
      {3, 3, true},    // a layer the table does not name
      {3, 9, true},    //
      {8, 3, false},   // a listed layer meets only its list, named or not
      {10, 8, false},  // both sides must allow the pair: the shot does not allow the spell
      {10, 9, false},  //
      {10, 0, false},  //
      {8, 40, true},   // a layer outside 0..31 meets every layer
  };
  // Both paths of the broad phase: two triggers with bodies (tested within one list) and a
  // trigger with a body against a plain collider with one (tested between two lists).
  for (bool plainB : {false, true})
    for (const Case& c : cases) {
      Rig r;
      ASSERT_EQ(ContactLayers::get().parse(kTable), "");
      GameObject& a = r.box("a", {0, 0}, {1, 1}, true, true);
      GameObject& b = r.box("b", {0.5f, 0}, {1, 1}, !plainB, true);
      a.layer = c.layerA;
      b.layer = c.layerB;
      r.h.frames(3);
      EXPECT_EQ(log().size(), c.contact ? 2u : 0u)
          << c.layerA << " with " << c.layerB << (plainB ? ", plain" : ", trigger");
      EXPECT_EQ(Physics2D::get().contacts().size(), c.contact ? 1u : 0u);
      // Queries do not read the table (their masks hold layers 0..31 only).
      if (c.layerB < 32) {
        EXPECT_EQ(Physics2D::get().overlapPointAll({0.25f, 0}).size(), 2u);
      }
    }
}

TEST(PhysicsContactLayers, AFastShotMeetsOnlyTheWallOnItsPath) {
  Rig r;
  ASSERT_EQ(ContactLayers::get().parse(kTable), "");
  for (int i = 0; i < 3; ++i) r.box("enemy" + std::to_string(i), {1.0f + i, 0}, {0.5f, 1}, false, true);
  r.box("wall", {-3, 0}, {1, 4}, true, false).layer = 9;
  GameObject& shot = r.box("shot", {4.5f, 0}, {0.2f, 0.2f}, true, true);
  shot.layer = 8;
  r.h.frame();
  // Across the enemies and into the wall within one step.
  shot.transform().setPosition({-3, 0, 0});
  r.h.frame();
  EXPECT_EQ(log(), (std::vector<std::string>{"wall enter shot", "shot enter wall"}));
}

TEST(PhysicsContactLayers, ALayerChangeIsSeenAtTheNextPass) {
  Rig r;
  ASSERT_EQ(ContactLayers::get().parse(kTable), "");
  GameObject& shot = r.box("shot", {0, 0}, {1, 1}, true, true);
  GameObject& enemy = r.box("enemy", {0.5f, 0}, {1, 1}, false, true);
  r.h.frames(2);
  EXPECT_EQ(log().size(), 2u);  // both on the default layer
  log().clear();
  shot.layer = 8;
  r.h.frame();
  EXPECT_EQ(log(), (std::vector<std::string>{"shot exit enemy", "enemy exit shot"}));
  log().clear();
  enemy.layer = 9;
  r.h.frame();
  EXPECT_EQ(log(), (std::vector<std::string>{"shot enter enemy", "enemy enter shot"}));
  // A new table is read at the next pass too.
  log().clear();
  ASSERT_EQ(ContactLayers::get().parse(R"({"names": {"Shot": 8}, "meets": {"Shot": []}})"), "");
  r.h.frame();
  EXPECT_EQ(log(), (std::vector<std::string>{"shot exit enemy", "enemy exit shot"}));
}

TEST(PhysicsContactLayers, AMalformedTableIsRefusedAndEveryLayerMeets) {
  // Tables beyond their bounds: 257 names, and a list of 257 layers one layer meets.
  std::string manyNames = R"({"names": {)", longList = R"({"names": {"Shot": 8, "Wall": 9}, "meets": {"Shot": [)";
  for (int i = 0; i < 257; ++i) {
    manyNames += (i ? ", \"n" : "\"n") + std::to_string(i) + "\": " + std::to_string(i % 32);
    longList += i ? ", \"Wall\"" : "\"Wall\"";
  }
  manyNames += "}}";
  longList += "]}}";
  const struct {
    std::string table;
    std::string complaint;
  } cases[] = {
      {manyNames, "/names: 257 names, more than the 256 the table may hold"},
      {longList, "/meets/Shot: 257 names, more than the 256 the table may hold"},
      {"[]", ": expected an object, got []"},
      {R"({"mask": {}})", "/mask: unknown key"},
      {R"({"names": {"Shot": 32}})", "/names/Shot: expected a layer number 0..31, got 32"},
      {R"({"names": {"Shot": "8"}})", "/names/Shot: expected a layer number 0..31, got \"8\""},
      {R"({"names": {"Shot": 8}, "meets": {"Wall": []}})",
       "/meets/Wall: no layer of that name in /names"},
      {R"({"names": {"Shot": 8}, "meets": {"Shot": "Wall"}})",
       "/meets/Shot: expected a list of layer names"},
      {R"({"names": {"Shot": 8}, "meets": {"Shot": ["Wall"]}})",
       "/meets/Shot/0: expected a layer name, got \"Wall\""},
  };
  for (const auto& c : cases) {
    Rig r;
    EXPECT_EQ(ContactLayers::get().parse(c.table), c.complaint);
    EXPECT_EQ(ContactLayers::get().layerNamed("Shot"), -1);
    GameObject& a = r.box("a", {0, 0}, {1, 1}, true, true);
    GameObject& b = r.box("b", {0.5f, 0}, {1, 1}, true, true);
    a.layer = 8;
    b.layer = 8;
    r.h.frames(2);
    EXPECT_EQ(log().size(), 2u) << c.table;
  }
}

}  // namespace
