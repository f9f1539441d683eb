#include <gtest/gtest.h>

#include <functional>

#include "../CoreFixtures.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;
using coretest::Other;
using coretest::Probe;

namespace {

TEST(Messages, EachArgumentKindReachesItsMethod) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  GameObject& named = h.make("named");
  o.sendMessage("takeInt", 7);
  EXPECT_EQ(p.lastInt, 7);
  o.sendMessage("takeFloat", 2.5f);
  EXPECT_FLOAT_EQ(p.lastFloat, 2.5f);
  o.sendMessage("takeString", "abc");
  EXPECT_EQ(p.lastString, "abc");
  o.sendMessage("takeObject", &named);
  EXPECT_EQ(p.lastString, "named");
  o.sendMessage("takeVector", Vec3{1, 2, 3});
  EXPECT_FLOAT_EQ(p.lastFloat, 6);
  o.sendMessage("takeBool", true);
  EXPECT_EQ(p.lastInt, 1);
  o.sendMessage("ping");
  float info[3] = {10, 1, 2};
  o.sendMessage("hurt", std::span<float>(info));
  EXPECT_FLOAT_EQ(info[0], 5);  // changed in place for the sender
  EXPECT_EQ(p.hits, 8);
}

TEST(Messages, MismatchIsLoggedAndMissingReceiverOnlyWhenRequired) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  o.sendMessage("takeInt", "not an int");
  EXPECT_EQ(p.hits, 0);
  EXPECT_TRUE(h.log().contains("expects int"));
  h.log().clear();
  EXPECT_FALSE(o.sendMessage("nobodyHasThis", {}, Send::DontRequire));
  EXPECT_FALSE(h.log().contains("has no receiver"));
  EXPECT_FALSE(o.sendMessage("nobodyHasThis"));
  EXPECT_TRUE(h.log().contains("SendMessage nobodyHasThis has no receiver!"));
}

TEST(Messages, SameNameDifferentClassesAndInactiveReceiveNothing) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  Other& other = o.addComponent<Other>();
  o.sendMessage("ping", 4);  // Probe::ping takes none, Other::ping an int
  EXPECT_EQ(p.hits, 1);
  EXPECT_EQ(other.got, 4);
  o.setActive(false);
  EXPECT_FALSE(o.sendMessage("ping", 5, Send::DontRequire));
  EXPECT_EQ(p.hits, 1);
}

TEST(Messages, BroadcastReachesActiveChildrenOnly) {
  plat::testing::Harness h;
  GameObject& root = h.make("root");
  GameObject& a = h.make("a", &root);
  GameObject& b = h.make("b", &root);
  GameObject& deep = h.make("deep", &a);
  Probe& pr = root.addComponent<Probe>();
  Probe& pa = a.addComponent<Probe>();
  Probe& pb = b.addComponent<Probe>();
  Probe& pd = deep.addComponent<Probe>();
  b.setActive(false);
  root.broadcastMessage("ping");
  EXPECT_EQ(pr.hits + pa.hits + pd.hits, 3);
  EXPECT_EQ(pb.hits, 0);
  root.sendMessage("ping");
  EXPECT_EQ(pa.hits, 1);  // sendMessage stays on the object
}

TEST(Invoke, DelayedRepeatingAndCancelled) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  p.invokeRepeating("ping", 0.5f, 1.0f);
  h.gameSeconds(0.45f);
  EXPECT_EQ(p.hits, 0);
  h.gameSeconds(0.1f);
  EXPECT_EQ(p.hits, 1);
  h.gameSeconds(2.0f);
  EXPECT_EQ(p.hits, 3);
  EXPECT_TRUE(p.isInvoking("ping"));
  p.cancelInvoke("ping");
  h.gameSeconds(2.0f);
  EXPECT_EQ(p.hits, 3);
}

}  // namespace

