// The homing missiles, their launcher and their pool: swarming, staged volleys from the pool,
// steering in, the strike with 88, the cleanup of the leftovers, the pool growing, targets
// that go away, fuel, and a paused game.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "SpellFixture.hpp"
#include "heroes/spells/MissileCleanup.hpp"
#include "heroes/spells/MissileController.hpp"
#include "heroes/spells/MissileControllerCustom.hpp"
#include "heroes/spells/MissileLaunchScript.hpp"
#include "heroes/spells/MissileLauncherNode.hpp"
#include "heroes/spells/ObjectPoolManager.hpp"
#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {

using namespace Kestrelwing;

// The helpers build a missile template, a pool and a launcher with nodes, and the tests follow
// missiles from launch to end and back to the pool. A launch takes missiles from a pool list
// reached through a static call, so a test that builds several launchers must clear the old ones
// away first. When a missile ends, its sprite and smoke detach and stay behind for 3 s, and only
// after that can the pool lend it again. A missile placed by hand without the pool is destroyed at
// its end.
class HomingMissileTest : public SpellFixture {
 protected:
  // A missile template: a trigger box with a body, the explosion sound, a sprite child with the
  // cleanup, and the smoke under it.
  template <class Controller>
  plat::GameObject& missileTemplate(const char* name = "HomingMissile") {
    // The controller is added after the children because it points to them. The template ends up
    // inactive, so it does not fly itself and serves only as the source for copies.
    plat::GameObject& root = h.make(name);
    makeSolid(root, {0.3f, 0.3f});
    auto& boom = root.addComponent<plat::AudioSource>();
    boom.playOnAwake = false;
    boom.setClipPath("sound/explosion");
    plat::GameObject& sprite = h.make("sprite", &root);
    sprite.addComponent<plat::SpriteRenderer>().setSprite("Default/Diamond");
    sprite.addComponent<MissileCleanup>();
    plat::GameObject& smoke = h.make("smoke", &sprite);
    smoke.addComponent<plat::ParticleSystem>().rateOverTime = 30;
    auto& c = root.addComponent<Controller>();
    c.spriteChild = &sprite;
    c.smokeChild = &smoke;
    root.setActive(false);
    return root;
  }

  // A launcher at (−6, 0) with nodes 1 apart down from y 1, each swarming out upward, and the
  // missile pool with `spawn` missiles.
  MissileLaunchScript& launcher(int nodes, int32_t spawn = 3,
                                const std::function<void(MissileLaunchScript&)>& setup = {}) {
    plat::GameObject& tmpl = missileTemplate<MissileControllerCustom>();
    plat::GameObject& poolObj = h.make("MissilePool");
    auto& pool = poolObj.addComponent<ObjectPoolManager>();
    pool.missileTemplate = &tmpl;
    pool.numMissilesToSpawn = spawn;
    plat::GameObject& root = h.make("Launcher");
    root.transform().setPosition({-6, 0, 0});
    auto& l = root.addComponent<MissileLaunchScript>();
    l.useObjectPoolToSpawnMissiles = true;
    l.useLauncherNodes = true;
    for (int i = 0; i < nodes; ++i) {
      plat::GameObject& node = h.make("Node" + std::to_string(i), &root);
      // The node is switched off before its component is added, since enabling it creates the
      // swarm target from the offset and direction. Setting these afterwards would leave the
      // target in the wrong place.
      node.setActive(false);
      node.transform().setLocalPosition({0, 1.0f - float(i), 0});
      auto& n = node.addComponent<MissileLauncherNode>();
      n.nodeMissileSwarmTargetOffsetDistance = 1;
      n.MissileNodeDirectionSetting = MissileNodeDirection::Up;
      node.setActive(true);
      l.launcherNodes.emplace_back(&node);
    }
    // The caller's changes must be made before the next frame, in which the launcher starts and
    // reads its automatic fire settings.
    if (setup) setup(l);
    h.frame();  // the pool fills and the launcher starts before their first frame
    return l;
  }

