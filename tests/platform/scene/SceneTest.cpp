#include <gtest/gtest.h>

#include <algorithm>

#include "../CoreFixtures.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;
using coretest::journal;
using coretest::Probe;

namespace {

Probe& probe(GameObject& o, const std::string& label) {
  return o.addComponent<Probe>(label);
}

TEST(Activation, OffEndsRoutinesAndInvokesForGoodOnRunsEnableOnly) {
  plat::testing::Harness h;
  GameObject& parent = h.make("parent");
  GameObject& child = h.make("child", &parent);
  Probe& p = probe(child, "c");
  h.frame();
  int steps = 0;
  auto loop = [](int* n) -> Routine {
    for (;;) {
      ++*n;
      co_await nextFrame();
    }
  };
  p.startRoutine("loop", loop(&steps));
  p.invoke("ping", 0.5f);
  EXPECT_EQ(steps, 1);  // the first step runs inline
  h.frames(3);
  EXPECT_EQ(steps, 4);
  journal().clear();
  parent.setActive(false);
  EXPECT_EQ(journal(), (std::vector<std::string>{"c.disable"}));
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  h.frames(60);
  journal().clear();
  parent.setActive(true);
  EXPECT_EQ(journal(), (std::vector<std::string>{"c.enable"}));  // no awake, no start again
  h.frames(60);
  EXPECT_EQ(steps, 4);   // the routine is gone for good
  EXPECT_EQ(p.hits, 0);  // and so is the delayed call
}

TEST(Activation, StepThatSwitchesItsOwnObjectOffRunsToItsEnd) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = probe(o, "p");
  bool reachedEnd = false, resumedLater = false;
  auto r = [](GameObject* self, bool* end, bool* later) -> Routine {
    self->setActive(false);
    *end = true;  // still runs: the step goes on to its next suspension
    co_await nextFrame();
    *later = true;
  };
  p.startRoutine("r", r(&o, &reachedEnd, &resumedLater));
  EXPECT_TRUE(reachedEnd);
  o.setActive(true);
  h.frames(5);
  EXPECT_FALSE(resumedLater);
}

TEST(Activation, LifecycleOrderAndInactiveCreation) {
  plat::testing::Harness h;
  journal().clear();
  GameObject& off = h.make("off");
  off.setActive(false);
  probe(off, "a");
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake"}));  // awake even when inactive
  h.frames(2);
  EXPECT_EQ(journal().size(), 1u);
  off.setActive(true);
  h.frame();
  EXPECT_EQ(journal(), (std::vector<std::string>{"a.awake", "a.enable", "a.start"}));
  Probe& q = *off.getComponent<Probe>();
  q.setEnabled(false);  // stops per-frame calls only
  int before = q.updates;
  h.frames(3);
  EXPECT_EQ(q.updates, before);
}

// Component look-ups by class remember each class's answer: the answers stay those of
// dynamic_cast, asked again and again, for a class reached through a second base (its pointer
// moves), a class that is no such component, and a class derived from the one asked for.
struct Extra {
  virtual ~Extra() = default;
  int extra = 7;
};
struct Mixed : Extra, Probe {
  Mixed() : Probe("mixed") {}
};
struct Derived : Probe {
  Derived() : Probe("derived") {}
};

TEST(Lookup, ComponentsByClassThroughBasesAndRepeatedAsks) {
  plat::testing::Harness h;
  GameObject& a = h.make("a");
  Mixed& mixed = a.addComponent<Mixed>();
  GameObject& b = h.make("b");
  Derived& derived = b.addComponent<Derived>();
  GameObject& c = h.make("c");
  Probe& plain = probe(c, "plain");
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(a.getComponent<Probe>(), static_cast<Probe*>(&mixed));
    EXPECT_EQ(a.getComponent<Extra>(), static_cast<Extra*>(&mixed));
    EXPECT_EQ(a.getComponent<Mixed>(), &mixed);
    EXPECT_EQ(a.getComponent<Derived>(), nullptr);
    EXPECT_EQ(b.getComponent<Probe>(), static_cast<Probe*>(&derived));
    EXPECT_EQ(b.getComponent<Mixed>(), nullptr);
    EXPECT_EQ(b.getComponent<Extra>(), nullptr);
    EXPECT_EQ(c.getComponent<Probe>(), &plain);
    EXPECT_EQ(c.getComponent<Derived>(), nullptr);
    EXPECT_EQ(c.getComponent<Component>(), static_cast<Component*>(&plain));
  }
  EXPECT_EQ(a.getComponent<Extra>()->extra, 7);
  EXPECT_EQ(h.world().findObjectsOfType<Probe>().size(), 3u);
  EXPECT_EQ(h.world().findObjectOfType<Derived>(), &derived);
}

