/*
 * Sends messages by name to recording components and checks who receives them, with which argument
 * and what is logged. Direct sends, broadcasts down the hierarchy and delayed calls are covered,
 * then receivers that destroy objects in the middle of a delivery. Each test builds its own
 * harness and components, so hits start at zero.
 */
#include <gtest/gtest.h>

#include "CoreFixtures.hpp"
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
  // Eight sends, one hit each: none was dropped or delivered twice.
  EXPECT_EQ(p.hits, 8);
}

TEST(Messages, MismatchIsLoggedAndMissingReceiverOnlyWhenRequired) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  // A wrong argument type leaves the method uncalled and is reported in the log, rather than being
  // converted.
  o.sendMessage("takeInt", "not an int");
  EXPECT_EQ(p.hits, 0);
  EXPECT_TRUE(h.log().contains("expects int"));
  // Emptied so that the next checks see only what the unanswered sends write.
  h.log().clear();
  // The empty braces pass no argument; DontRequire silences the log, while the result still says
  // that nobody answered.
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
  // A method without parameters is called even though the message carries a value; the value is
  // dropped.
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
  // b is switched off, so the broadcast reaches root, a and deep: three hits, the last one two
  // levels down.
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
  // First due at 0.5 s, then every 1.0 s. There is nothing at 0.45, one hit by 0.55, and those due
  // at 1.5 and 2.5 make three by 2.55.
  p.invokeRepeating("ping", 0.5f, 1.0f);
  h.gameSeconds(0.45f);
  EXPECT_EQ(p.hits, 0);
  h.gameSeconds(0.1f);
  EXPECT_EQ(p.hits, 1);
  h.gameSeconds(2.0f);
  EXPECT_EQ(p.hits, 3);
  EXPECT_TRUE(p.isInvoking("ping"));
  p.cancelInvoke("ping");
  // Left running, the calls due at 3.5 and 4.5 would have raised the count to five.
  h.gameSeconds(2.0f);
  EXPECT_EQ(p.hits, 3);
}

}  // namespace

namespace {

class SelfDestroyer : public plat::Component {
  PLAT_COMPONENT(SelfDestroyer)
 public:
  static void describe(plat::Describe<SelfDestroyer>& d) { d.method("ping", &SelfDestroyer::ping); }
  // This component goes with its object, so nothing after the call may touch a member.
  void ping() { plat::world().destroyImmediate(gameObject()); }
};

// Both root and child destroy themselves, and destroying root takes the child along. The broadcast
// must therefore stop using components and children that are already gone, and still report that
// the message was received.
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
    // The reference yields null once its object is gone, so a further ping does nothing.
    if (plat::GameObject* v = victim.get()) plat::world().destroyImmediate(*v);
  }
};

TEST(Messages, AReceiverThatDestroysAnotherObjectAtOnceLetsTheDeliveryGoOn) {
  plat::testing::Harness h;
  plat::GameObject& root = h.make("root");
  plat::GameObject& first = h.make("first", &root);
  plat::GameObject& second = h.make("second", &root);
  // Added before the Probe on the same object, so the Probe's hit shows that delivery went on past
  // the destroyer.
  auto& killer = first.addComponent<OtherDestroyer>();
  // The victim is a sibling that the broadcast has yet to visit; root's child list shrinks while
  // it is being walked.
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