  // Missiles come back in the order of the pool list. Destroyed and inactive entries are skipped.
  static std::vector<MissileControllerCustom*> flying() {
    std::vector<MissileControllerCustom*> out;
    for (const plat::Ref<plat::GameObject>& m : ObjectPoolManager::missileObjectPool())
      if (m && m->activeSelf()) out.push_back(m->getComponent<MissileControllerCustom>());
    return out;
  }
  plat::AudioRecorder& audio() { return h.world().service<plat::Mixer>().recorder(); }
  HomingMissileTest() { audio(); }  // records from the start
};

TEST_F(HomingMissileTest, AnAutomaticVolleySwarmsOutFromThePoolStrikesWith88AndIsCleanedUp) {
  plat::GameObject& target = enemy({4, 0, 0});
  MissileLaunchScript& l = launcher(3, 3, [](MissileLaunchScript& l) {
    l.autoFireEnabled = true;
    l.autoFireTagToTarget = "enemy";
    l.stagedLaunch = true;
  });

  h.gameSeconds(2.95f);
  EXPECT_TRUE(flying().empty()) << "the first volley comes after the interval";
  std::vector<double> launched;
  std::vector<MissileControllerCustom*> seen;
  // Each missile is noted in the first frame it is seen flying, while it still heads for its swarm
  // target. The time limit ends the loop if fewer than three appear.
  while (seen.size() < 3 && h.time().time < 4) {
    h.frame();
    for (MissileControllerCustom* m : flying())
      if (std::find(seen.begin(), seen.end(), m) == seen.end()) {
        seen.push_back(m);
        launched.push_back(h.time().time);
        // Swarming: first at its node's swarm target above the node, then at the enemy.
        EXPECT_NE(m->target.get(), &target);
        EXPECT_EQ(m->mainTarget.get(), &target);
        EXPECT_NEAR(m->target->transform().position().y, m->transform().position().y + 1, 1e-4);
      }
  }
  ASSERT_EQ(seen.size(), 3u);
  // Without this the launcher would keep firing at its interval, and later volleys would disturb
  // the hit counts and the pool state.
  l.cancelInvoke();  // one volley is enough to follow
  EXPECT_NEAR(launched[1] - launched[0], 0.25, 0.02) << "staged launches";
  EXPECT_NEAR(launched[2] - launched[1], 0.25, 0.02);

  std::vector<double> ended(3, -1);
  // An end time of -1 marks a missile that is still flying. The loop stops when none is left or
  // after 600 frames.
  for (int f = 0; f < 600 && std::count(ended.begin(), ended.end(), -1) > 0; ++f) {
    h.frame();
    for (size_t i = 0; i < 3; ++i)
      if (ended[i] < 0 && !seen[i]->gameObject().activeSelf()) ended[i] = h.time().time;
  }
  EXPECT_EQ(taken(target).codes(), (std::vector<int32_t>{88, 88, 88}));
  EXPECT_GE(audio().count("explosion"), 3);
  // Each missile's leftovers wait 3 s after its own end; till then the pool does not lend it.
  for (size_t i = 0; i < 3; ++i) {
    MissileControllerCustom& m = *seen[i];
    EXPECT_FLOAT_EQ(m.fuelAmount, 4);
    // The missiles end at different times and the clock only runs forward, so a missile whose 2.9
    // s have already passed is not checked here.
    if (h.time().time < ended[i] + 2.9) {
      h.gameSeconds(float(ended[i] + 2.9 - h.time().time));
      EXPECT_NE(m.gameObject().name().find("NOTAVAILABLE"), std::string::npos) << i;
      EXPECT_EQ(m.transform().childCount(), 0) << "its leftovers are still out";
    }
  }
  // The clock stands at least 2.9 s after the last end, so another 0.2 s takes every missile past
  // its 3 s.
  h.gameSeconds(0.2f);
  for (MissileControllerCustom* m : seen) {
    EXPECT_EQ(m->gameObject().name(), "HomingMissile_READY");
    // The one child is the sprite, which carries the smoke below it.
    ASSERT_EQ(m->transform().childCount(), 1) << "the leftovers hang back on the missile";
    EXPECT_FALSE(m->transform().child(0)->gameObject().activeSelf());
    EXPECT_EQ(m->transform().child(0)->localPosition(), (plat::Vec3{}));
  }
}