namespace {

class SelfDestroyer : public plat::Component {
  PLAT_COMPONENT(SelfDestroyer)
 public:
  static void describe(plat::Describe<SelfDestroyer>& d) { d.method("ping", &SelfDestroyer::ping); }
  void ping() { plat::world().destroyImmediate(gameObject()); }
};

TEST(Messages, AReceiverThatDestroysItsObjectAtOnceEndsTheDelivery) {
  plat::testing::Harness h;
  plat::GameObject& root = h.make("root");
  plat::GameObject& child = h.make("child", &root);
  child.addComponent<SelfDestroyer>();
  child.addComponent<coretest::Probe>();
  root.addComponent<SelfDestroyer>();
  EXPECT_TRUE(root.broadcastMessage("ping"));
  EXPECT_EQ(h.world().find("root"), nullptr);
}

// Destroys the object it points at, at once, on "ping".
class OtherDestroyer : public plat::Component {
  PLAT_COMPONENT(OtherDestroyer)
 public:
  plat::Ref<plat::GameObject> victim;
  static void describe(plat::Describe<OtherDestroyer>& d) {
    d.method("ping", &OtherDestroyer::ping);
  }
  void ping() {
    if (plat::GameObject* v = victim.get()) plat::world().destroyImmediate(*v);
  }
};

TEST(Messages, AReceiverThatDestroysAnotherObjectAtOnceLetsTheDeliveryGoOn) {
  plat::testing::Harness h;
  plat::GameObject& root = h.make("root");
  plat::GameObject& first = h.make("first", &root);
  plat::GameObject& second = h.make("second", &root);
  auto& killer = first.addComponent<OtherDestroyer>();
  killer.victim = plat::Ref<plat::GameObject>(&second);
  auto& after = first.addComponent<coretest::Probe>();
  auto& mine = root.addComponent<coretest::Probe>();
  EXPECT_TRUE(root.broadcastMessage("ping"));
  EXPECT_EQ(mine.hits, 1);
  EXPECT_EQ(after.hits, 1);  // after the destroyer on the same object
  EXPECT_EQ(h.world().find("second"), nullptr);
  EXPECT_EQ(root.transform().childCount(), 1);
  // Sent, not broadcast: the rest of the object's components still hear it.
  killer.victim = plat::Ref<plat::GameObject>(&h.make("third"));
  EXPECT_TRUE(first.sendMessage("ping"));
  EXPECT_EQ(after.hits, 2);
  EXPECT_EQ(h.world().find("third"), nullptr);
}

}  // namespace

namespace {

// Names are told apart by every byte: a name that differs from an interned one only in its
// length or in a byte past the first eight finds nothing, and a name read at run time finds the
// same id as its literal.
TEST(MessageNames, LookUpMatchesWholeNamesAcrossTableGrowth) {
  const uint32_t ping = Msg::intern("ping");
  const uint32_t longName = Msg::intern("AniEvent_OnAttack_Func");
  EXPECT_NE(ping, 0u);
  EXPECT_EQ(Msg::intern("ping"), ping);
  EXPECT_EQ(Msg::lookup(std::string("AniEvent_") + "OnAttack_Func"), longName);
  for (const char* miss : {"pin", "pingg", "Ping", "AniEvent_OnAttack_Fund", "AniEvent_OnAttack_Fun",
                           "AniEvent_OnAttack_Func_", ""})
    EXPECT_EQ(Msg::lookup(miss), 0u) << miss;
  EXPECT_EQ(Msg::name(longName), "AniEvent_OnAttack_Func");

  // Enough new names to grow the table several times over: every one, and the ones from before,
  // are still found under their first id.
  std::vector<std::pair<std::string, uint32_t>> made;
  for (int i = 0; i < 3000; ++i) {
    std::string n = "msgTableGrowth_" + std::to_string(i);
    made.emplace_back(n, Msg::intern(n));
  }
  for (const auto& [n, id] : made) {
    EXPECT_EQ(Msg::lookup(n), id);
    EXPECT_EQ(Msg::name(id), n);
  }
  EXPECT_EQ(Msg::lookup("ping"), ping);
  EXPECT_EQ(Msg::lookup("AniEvent_OnAttack_Func"), longName);
}

// Messages and routines by name still reach their targets after the table grew.
TEST(MessageNames, SendAndStartByNameAfterGrowth) {
  for (int i = 0; i < 1000; ++i) Msg::intern("msgSendGrowth_" + std::to_string(i));
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  const std::string name = "takeInt";
  EXPECT_TRUE(o.sendMessage(name, 3));
  EXPECT_EQ(p.lastInt, 3);
  EXPECT_FALSE(o.sendMessage("takeIn", 4, Send::DontRequire));
  EXPECT_FALSE(o.sendMessage("takeIntt", 4, Send::DontRequire));
  EXPECT_EQ(p.lastInt, 3);
}

}  // namespace

