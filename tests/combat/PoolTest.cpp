// The named object pool: first in, first out lending, growth by one, unknown names, returns.
#include <gtest/gtest.h>

#include "combat/pool/ObjectPool.hpp"
#include "platform/testing/Harness.hpp"

using Tamsel::ObjectPool::ObjectPool;
using Tamsel::ObjectPool::PooledObject;
using Tamsel::ObjectPool::Singleton;

namespace {

class PoolTest : public ::testing::Test {
 protected:
  // An inactive template per name, and a pool object holding one entry per (name, count).
  ObjectPool& makePool(std::vector<std::pair<std::string, int>> entries,
                       std::string objName = "ObjectPool") {
    auto pool = std::make_unique<ObjectPool>();
    for (auto& [name, count] : entries) {
      plat::GameObject& tmpl = h.make("template_" + name);
      tmpl.setActive(false);
      PooledObject e;
      e.poolItemName = name;
      e.prefab = &tmpl;
      e.poolCount = count;
      pool->objectPool.push_back(e);
    }
    return static_cast<ObjectPool&>(h.make(objName).attach(std::move(pool)));
  }
  plat::testing::Harness h;
};

TEST_F(PoolTest, PrefillsCopiesNamedAfterTheItemInactiveUnderThePool) {
  ObjectPool& pool = makePool({{"Ak1", 3}, {"Empty", 0}});
  ASSERT_EQ(ObjectPool::instance(), &pool);
  EXPECT_EQ(Singleton<ObjectPool>::Instance(), &pool);
  ASSERT_EQ(pool.objectPool[0].poolList.size(), 3u);
  EXPECT_TRUE(pool.objectPool[1].poolList.empty());
  for (auto& r : pool.objectPool[0].poolList) {
    EXPECT_EQ(r->name(), "Ak1");
    EXPECT_FALSE(r->activeSelf());
    EXPECT_EQ(r->transform().parent(), &pool.transform());
  }
  EXPECT_EQ(pool.gameObject().scene(), plat::World::kDontDestroyOnLoadScene);
}

TEST_F(PoolTest, LendsFirstInFirstOutAndGrowsByExactlyOne) {
  ObjectPool& pool = makePool({{"Ak1", 2}});
  plat::GameObject* a = pool.PopFromPool("Ak1");
  plat::GameObject* b = pool.PopFromPool("Ak1");
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(pool.objectPool[0].poolList.empty());
  plat::GameObject* c = pool.PopFromPool("Ak1");  // runs dry: one new copy, lent at once
  ASSERT_NE(c, nullptr);
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_FALSE(c->activeSelf());
  EXPECT_EQ(c->transform().parent(), nullptr);  // made at the scene root
  EXPECT_TRUE(pool.objectPool[0].poolList.empty());

  for (plat::GameObject* o : {b, c, a}) o->setActive(true);
  EXPECT_TRUE(pool.PushToPool("Ak1", *b));
  EXPECT_TRUE(pool.PushToPool("Ak1", *c));
  EXPECT_TRUE(pool.PushToPool("Ak1", *a));
  EXPECT_EQ(pool.objectPool[0].poolList.size(), 3u);  // one more than before
  EXPECT_EQ(pool.PopFromPool("Ak1"), b);
  EXPECT_EQ(pool.PopFromPool("Ak1"), c);
  EXPECT_EQ(pool.PopFromPool("Ak1"), a);
}

TEST_F(PoolTest, EmptyEntryMakesOneCopyOnFirstPop) {
  ObjectPool& pool = makePool({{"Boss", 0}});
  plat::GameObject* o = pool.PopFromPool("Boss");
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->name(), "Boss");
  EXPECT_TRUE(pool.objectPool[0].poolList.empty());
}