TEST_F(HomingMissileTest, AVolleyCostsASecondFamilyEnemyTenAMissile) {
  EnemyBase2& e = marine({3, 0, 0});
  MissileLaunchScript& l = launcher(3);
  l.LaunchMissiles({&e.gameObject()}, true, true);
  ASSERT_TRUE(h.until([&] { return probe(e).taken.size() == 3; }, 900));
  EXPECT_EQ(probe(e).codes(), (std::vector<int32_t>{88, 88, 88}));
  // Three hits with code 88 cost 10 each.
  EXPECT_FLOAT_EQ(lost(e), 30);
}

TEST_F(HomingMissileTest, UniformTargetingFiresNodeIAtTargetIOnePerFrame) {
  const struct {
    int nodes, targets;
    std::vector<int> aimed;
  } cases[] = {{5, 2, {0, 1, 0, 1, 0}}, {2, 5, {0, 1}}};
  // With 5 nodes and 2 targets, node i aims at target i mod 2, giving 0, 1, 0, 1, 0. With 2 nodes
  // and 5 targets, only the first two targets are used.
  for (const auto& c : cases) {
    MissileLaunchScript& l = launcher(c.nodes, 5);
    MissileLaunchScript::Targets targets;
    for (int t = 0; t < c.targets; ++t) targets.emplace_back(&enemy({4, float(t) * 2 - 4, 0}));
    l.LaunchMissiles(targets, false, true);
    std::vector<int> aimed;
    for (int f = 0; f < c.nodes; ++f) {
      // The check comes before the frame step because the first missile is already out when
      // LaunchMissiles returns.
      const std::vector<MissileControllerCustom*> out = flying();
      ASSERT_EQ(int(out.size()), f + 1) << "one per frame without staging";
      const plat::GameObject* main = out.back()->mainTarget.get();
      // The index of the missile's main target in the list. A target not in the list would give
      // the list's size and fail the comparison.
      aimed.push_back(int(std::find_if(targets.begin(), targets.end(),
                                       [main](auto& t) { return t.get() == main; }) -
                          targets.begin()));
      h.frame();
    }
    EXPECT_EQ(aimed, c.aimed) << c.nodes << " nodes, " << c.targets << " targets";
    // The next case builds a launcher and a pool under the same names. The missiles are ended and
    // their 3 s cleanup waited out before the old objects go, so nothing carries over.
    for (MissileControllerCustom* m : flying()) m->GracefullyDestroyMissile({0, 0});
    h.gameSeconds(3.1f);
    for (plat::GameObject* o : plat::findAllWithTag("enemy")) plat::destroy(*o);
    for (plat::GameObject* o : named("Launcher")) plat::destroy(*o);
    for (plat::GameObject* o : named("MissilePool")) plat::destroy(*o);
    h.frame();
  }
}

TEST_F(HomingMissileTest, AMissileLaunchedWithoutSwarmingStaysOnItsTarget) {
  MissileLaunchScript& l = launcher(1);
  plat::GameObject& target = enemy({2, 0, 0});
  l.LaunchMissiles({&target}, true, false);
  std::vector<MissileControllerCustom*> out = flying();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->target.get(), &target);
  // Without swarming the missile gets no main target. If it were marked as tracking an initial
  // target, it would later switch to nothing.
  EXPECT_FALSE(out[0]->isTrackingInitialTarget) << "no switch to a main target it never got";
  ASSERT_TRUE(h.until([&] { return !taken(target).taken.empty(); }, 600));
  EXPECT_EQ(taken(target).codes(), std::vector<int32_t>{88});
}