// Routines declared in a class's table start by their name, also from a derived class's table;
// a name the table lacks starts nothing.
namespace msgtest {
class Walker : public plat::Component {
  PLAT_COMPONENT(Walker)
 public:
  int steps = 0;
  static void describe(plat::Describe<Walker>& d) { d.routine("walk", &Walker::walk); }
  plat::Routine walk() {
    for (;;) {
      ++steps;
      co_await plat::nextFrame();
    }
  }
};
class Runner : public Walker {
  PLAT_COMPONENT(Runner)
 public:
  int sprints = 0;
  static void describe(plat::Describe<Runner>& d) {
    d.base<Walker>().routine("sprint", &Runner::sprint);
  }
  plat::Routine sprint() {
    ++sprints;
    co_return;
  }
};
}  // namespace msgtest

namespace {
TEST(MessageNames, DeclaredRoutinesStartByName) {
  plat::testing::Harness h;
  auto& runner = h.make("r").addComponent<msgtest::Runner>();
  EXPECT_TRUE(runner.startRoutine("walk"));
  EXPECT_TRUE(runner.startRoutine("sprint"));
  EXPECT_EQ(runner.steps, 1);
  EXPECT_EQ(runner.sprints, 1);
  h.frame();
  EXPECT_EQ(runner.steps, 2);
  EXPECT_TRUE(runner.isRoutineRunning("walk"));
  for (const char* miss : {"wal", "walks", "Sprint", "neverInternedRoutineName"}) {
    h.log().clear();
    EXPECT_FALSE(runner.startRoutine(std::string_view(miss))) << miss;
    EXPECT_TRUE(h.log().contains("has no such routine")) << miss;
  }
  runner.stopRoutine("walk");
  h.frame();
  EXPECT_EQ(runner.steps, 2);
}
}  // namespace