TEST_F(PoolTest, ReturnedObjectIsOffAtOnceAndComesBackWhereItWasLeft) {
  ObjectPool& pool = makePool({{"Ak1", 1}});
  plat::GameObject* o = pool.PopFromPool("Ak1");
  o->setActive(true);
  o->setTag("enemy");
  o->transform().setPosition({4, 2, 0});
  EXPECT_EQ(plat::countWithTag("enemy"), 1);
  EXPECT_TRUE(pool.PushToPool("Ak1", *o));
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
  EXPECT_EQ(o->transform().parent(), &pool.transform());
  plat::GameObject* again = pool.PopFromPool("Ak1");
  ASSERT_EQ(again, o);
  EXPECT_FALSE(again->activeSelf());
  EXPECT_EQ(again->tag(), "enemy");  // the pool resets nothing
  EXPECT_FLOAT_EQ(again->transform().position().x, 4);
  EXPECT_FLOAT_EQ(again->transform().position().y, 2);
}

TEST_F(PoolTest, UnknownNameWarnsYieldsNothingAndLeavesTheObjectAlone) {
  ObjectPool& pool = makePool({{"Ak1", 1}});
  EXPECT_EQ(pool.PopFromPool("Ak9"), nullptr);
  EXPECT_EQ(h.log().count("There's no matched pool list."), 1);
  plat::GameObject& stranger = h.make("stranger");
  EXPECT_FALSE(pool.PushToPool("ak1", stranger));  // names match exactly
  EXPECT_EQ(h.log().count("There's no matched pool list."), 2);
  EXPECT_TRUE(stranger.activeSelf());
  EXPECT_EQ(stranger.transform().parent(), nullptr);
}

// Returns are not checked against the free list (each is a plain append): an object returned
// twice is listed twice, so callers return each lent object exactly once.
// The lookup by name follows the entries as they change: one added at the end, a name
// changed in place, and two entries of one name (the first is used).
TEST_F(PoolTest, LookupFollowsEntriesAddedRenamedAndRepeated) {
  ObjectPool& pool = makePool({{"Ak1", 0}, {"Bow", 0}, {"Ak1", 0}});
  EXPECT_EQ(pool.GetPoolItem("Ak1"), &pool.objectPool[0]);
  EXPECT_EQ(pool.GetPoolItem("Bow"), &pool.objectPool[1]);
  pool.objectPool[1].poolItemName = "Sling";
  EXPECT_EQ(pool.GetPoolItem("Sling"), &pool.objectPool[1]);
  EXPECT_EQ(pool.GetPoolItem("Bow"), nullptr);
  EXPECT_TRUE(h.log().contains("There's no matched pool list."));
  PooledObject extra;
  extra.poolItemName = "Bow";
  pool.adopt({extra});
  EXPECT_EQ(pool.GetPoolItem("Bow"), &pool.objectPool[3]);
  pool.objectPool[0].poolItemName = "Old";
  EXPECT_EQ(pool.GetPoolItem("Ak1"), &pool.objectPool[2]);
  EXPECT_EQ(pool.GetPoolItem("Old"), &pool.objectPool[0]);
}

TEST_F(PoolTest, AnObjectPushedTwiceIsListedTwice) {
  ObjectPool& pool = makePool({{"Ak1", 0}});
  plat::GameObject* o = pool.PopFromPool("Ak1");
  EXPECT_TRUE(pool.PushToPool("Ak1", *o));
  EXPECT_TRUE(pool.PushToPool("Ak1", *o));
  EXPECT_EQ(pool.objectPool[0].poolList.size(), 2u);
  EXPECT_EQ(pool.PopFromPool("Ak1"), o);
  EXPECT_EQ(pool.PopFromPool("Ak1"), o);
}

TEST_F(PoolTest, SecondPoolDestroysItselfWithoutCopies) {
  ObjectPool& first = makePool({{"Ak1", 2}});
  ObjectPool& second = makePool({{"Ak1", 5}}, "ObjectPool2");
  EXPECT_TRUE(second.objectPool[0].poolList.empty());
  h.frame();
  EXPECT_EQ(plat::find("ObjectPool2"), nullptr);
  EXPECT_EQ(ObjectPool::instance(), &first);
  EXPECT_EQ(Singleton<ObjectPool>::Instance(), &first);
}