TEST_F(HomingMissileTest, AnEmptyPoolGrowsByOneMissilePerRequestAndKeepsThem) {
  MissileLaunchScript& l = launcher(3, 1);
  plat::GameObject& target = enemy({8, 0, 0});
  l.LaunchMissiles({&target}, true, true);
  h.frames(3);
  const char* line =
      "<color=orange>Ran out of reusable missile objects! Now instantiating a new one</color>";
  // One missile was spawned for three nodes, so two requests found the pool empty.
  EXPECT_EQ(h.log().count(line), 2);
  const auto& all = ObjectPoolManager::missileObjectPool();
  ASSERT_EQ(all.size(), 3u);
  // The names still end in READY while the missiles fly. The name changes only for the time of the
  // cleanup.
  EXPECT_EQ(all[0]->name(), "HomingMissile_READY");
  EXPECT_EQ(all[1]->name(), "HomingMissile_INSTANTIATED_READY");
  EXPECT_EQ(all[2]->transform().parent(), &named("MissilePool")[0]->transform());
}

TEST_F(HomingMissileTest, AReusedMissileStartsAtRestWithFullFuelAndSmokeAt150) {
  MissileLaunchScript& l = launcher(1, 1);
  plat::GameObject& target = enemy({8, 0, 0});
  l.LaunchMissiles({&target}, true, false);
  MissileControllerCustom& m = *flying().at(0);
  // Fuel use is switched on after the launch so that the tank is partly empty when the missile
  // ends, which makes the refill visible.
  m.usesFuel = true;
  h.gameSeconds(0.5f);
  EXPECT_LT(m.fuelAmount, 4);
  m.GracefullyDestroyMissile(m.transform().position().xy());
  EXPECT_FLOAT_EQ(m.fuelAmount, 4);
  // The pool holds a single missile, so the second launch can reuse it only after its 3 s cleanup.
  h.gameSeconds(3.05f);
  l.LaunchMissiles({&target}, true, false);
  ASSERT_EQ(flying().size(), 1u);
  EXPECT_EQ(flying()[0], &m) << "the same missile, free again";
  EXPECT_EQ(m.currentVelocity, (plat::Vec2{}));
  // The sprite is the missile's child and the smoke is the sprite's child. The template's rate was
  // 30, so 150 must have been set for the flight.
  plat::GameObject& smoke = m.transform().child(0)->child(0)->gameObject();
  EXPECT_FLOAT_EQ(smoke.getComponent<plat::ParticleSystem>()->emissionRate(), 150);
  EXPECT_TRUE(m.transform().child(0)->gameObject().getComponent<plat::SpriteRenderer>()->enabled());
}

TEST_F(HomingMissileTest, AVolleyMissileThatLosesItsTargetFliesOnAndIsCleanedUp) {
  MissileLaunchScript& l = launcher(1);
  plat::GameObject& target = enemy({8, 0, 0});
  l.LaunchMissiles({&target}, true, false);
  MissileControllerCustom& m = *flying().at(0);
  h.gameSeconds(0.5f);
  plat::destroy(target);
  h.frame();
  const plat::Vec3 before = m.transform().position();
  h.gameSeconds(1);
  EXPECT_TRUE(m.gameObject().activeSelf()) << "no end in mid-air";
  EXPECT_GT(m.transform().position().x, before.x + 1) << "it flies on";
  // This brings the time since the target was lost to about 4.1 s, longer than a full tank of 4
  // lasts.
  h.gameSeconds(3.1f);
  EXPECT_FALSE(m.gameObject().activeSelf()) << "its fuel ran out";
  h.gameSeconds(3.1f);
  EXPECT_EQ(m.gameObject().name(), "HomingMissile_READY");
}