namespace {

// A tree that answers "ping" once (on "bar") keeps that answer between broadcasts: every change
// below its root that the walk would meet must reach the next broadcast.
TEST(Messages, ABroadcastMeetsEveryChangeOfItsTreeSinceTheLast) {
  struct Tree {
    plat::testing::Harness h;
    GameObject& holder = h.make("holder");
    GameObject& root = h.make("root", &holder);
    GameObject& a = h.make("a", &root);
    GameObject& bar = h.make("bar", &root);
    GameObject& b = h.make("b", &root);
    GameObject& outside = h.make("outside");
    Probe& barProbe = bar.addComponent<Probe>();
    Probe& bProbe = b.addComponent<Probe>();
    Tree() {
      outside.addComponent<Probe>();
      b.setActive(false);
    }
    int hits() {
      int n = 0;
      for (Probe* p : h.world().findObjectsOfType<Probe>(true)) n += p->hits;
      return n;
    }
  };
  struct Case {
    const char* change;
    void (*apply)(Tree&);
    int answered;  // receivers the broadcast after the change reaches
  };
  const Case cases[] = {
      {"nothing", [](Tree&) {}, 1},
      {"an inactive child switched on", [](Tree& t) { t.b.setActive(true); }, 2},
      {"the receiver's object switched off", [](Tree& t) { t.bar.setActive(false); }, 0},
      {"a receiver added to another child", [](Tree& t) { t.a.addComponent<Probe>(); }, 2},
      {"the receiver destroyed",
       [](Tree& t) {
         t.h.world().destroy(t.barProbe);
         t.h.frame();
       },
       0},
      {"a child with a receiver made below another",
       [](Tree& t) { t.h.make("deep", &t.a).addComponent<Probe>(); }, 2},
      {"an object with a receiver moved in",
       [](Tree& t) { t.outside.transform().setParent(&t.a.transform()); }, 2},
      {"the receiver's object moved out",
       [](Tree& t) { t.bar.transform().setParent(nullptr); }, 0},
      {"the receiver's object destroyed", [](Tree& t) { t.h.world().destroyImmediate(t.bar); }, 0},
      {"the root switched off from above", [](Tree& t) { t.holder.setActive(false); }, 0},
      {"the root switched off and on from above",
       [](Tree& t) {
         t.holder.setActive(false);
         t.holder.setActive(true);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Tree t;
    EXPECT_TRUE(t.root.broadcastMessage("ping"));
    EXPECT_EQ(t.hits(), 1);
    c.apply(t);
    const int before = t.hits();
    EXPECT_EQ(t.root.broadcastMessage("ping", {}, Send::DontRequire), c.answered > 0);
    EXPECT_EQ(t.hits() - before, c.answered);
  }
}

// The one receiver of a tree changes the tree while it is called: the walk goes on from its
// place as it would have anyway (a later object switched on is reached, an earlier one given a
// receiver is not, one added after it on its object is).
class TreeChanger : public plat::Component {
  PLAT_COMPONENT(TreeChanger)
 public:
  static void describe(plat::Describe<TreeChanger>& d) { d.method("ping", &TreeChanger::ping); }
  std::function<void()> onPing;
  void ping() {
    ++calls;
    if (onPing) onPing();
  }
  int calls = 0;
};

TEST(Messages, AOneReceiverTreeChangedByItsReceiverIsWalkedOnFromItsPlace) {
  plat::testing::Harness h;
  GameObject& root = h.make("root");
  GameObject& first = h.make("first", &root);
  GameObject& later = h.make("later", &root);
  Probe& laterProbe = later.addComponent<Probe>();
  later.setActive(false);
  TreeChanger& changer = first.addComponent<TreeChanger>();
  Probe* earlier = nullptr;
  Probe* after = nullptr;
  changer.onPing = [&] {
    later.setActive(true);
    if (!earlier) earlier = &root.addComponent<Probe>();
    if (!after) after = &first.addComponent<Probe>();
  };
  EXPECT_TRUE(root.broadcastMessage("ping"));
  EXPECT_EQ(changer.calls, 1);
  EXPECT_EQ(laterProbe.hits, 1);
  EXPECT_EQ(earlier->hits, 0);
  EXPECT_EQ(after->hits, 1);
  // Several receivers now: each is reached once.
  later.setActive(false);
  EXPECT_TRUE(root.broadcastMessage("ping"));
  EXPECT_EQ(changer.calls, 2);
  EXPECT_EQ(laterProbe.hits, 2);
  EXPECT_EQ(earlier->hits, 1);
  EXPECT_EQ(after->hits, 2);
}

// The one receiver takes its object out of the tree and destroys the root: the walk goes on
// below the receiver's object (still there) and stops where the root was.
TEST(Messages, AOneReceiverThatDestroysTheRootLetsItsOwnChildrenHearIt) {
  plat::testing::Harness h;
  GameObject* root = &h.make("root");
  GameObject& mover = h.make("mover", root);
  GameObject& kid = h.make("kid", &mover);
  Probe& kidProbe = kid.addComponent<Probe>();
  kid.setActive(false);
  TreeChanger& changer = mover.addComponent<TreeChanger>();
  changer.onPing = [&] {
    mover.transform().setParent(nullptr);
    h.world().destroyImmediate(*root);
    kid.setActive(true);
  };
  EXPECT_TRUE(root->broadcastMessage("ping"));
  EXPECT_EQ(changer.calls, 1);
  EXPECT_EQ(kidProbe.hits, 1);
  EXPECT_EQ(h.world().find("root"), nullptr);
}

}  // namespace
