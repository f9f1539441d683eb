// Which components each per-frame pass calls, and in what order, while objects and components
// are switched on and off, added and destroyed in the middle of a pass.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/Harness.hpp"

namespace {

using Calls = std::vector<std::string>;

Calls& calls() {
  static Calls c;
  return c;
}

// Records every pass it gets; runs `during` (once) from its own update.
class Pass : public plat::Component {
  PLAT_COMPONENT(Pass)
 public:
  explicit Pass(std::string l = "?") : label(std::move(l)) {}
  std::string label;
  std::function<void()> during;
  void fixedUpdate() override { calls().push_back(label + ".fixed"); }
  void update() override {
    calls().push_back(label);
    if (auto fn = std::move(during)) {
      during = nullptr;
      fn();
    }
  }
  void lateUpdate() override { calls().push_back(label + ".late"); }
  void onGui() override { calls().push_back(label + ".gui"); }
};

// A class with a table that answers no pass, and one derived from it without a table of its
// own: it must still get the update it overrides.
class Quiet : public plat::Component {
  PLAT_COMPONENT(Quiet)
};
class Loud : public Quiet {
 public:
  void update() override { calls().push_back("loud"); }
};

// One fixed step per frame, so every pass runs once a frame.
plat::testing::HarnessOptions oneStepPerFrame() {
  plat::testing::HarnessOptions o;
  o.frameDelta = 0.02f;
  return o;
}

struct Field {
  plat::testing::Harness h{oneStepPerFrame()};
  plat::GameObject &a = h.make("A"), &b = h.make("B"), &c = h.make("C");
  Pass& pa = a.addComponent<Pass>("a");
  Pass& pb = b.addComponent<Pass>("b");
  Pass& pc = c.addComponent<Pass>("c");

  Field() { h.frame(); }
  // The updates of one frame (the other passes left out).
  Calls updates() {
    calls().clear();
    h.frame();
    Calls out;
    for (const auto& s : calls())
      if (s.find('.') == std::string::npos) out.push_back(s);
    return out;
  }
};

struct OrderCase {
  const char* name = "";
  std::function<void(Field&)> setup = {};   // before the frame
  std::function<void(Field&)> during = {};  // from b's update
  Calls thisFrame = {}, nextFrame = {};
};

TEST(PassLists, CallsInActivationThenComponentOrderAcrossChanges) {
  const OrderCase cases[] = {
      {.name = "nothing changes",
       .thisFrame = {"a", "b", "c"},
       .nextFrame = {"a", "b", "c"}},
      {.name = "a later object switched off",
       .during = [](Field& f) { f.c.setActive(false); },
       .thisFrame = {"a", "b"},
       .nextFrame = {"a", "b"}},
      {.name = "an earlier object switched off and on goes last",
       .during = [](Field& f) { f.a.setActive(false), f.a.setActive(true); },
       .thisFrame = {"a", "b", "c"},
       .nextFrame = {"b", "c", "a"}},
      {.name = "a component switched on waits for the next frame",
       .setup = [](Field& f) { f.pa.setEnabled(false); },
       .during = [](Field& f) { f.pa.setEnabled(true); },
       .thisFrame = {"b", "c"},
       .nextFrame = {"b", "c", "a"}},
      {.name = "a later component switched off",
       .during = [](Field& f) { f.pc.setEnabled(false); },
       .thisFrame = {"a", "b"},
       .nextFrame = {"a", "b"}},
      {.name = "a component added starts next frame, after the rest",
       .during = [](Field& f) { f.a.addComponent<Pass>("a2"); },
       .thisFrame = {"a", "b", "c"},
       .nextFrame = {"a", "b", "c", "a2"}},
      {.name = "an object made with two components: in their order",
       .during =
           [](Field& f) {
             plat::GameObject& d = f.h.make("D");
             d.addComponent<Pass>("d1");
             d.addComponent<Pass>("d2");
           },
       .thisFrame = {"a", "b", "c"},
       .nextFrame = {"a", "b", "c", "d1", "d2"}},
      {.name = "a later object destroyed at once",
       .during = [](Field& f) { f.h.world().destroyImmediate(f.c); },
       .thisFrame = {"a", "b"},
       .nextFrame = {"a", "b"}},
      {.name = "a later object destroyed at the frame's end still updates",
       .during = [](Field& f) { plat::destroy(f.c); },
       .thisFrame = {"a", "b", "c"},
       .nextFrame = {"a", "b"}},
      {.name = "the updating object destroys itself at once",
       .during = [](Field& f) { f.h.world().destroyImmediate(f.b); },
       .thisFrame = {"a", "b", "c"},
       .nextFrame = {"a", "c"}},
      {.name = "a parent switched on brings its child after it",
       .setup =
           [](Field& f) {
             f.a.setActive(false);
             f.h.make("A1", &f.a).addComponent<Pass>("a1");
           },
       .during = [](Field& f) { f.a.setActive(true); },
       .thisFrame = {"b", "c"},
       .nextFrame = {"b", "c", "a", "a1"}},
  };
  for (const OrderCase& k : cases) {
    Field f;
    if (k.setup) k.setup(f);
    f.h.frame();
    if (k.during) f.pb.during = [&] { k.during(f); };
    EXPECT_EQ(f.updates(), k.thisFrame) << k.name;
    EXPECT_EQ(f.updates(), k.nextFrame) << k.name;
  }
}

TEST(PassLists, EveryPassFollowsTheSameOrder) {
  Field f;
  f.a.setActive(false);
  f.a.setActive(true);
  calls().clear();
  f.h.frame();
  EXPECT_EQ(calls(), (Calls{"b.fixed", "c.fixed", "a.fixed", "b", "c", "a", "b.late", "c.late",
                            "a.late", "b.gui", "c.gui", "a.gui"}));
}

TEST(PassLists, APooledObjectSwitchedOffGetsNoPass) {
  plat::testing::Harness h(oneStepPerFrame());
  plat::GameObject& pool = h.make("pool");
  std::vector<plat::GameObject*> copies;
  for (int i = 0; i < 3; ++i) {
    plat::GameObject& o = h.make("copy" + std::to_string(i), &pool);
    o.addComponent<Pass>("p" + std::to_string(i));
    o.setActive(false);
    copies.push_back(&o);
  }
  // Taken once and put back before it ever started; another one taken and put back after.
  copies[0]->setActive(true);
  copies[0]->setActive(false);
  copies[1]->setActive(true);
  h.frames(2);
  copies[1]->setActive(false);
  calls().clear();
  h.frames(5);
  EXPECT_EQ(calls(), Calls{});
  // Taken again: every pass from the next frame on.
  copies[2]->setActive(true);
  calls().clear();
  h.frame();
  EXPECT_EQ(calls(), (Calls{"p2.fixed", "p2", "p2.late", "p2.gui"}));
}

TEST(PassLists, AClassWithoutItsOwnTableGetsTheHooksItOverrides) {
  plat::testing::Harness h;
  h.make("q").addComponent<Quiet>();
  h.make("l").addComponent<Loud>();
  calls().clear();
  h.frames(2);
  EXPECT_EQ(calls(), (Calls{"loud", "loud"}));
}

}  // namespace