TEST(Lookup, TagsInActivationOrderOldestFirst) {
  plat::testing::Harness h;
  GameObject& a = h.make("a");
  GameObject& b = h.make("b");
  GameObject& c = h.make("c");
  for (GameObject* o : {&a, &b, &c}) o->setTag("enemy");
  a.setActive(false);
  EXPECT_EQ(h.world().findAllWithTag("enemy"), (std::vector<GameObject*>{&b, &c}));
  a.setActive(true);  // re-activated: now the newest
  EXPECT_EQ(h.world().findAllWithTag("enemy"), (std::vector<GameObject*>{&b, &c, &a}));
  EXPECT_EQ(h.world().findWithTag("enemy"), &b);
  EXPECT_EQ(h.world().countWithTag("enemy"), 3);
  c.setTag("Untagged");
  EXPECT_EQ(h.world().countWithTag("enemy"), 2);
}

TEST(Lookup, ByNameAndPathSeeActiveObjectsOnly) {
  plat::testing::Harness h;
  GameObject& canvas = h.make("BattleCanvas");
  GameObject& hud = h.make("HUD", &canvas);
  GameObject& bar = h.make("HpBar", &hud);
  EXPECT_EQ(h.world().find("HpBar"), &bar);
  EXPECT_EQ(h.world().find("/BattleCanvas/HUD/HpBar"), &bar);
  EXPECT_EQ(h.world().find("HUD/HpBar"), &bar);  // a relative path matches below any object
  EXPECT_EQ(h.world().find("/HUD/HpBar"), nullptr);  // an anchored one starts at a root
  hud.setActive(false);
  EXPECT_EQ(h.world().find("HpBar"), nullptr);
  EXPECT_EQ(canvas.transform().find("HUD/HpBar"), &bar.transform());  // child lookup sees all
}

TEST(Lookup, ByNameTheOldestActiveOneThroughRenamesDestructionAndReuse) {
  plat::testing::Harness h;
  GameObject& a = h.make("enemy");
  GameObject& b = h.make("enemy");
  GameObject& c = h.make("other");
  EXPECT_EQ(h.world().find("enemy"), &a);
  a.setActive(false);
  EXPECT_EQ(h.world().find("enemy"), &b);  // switched off: the next oldest
  a.setActive(true);
  EXPECT_EQ(h.world().find("enemy"), &a);  // back on: creation order, not activation order
  a.setName("boss");
  EXPECT_EQ(h.world().find("enemy"), &b);
  EXPECT_EQ(h.world().find("boss"), &a);
  c.setName("enemy");
  h.world().destroyImmediate(b);
  EXPECT_EQ(h.world().find("enemy"), &c);
  GameObject& d = h.make("enemy");  // may take b's place in memory: still the younger one
  EXPECT_EQ(h.world().find("enemy"), &c);
  h.world().destroyImmediate(c);
  EXPECT_EQ(h.world().find("enemy"), &d);
  // Paths look at the oldest first object that has the rest below it.
  GameObject& hud1 = h.make("HUD");
  GameObject& hud2 = h.make("HUD");
  GameObject& bar = h.make("HpBar", &hud2);
  EXPECT_EQ(h.world().find("HUD/HpBar"), &bar);
  GameObject& bar1 = h.make("HpBar", &hud1);
  EXPECT_EQ(h.world().find("HUD/HpBar"), &bar1);
  EXPECT_EQ(h.world().find("/HUD/HpBar"), &bar1);
  EXPECT_EQ(h.world().find("nobody"), nullptr);
}

// On its own destruction, switches one tree on and destroys another at once.
class Chain : public plat::Component {
  PLAT_COMPONENT(Chain)
 public:
  Ref<GameObject> wake, doom;
  void onDestroy() override {
    if (GameObject* w = wake.get()) w->setActive(true);
    if (GameObject* d = doom.get()) world().destroyImmediate(*d);
  }
};