TEST_F(PoolTest, CopiesUnderThePoolSurviveASceneUnload) {
  ObjectPool& pool = makePool({{"Ak1", 1}});
  plat::GameObject* kept = pool.PopFromPool("Ak1");
  plat::GameObject* made = pool.PopFromPool("Ak1");  // at the scene root, never returned
  plat::Ref<plat::GameObject> keptRef(kept), madeRef(made);
  pool.PushToPool("Ak1", *kept);
  h.world().unloadScene(h.world().activeScene());
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(madeRef);
}

// The pool found is the current context's: a harness made inside another, and one made after
// another has ended (most often at the same address), each find their own or none.
TEST(PoolLookup, EachContextFindsItsOwnPool) {
  auto outer = std::make_unique<plat::testing::Harness>();
  ObjectPool& pool = outer->make("ObjectPool").addComponent<ObjectPool>();
  ASSERT_EQ(Singleton<ObjectPool>::Instance(), &pool);
  {
    plat::testing::Harness inner;
    EXPECT_EQ(Singleton<ObjectPool>::Instance(), nullptr);
    ObjectPool& own = inner.make("ObjectPool").addComponent<ObjectPool>();
    EXPECT_EQ(Singleton<ObjectPool>::Instance(), &own);
  }
  EXPECT_EQ(Singleton<ObjectPool>::Instance(), &pool);
  outer.reset();
  for (int i = 0; i < 3; ++i) {
    plat::testing::Harness next;
    EXPECT_EQ(Singleton<ObjectPool>::Instance(), nullptr);
    ObjectPool& own = next.make("ObjectPool").addComponent<ObjectPool>();
    EXPECT_EQ(Singleton<ObjectPool>::Instance(), &own);
  }
}

TEST(PoolLookup, NoPoolWarnsWithTheFullTypeName) {
  plat::testing::Harness h;
  EXPECT_EQ(Singleton<ObjectPool>::Instance(), nullptr);
  EXPECT_TRUE(h.log().contains("There's no active Tamsel.ObjectPool.ObjectPool in this scene."));
}

}  // namespace

namespace {

// A scene file's count is a number of whole object trees: it has a limit, and a count past it
// (or past any integer) is a load error naming the field, never a wrapped or huge pool.
TEST(PoolEntryFile, ACountPastTheLimitIsRefused) {
  struct Case {
    const char* count;
    bool ok;
  } cases[] = {{"0", true},
               {"40", true},
               {"10000", true},
               {"10001", false},
               {"-1", false},
               {"2000000000", false},
               {"99999999999", false}};
  for (const Case& c : cases) {
    PooledObject entry;
    const std::string error = plat::FieldTraits<PooledObject>::read(
        entry, plat::Json::parse(std::string(R"({"poolItemName": "Ak1", "poolCount": )") + c.count +
                                 "}"),
        nullptr);
    EXPECT_EQ(error.empty(), c.ok) << c.count << ": " << error;
    if (!c.ok) {
      EXPECT_EQ(error.rfind("poolCount: ", 0), 0u) << error;
      EXPECT_EQ(entry.poolCount, 0);
    }
  }
}

}  // namespace

// Return timers asked in mixed lengths fire by due time, equal due times in the order asked,
// none on the frame it was asked, and one whose host was switched off lapses.
TEST_F(PoolTest, TimersFireByDueTimeThenInTheOrderAsked) {
  ObjectPool& pool = makePool({{"Ak1", 1}});
  static std::vector<std::string> fired;
  fired.clear();
  const struct {
    const char* name;
    float seconds;
  } asks[] = {{"a", 0.5f}, {"b", 0.2f}, {"c", 0.5f}, {"d", 0.05f}, {"e", 0.2f},
              {"off", 0.1f}, {"f", 0.0f}, {"g", 0.5f}};
  plat::GameObject* off = nullptr;
  for (const auto& a : asks) {
    plat::GameObject& o = h.make(a.name);
    if (std::string_view(a.name) == "off") off = &o;
    ASSERT_TRUE(ObjectPool::After(o.addComponent<plat::Component>(), a.seconds, [](plat::Component& c) {
      fired.push_back(c.gameObject().name());
    }));
  }
  EXPECT_EQ(pool.pendingReturns(), 8u);
  off->setActive(false);
  h.frame();
  h.gameSeconds(1.0f);
  EXPECT_EQ(fired, (std::vector<std::string>{"f", "d", "b", "e", "a", "c", "g"}));
  EXPECT_EQ(pool.pendingReturns(), 0u);
}