TEST_F(HomingMissileTest, NothingMovesOrLaunchesWhilePaused) {
  MissileLaunchScript& l = launcher(2, 3, [](MissileLaunchScript& s) {
    s.autoFireEnabled = true;
    s.autoFireTagToTarget = "enemy";
  });
  plat::GameObject& target = enemy({8, 0, 0});
  l.LaunchMissiles({&target}, true, false);
  h.gameSeconds(0.5f);
  std::vector<MissileControllerCustom*> out = flying();
  ASSERT_EQ(out.size(), 2u);
  const plat::Vec3 at = out[0]->transform().position();
  // Both the missiles in flight and the launcher's automatic fire depend on game time, so 400
  // frames at scale 0 must change neither.
  h.time().timeScale = 0;
  h.frames(400);
  EXPECT_EQ(out[0]->transform().position(), at);
  EXPECT_EQ(flying().size(), 2u) << "no automatic volley either";
  h.time().timeScale = 1;
  h.frame();
  EXPECT_NE(out[0]->transform().position(), at);
}

TEST_F(HomingMissileTest, ReEnablingANodeLeavesItsOldSwarmTargetAndMakesANewOne) {
  launcher(1);
  plat::GameObject& node = named("Launcher")[0]->transform().find("Node0")->gameObject();
  auto& n = *node.getComponent<MissileLauncherNode>();
  const plat::GameObject* old = n.nodeMissileSwarmTarget.get();
  node.setActive(false);
  node.setActive(true);
  EXPECT_NE(n.nodeMissileSwarmTarget.get(), old);
  EXPECT_EQ(n.nodeMissileSwarmTarget->name(), "Node0_NodeMissileSwarmTarget");
  // The launcher is at (-6, 0), the node 1 above it and the swarm target 1 above the node, which
  // gives (-6, 2).
  EXPECT_EQ(n.nodeMissileSwarmTarget->transform().position(), (plat::Vec3{-6, 2, 0}));
  // The old target is not removed, so every time a node is enabled again it gains another child.
  int targets = 0;
  for (plat::Transform* c : node.transform().children())
    targets += c->gameObject().name() == "Node0_NodeMissileSwarmTarget";
  EXPECT_EQ(targets, 2) << "the first enabling's and this one's";
}

// Missiles placed by hand, as a scene sets them up.
class PlacedMissileTest : public HomingMissileTest {
 protected:
  // The copy comes from an inactive template, so speed, pooling and target are all set before the
  // missile becomes active. Each call also leaves its own inactive template in the world.
  template <class Controller>
  Controller& place(plat::Vec3 at, plat::GameObject* target, bool pooled = false) {
    plat::GameObject& m = plat::world().instantiate(missileTemplate<Controller>("Placed"), at);
    auto& c = *m.getComponent<Controller>();
    c.maxSpeed = 0.35f;
    c.usingObjectPool = pooled;
    c.target = target;
    m.setActive(true);
    return c;
  }
};

TEST_F(PlacedMissileTest, AMissileWhoseTargetGoesEndsWhereItIsWithItsSoundTwice) {
  plat::GameObject& target = enemy({8, 0, 0});
  MissileController& m = place<MissileController>({0, 0, 0}, &target);
  h.gameSeconds(0.3f);
  const plat::Vec3 where = m.transform().position();
  const plat::Ref<plat::GameObject> ref(&m.gameObject());
  // The sprite outlives the missile as its leftovers, so it is fetched while the missile still
  // exists.
  plat::GameObject& sprite = m.transform().child(0)->gameObject();
  // Clearing the recorder makes the count cover only the sounds of the missile's end.
  audio().clear();
  plat::destroy(target);
  h.frames(2);
  EXPECT_EQ(audio().count("explosion"), 2);
  ASSERT_NE(audio().last("explosion"), nullptr);
  EXPECT_NEAR(audio().last("explosion")->position.x, where.x, 0.4f);
  EXPECT_FALSE(ref) << "not pooled: destroyed";
  EXPECT_FALSE(sprite.getComponent<plat::SpriteRenderer>()->enabled()) << "leftovers stay";
  const plat::Ref<plat::GameObject> leftovers(&sprite);
  h.gameSeconds(3.05f);
  EXPECT_FALSE(leftovers) << "and go 3 s later";
}