TEST(Destroy, CallbacksThatSwitchOnAndDestroyOtherTreesMeanwhile) {
  plat::testing::Harness h;
  journal().clear();
  GameObject& sleeper = h.make("sleeper");
  probe(h.make("sleeperChild", &sleeper), "s");
  sleeper.setActive(false);
  GameObject& doomed = h.make("doomed");
  probe(h.make("doomedChild", &doomed), "d");
  GameObject& root = h.make("root");
  auto& chain = h.make("link", &root).addComponent<Chain>();
  chain.wake = Ref<GameObject>(&sleeper);
  chain.doom = Ref<GameObject>(&doomed);
  probe(h.make("tail", &root), "t");
  h.frame();
  journal().clear();
  h.world().destroy(root);
  h.frame();
  EXPECT_EQ(h.world().find("root"), nullptr);
  EXPECT_EQ(h.world().find("tail"), nullptr);
  EXPECT_EQ(h.world().find("doomedChild"), nullptr);
  EXPECT_NE(h.world().find("sleeperChild"), nullptr);
  const auto& j = journal();
  for (const char* e : {"t.disable", "t.destroy", "s.enable", "d.disable", "d.destroy"})
    EXPECT_NE(std::find(j.begin(), j.end(), e), j.end()) << e;
  EXPECT_EQ(h.world().objectCount(), 2u);
}

TEST(Refs, DestroyedObjectReadsAsAbsentAndDestroyIsDeferred) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = probe(o, "p");
  Ref<GameObject> ro(&o);
  Ref<Probe> rp(&p);
  h.frame();
  journal().clear();
  h.world().destroy(o);
  EXPECT_TRUE(ro);  // still there until the end of the frame
  h.frame();
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rp);
  EXPECT_EQ(ro.get(), nullptr);
  EXPECT_EQ(journal(), (std::vector<std::string>{"p.disable", "p.destroy"}));
  GameObject& n = h.make("n");  // may reuse the slot: the old handle still reads absent
  EXPECT_NE(ro.get(), &n);
  EXPECT_FALSE(ro);
}

TEST(Refs, DelayedDestroyInGameTime) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Ref<GameObject> r(&o);
  h.world().destroy(o, 1.0f);
  h.gameSeconds(0.9f);
  EXPECT_TRUE(r);
  h.gameSeconds(0.2f);
  EXPECT_FALSE(r);
}

TEST(Transform, ReparentingKeepsWorldPosition) {
  plat::testing::Harness h;
  GameObject& a = h.make("a");
  a.transform().setLocalPosition({2, 3, 0});
  a.transform().setLocalScale({2, 2, 1});
  GameObject& b = h.make("b");
  b.transform().setPosition({5, 5, 0});
  b.transform().setParent(&a.transform());
  EXPECT_FLOAT_EQ(b.transform().position().x, 5);
  EXPECT_FLOAT_EQ(b.transform().position().y, 5);
  EXPECT_FLOAT_EQ(b.transform().localPosition().x, 1.5f);
  b.transform().setParent(nullptr, false);
  EXPECT_FLOAT_EQ(b.transform().position().x, 1.5f);
}

TEST(Instantiate, ReferencesInsideTheCopyAreRemapped) {
  plat::testing::Harness h;
  GameObject& root = h.make("enemy");
  GameObject& bar = h.make("hpbar", &root);
  GameObject& outside = h.make("wall");
  Probe& rp = probe(root, "r");
  Probe& bp = probe(bar, "b");
  rp.target = Ref<GameObject>(&bar);  // inside
  rp.buddy = Ref<Probe>(&bp);         // inside
  bp.target = Ref<GameObject>(&outside);  // outside: stays
  GameObject& copy = h.world().instantiate(root);
  Probe* cr = copy.getComponent<Probe>();
  GameObject* cbar = &copy.transform().child(0)->gameObject();
  ASSERT_NE(cr, nullptr);
  EXPECT_EQ(cr->target.get(), cbar);
  EXPECT_EQ(cr->buddy.get(), cbar->getComponent<Probe>());
  EXPECT_EQ(cbar->getComponent<Probe>()->target.get(), &outside);
  EXPECT_NE(cbar, &bar);
}

TEST(SceneRoots, KeptRootsSurviveUnloading) {
  plat::testing::Harness h;
  GameObject& music = h.make("music");
  h.world().dontDestroyOnLoad(music);
  GameObject& other = h.make("other");
  Ref<GameObject> rm(&music), ro(&other);
  h.world().unloadScene(h.world().activeScene());
  EXPECT_TRUE(rm);
  EXPECT_FALSE(ro);
}

}  // namespace

namespace {

TEST(Refs, QueuedObjectFreedWithItsRootBeforeItsTurn) {
  plat::testing::Harness h;
  GameObject& root = h.make("root");
  GameObject& child = h.make("child", &root);
  GameObject& other = h.make("other");
  h.world().destroy(child);       // queued
  h.world().destroy(other);       // queued
  h.world().destroyImmediate(root);  // frees the queued child now
  h.frame();                      // the queue must not touch the freed child
  EXPECT_EQ(h.world().find("other"), nullptr);
  GameObject& left = h.make("left");
  h.world().destroy(left);  // still queued when the context ends
}

}  // namespace