// Step runs: one step a frame at most, none on the frame asked, the runs in the order asked
// (a later, shorter run does not overtake), a run asked by a step waits for the next frame, and
// a run whose host was switched off (or switched off and on again) lapses.
TEST_F(PoolTest, StepRunsStepOnceAFrameInTheOrderAsked) {
  ObjectPool& pool = makePool({{"Ak1", 1}});
  static std::vector<std::string> log;
  log.clear();
  auto note = [](plat::Component& c, int step) {
    log.push_back(c.gameObject().name() + std::to_string(step));
    if (c.gameObject().name() == "a" && step == 0)
      ObjectPool::Steps(c.gameObject().addComponent<plat::Component>(), 0, 1,
                        [](plat::Component&, int s) { log.push_back("late" + std::to_string(s)); });
  };
  plat::GameObject& a = h.make("a");
  plat::GameObject& b = h.make("b");
  plat::GameObject& off = h.make("off");
  plat::GameObject& again = h.make("again");
  ASSERT_TRUE(ObjectPool::Steps(a.addComponent<plat::Component>(), 0.01f, 3, note));
  ASSERT_TRUE(ObjectPool::Steps(b.addComponent<plat::Component>(), 0, 2, note));
  ASSERT_TRUE(ObjectPool::Steps(off.addComponent<plat::Component>(), 0, 2, note));
  ASSERT_TRUE(ObjectPool::Steps(again.addComponent<plat::Component>(), 0, 2, note));
  EXPECT_FALSE(ObjectPool::Steps(a.addComponent<plat::Component>(), 0, 0, note));
  EXPECT_EQ(pool.pendingSteps(), 4u);
  off.setActive(false);
  again.setActive(false);
  again.setActive(true);
  EXPECT_TRUE(log.empty());
  h.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0"}));
  h.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a0", "b0", "a1", "b1", "late0"}));
  h.frame();
  EXPECT_EQ(log.back(), "a2");
  EXPECT_EQ(pool.pendingSteps(), 0u);

  plat::GameObject& inactive = h.make("inactive");
  inactive.setActive(false);
  EXPECT_FALSE(ObjectPool::Steps(inactive.addComponent<plat::Component>(), 0, 1, note));
}

// Timers of many lengths (more than the pool keeps lines for), asked over several frames and
// from inside a timer's call, still fire in the order they fall due.
TEST_F(PoolTest, TimersOfManyLengthsFireInTheOrderTheyFallDue) {
  ObjectPool& pool = makePool({{"Ak1", 1}});
  static std::vector<int> fired;
  fired.clear();
  plat::GameObject& o = h.make("host");
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 20; ++i) {
      auto& c = o.addComponent<plat::Component>();
      // Lengths 0.05 .. 1.0 s, asked longest first; the id is the due order within a round.
      ASSERT_TRUE(ObjectPool::After(c, 0.05f * float(20 - i), [](plat::Component& c) {
        fired.push_back(int(c.handle().index));
      }));
    }
    h.gameSeconds(1.5f);
  }
  ObjectPool::After(o.addComponent<plat::Component>(), 0.1f, [](plat::Component& c) {
    ObjectPool::After(c, 0.3f, [](plat::Component&) { fired.push_back(-1); });
  });
  h.gameSeconds(1.0f);
  ASSERT_EQ(fired.size(), 61u);
  EXPECT_EQ(fired.back(), -1);
  for (int round = 0; round < 3; ++round)
    for (int i = 1; i < 20; ++i)  // the later asks of a round are the shorter ones: they fire first
      EXPECT_GT(fired[size_t(round * 20 + i - 1)], fired[size_t(round * 20 + i)]);
  EXPECT_EQ(pool.pendingReturns(), 0u);
}