TEST_F(PlacedMissileTest, ATargetOnlyMissileEndsOnItsTargetAndStrikesOnlyWhenToldTo) {
  struct Case {
    bool destroyTarget, pooled;
    std::vector<int32_t> codes;
    bool targetDestroyed;
  };
  // Without destroyTargetOnCollision the target is left alone. With it, a pooled missile strikes
  // with code 1001, while one that is not pooled destroys the target outright.
  const Case cases[] = {{false, false, {}, false}, {true, true, {1001}, false}, {true, false, {}, true}};
  float y = -4;
  for (const Case& c : cases) {
    plat::GameObject& target = enemy({3, y, 0});
    plat::GameObject& between = enemy({1.5f, y, 0});
    // MissileControllercustom, with a small c, is a different class from the
    // MissileControllerCustom used for volleys. This one passes through other enemies, while the
    // volley missile strikes the first it meets.
    MissileController& m = place<MissileControllercustom>({0, y + 0.3f, 0}, &target, c.pooled);
    m.destroyTargetOnCollision = c.destroyTarget;
    const plat::Ref<plat::GameObject> t(&target);
    const plat::Ref<MissileController> mr(&m);
    // A missile that is not pooled may already be destroyed when the condition is checked, so a
    // dead Ref counts as ended too.
    ASSERT_TRUE(h.until([&] { return !mr || mr->ended(); }, 900));
    EXPECT_TRUE(taken(between).taken.empty()) << "it passed through";
    EXPECT_EQ(!t, c.targetDestroyed);
    if (t) {
      EXPECT_EQ(taken(target).codes(), c.codes);
    }
    // Each case gets its own row 3 units higher, clear of enemies left from the case before.
    y += 3;
  }
}

TEST_F(PlacedMissileTest, TheVolleyMissileStrikesTheFirstEnemyItMeets) {
  plat::GameObject& target = enemy({4, 0, 0});
  // This enemy stands in the path to the target, so the volley missile meets it first.
  plat::GameObject& between = enemy({2, -0.2f, 0});
  const plat::Ref<MissileControllerCustom> m(
      &place<MissileControllerCustom>({0, 0.3f, 0}, &target));
  ASSERT_TRUE(h.until([&] { return !m || m->ended(); }, 900));
  EXPECT_EQ(taken(between).codes(), std::vector<int32_t>{88});
  EXPECT_TRUE(taken(target).taken.empty());
}

TEST_F(PlacedMissileTest, FuelEndsTheFlightOnceFourSecondsOfFlightHavePassed) {
  plat::GameObject& target = enemy({100, 0, 0});  // too far to reach on one tank
  const plat::Ref<MissileController> m(&place<MissileController>({0, 0, 0}, &target));
  m->usesFuel = true;
  h.gameSeconds(3.95f);
  EXPECT_FALSE(!m || m->ended());
  // The checks at 3.95 s and 4.05 s bracket the 4 s that a full tank lasts.
  h.gameSeconds(0.1f);
  EXPECT_TRUE(!m || m->ended());
}

TEST_F(PlacedMissileTest, AnEmptyMainTargetEndsAMissileAfterItsInitialTarget) {
  plat::GameObject& first = enemy({8, 8, 0});
  const plat::Ref<MissileController> m(&place<MissileController>({0, 0, 0}, &first));
  // No main target is set, so when the 0.5 s are over the missile has nothing to switch to. The
  // checks at 0.45 s and 0.55 s bracket that moment.
  m->initialTargetChangeTimer = 0.5f;
  m->isTrackingInitialTarget = true;
  m->targetChangeTimer = 0.5f;
  h.gameSeconds(0.45f);
  EXPECT_FALSE(!m || m->ended());
  h.gameSeconds(0.1f);
  EXPECT_TRUE(!m || m->ended()) << "it stands one frame, then ends in the air";
}

}  // namespace
