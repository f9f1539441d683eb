// The test drivers of the demo scenes: the keyboard-driven character, the attack reactions, the
// test missile launcher and the touch push.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/drivers/AnimationEvent.hpp"
#include "devtools/drivers/Explosion.hpp"
#include "devtools/drivers/HomingFire.hpp"
#include "devtools/drivers/UnitControl.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"

namespace {

using plat::Key;

// Drives the demo components with simulated keys, touches and game time, then reads what they did
// to an animator, a transform, a body or the world. Animator tests attach triggerAnimator() before
// the component that uses it, run a frame so that the component can pick it up, and call
// takeTriggers() after each action to see what was set since the last look. Physics tests switch
// gravity off so that velocity comes from the push alone. The last test repeats the main actions
// in a loaded scene with a real controller.
const char* const kTriggers[] = {"walk",    "run",     "idle_1",  "idle_2", "evade",
                                 "skill_1", "skill_2", "skill_3", "skill_4", "jump",
                                 "hit_1",   "hit_2",   "death"};

// An animator whose triggers stay set until read: no state ever consumes them.
plat::Animator& triggerAnimator(plat::GameObject& obj) {
  std::string json = R"({"entry": "Idle", "states": [{"name": "Idle", "length": 1}], "parameters": [)";
  // The comma is left out only while the text still ends in the opening bracket, that is before
  // the first entry, so the array stays valid JSON.
  for (const char* t : kTriggers) json += std::string(json.back() == '[' ? "" : ",") +
                                          R"({"name": ")" + t + R"(", "type": "trigger"})";
  json += "]}";
  std::string error;
  // A failed read gives an empty controller and puts its reason in error, which the check below
  // prints.
  auto controller = plat::AnimatorController::read(plat::Json::parse(json), "test", error);
  EXPECT_TRUE(controller) << error;
  auto& anim = obj.addComponent<plat::Animator>();
  anim.setController(controller);
  return anim;
}

// The triggers now set, cleared for the next look.
std::vector<std::string> takeTriggers(plat::Animator& anim) {
  // The result follows the order of kTriggers, not the order in which triggers were set, so
  // expected sets must be written in that order. A trigger set many times since the last look
  // still appears once.
  std::vector<std::string> set;
  for (const char* t : kTriggers)
    if (anim.getBool(t)) {
      set.emplace_back(t);
      anim.resetTrigger(t);
    }
  return set;
}

using Set = std::vector<std::string>;

struct Drivers : ::testing::Test {
  plat::testing::Harness h;
};

TEST_F(Drivers, AHeldDirectionWalksThenRunsAfterTwoSecondsAndReleasingIdles) {
  plat::GameObject& unit = h.make("Unit");
  plat::Animator& anim = triggerAnimator(unit);
  auto& control = unit.addComponent<UnitControl>();
  h.frame();
  // The test assigns no animator: the control has found the one on its own object by the end of
  // the first frame.
  ASSERT_EQ(control.animator.get(), &anim);

  h.keyDown(Key::Right);
  h.frame();
  EXPECT_EQ(takeTriggers(anim), Set{"walk"});
  const float x1 = unit.transform().position().x;
  EXPECT_GT(x1, 0);
  EXPECT_LT(x1, 0.1f);  // smoothed toward a target 0.1 ahead
  EXPECT_GT(control.walkStartTime, 0);
  // With the first frame included, the key has been held for a little over 1.9 s, just short of
  // the change to running.
  h.gameSeconds(1.9f);
  EXPECT_EQ(takeTriggers(anim), Set{"walk"});  // set again every frame
  h.gameSeconds(0.2f);
  // The 0.2 s just passed crosses the two-second mark and so mixes walking and running frames. Its
  // triggers are thrown away, and the next frame alone shows the run.
  takeTriggers(anim);
  h.frame();
  EXPECT_EQ(takeTriggers(anim), Set{"run"});
  EXPECT_GT(unit.transform().localScale().x, 0);

  h.keyUp(Key::Right);
  h.frame();
  EXPECT_EQ(takeTriggers(anim), Set{"idle_1"});
  // Back to zero on release, so the next hold measures its two seconds from its own start.
  EXPECT_EQ(control.walkStartTime, 0);
  const float stopped = unit.transform().position().x;
  h.frame();
  // Exact equality: the smoothing leaves no coasting once the key is up.
  EXPECT_EQ(unit.transform().position().x, stopped);

  // A new walk, to the left this time: it faces left and walks before it runs.
  unit.transform().setLocalScale({2, 1, 1});
  h.keyDown(Key::A);
  h.frame();
  EXPECT_EQ(takeTriggers(anim), Set{"walk"});
  EXPECT_LT(unit.transform().position().x, stopped);
  // Facing is the sign of the x scale. The 2 set above becomes -2, so turning keeps the size.
  EXPECT_EQ(unit.transform().localScale().x, -2);
  h.keyUp(Key::A);
  h.frame();
  EXPECT_EQ(takeTriggers(anim), Set{"idle_1"});
}

TEST_F(Drivers, KeysSetTheirTriggersAndSpaceEvadesWithAFasterStep) {
  plat::GameObject& unit = h.make("Unit");
  plat::Animator& anim = triggerAnimator(unit);
  auto& control = unit.addComponent<UnitControl>();
  h.frame();
  const struct {
    Key key;
    const char* trigger;
  } keys[] = {{Key::H, "skill_1"}, {Key::J, "skill_2"}, {Key::K, "skill_3"},
              {Key::L, "skill_4"}, {Key::W, "jump"},    {Key::Y, "idle_2"}};
  for (const auto& k : keys) {
    h.pressKey(k.key);
    EXPECT_EQ(takeTriggers(anim), Set{k.trigger}) << k.trigger;
  }
  h.keyDown(Key::H);  // two keys down in one frame: both are handled
  h.keyDown(Key::J);
  h.frame();
  // The inner parentheses keep the preprocessor from splitting the braced list at its comma into
  // extra macro arguments.
  EXPECT_EQ(takeTriggers(anim), (Set{"skill_1", "skill_2"}));
  h.keyUp(Key::H);
  h.keyUp(Key::J);
  h.frame();

  h.pressKey(Key::Space);
  EXPECT_EQ(takeTriggers(anim), Set{"evade"});
  // The evading state does not begin with the key press. It is on 0.25 s later and off again after
  // roughly another 0.3 s, so the fast step has to be measured between those two points.
  EXPECT_FALSE(control.isEvade);
  h.gameSeconds(0.25f);
  EXPECT_TRUE(control.isEvade);
  // While evading, one frame's step aims 0.2 ahead with a shorter smoothing: a longer move.
  const auto stepOf = [&] {
    // Returns the distance covered by one frame with the key held and one after its release.
    // Letting go inside the helper makes each call a fresh walk, so the two measurements are
    // comparable.
    const float from = unit.transform().position().x;
    h.keyDown(Key::D);
    h.frame();
    h.keyUp(Key::D);
    h.frame();
    return unit.transform().position().x - from;
  };
  const float fast = stepOf();
  h.gameSeconds(0.3f);
  EXPECT_FALSE(control.isEvade);
  const float normal = stepOf();
  // Aiming twice as far would by itself account for about a doubled step; more than that shows the
  // shorter smoothing at work too. The next check says the step still does not overshoot its
  // target.
  EXPECT_GT(fast, normal * 2);
  EXPECT_LT(fast, 0.2f);
}

TEST_F(Drivers, TheFirstThreeAttacksMakeTheEnemyReactAndLaterOnesOnlyCount) {
  plat::GameObject& enemy = h.make("Enemy");
  plat::Animator& anim = triggerAnimator(enemy);
  auto& events = h.make("Attacker").addComponent<AnimationEvent>();
  events.enemy = &enemy;
  // One entry for each attack in turn. The third sets two triggers at once, and the empty entries
  // are attacks that still raise atkTimes.
  const Set reactions[] = {{"hit_1"}, {"hit_2"}, {"hit_2", "death"}, {}, {}};
  for (const Set& expected : reactions) {
    events.AttackStart();
    EXPECT_EQ(takeTriggers(anim), expected);
  }
  EXPECT_EQ(events.atkTimes, 5);
  EXPECT_EQ(h.log().count("Attack Start"), 5);
  events.AttackStartEffectObject();
  EXPECT_TRUE(h.log().contains("Fire Effect Object"));
  // The effect event writes its log line but leaves the enemy's animator untouched.
  EXPECT_TRUE(takeTriggers(anim).empty());

  auto& alone = h.make("Alone").addComponent<AnimationEvent>();  // no enemy: counts only
  alone.AttackStart();
  EXPECT_EQ(alone.atkTimes, 1);
}

TEST_F(Drivers, HoldingALaunchesAMissileAtOnceAndOneEveryDelayOnlyWhileMonster1Exists) {
  plat::GameObject& missile = h.make("Missile");
  // The renderer is there to be counted: every copy of the missile carries one.
  missile.addComponent<plat::SpriteRenderer>();
  missile.setActive(false);
  plat::GameObject& muzzle = h.make("Muzzle");
  muzzle.transform().setPosition({1, 2, 0});
  muzzle.transform().setEulerAngles({0, 0, 30});
  auto& fire = h.make("Launcher").addComponent<HomingFire>();
  fire.test_homing = &missile;
  fire.MissileLocation = &muzzle;
  fire.FireDelay = 0.5f;
  const auto launched = [&] {
    // The search includes inactive objects, so the switched-off template is found as well and is
    // subtracted: three renderers mean two missiles launched.
    return int(h.world().findObjectsOfType<plat::SpriteRenderer>(true).size()) - 1;
  };
  h.frame();
  EXPECT_TRUE(fire.FireState);

  h.keyDown(Key::A);
  h.gameSeconds(1.0f);
  EXPECT_EQ(launched(), 0) << "no monster1";
  // A second is twice the delay, yet the launcher is still ready: without a target, holding the
  // key does not use up the shot.
  EXPECT_TRUE(fire.FireState);

  // The key is still down from before, so the missile leaves on the next frame without a new
  // press.
  plat::GameObject& target = h.make("monster1");
  h.frame();
  EXPECT_EQ(launched(), 1);
  EXPECT_FALSE(fire.FireState);
  EXPECT_EQ(fire.targetObject.get(), &target);
  for (plat::SpriteRenderer* s : h.world().findObjectsOfType<plat::SpriteRenderer>(true))
    if (&s->gameObject() != &missile) {
      EXPECT_EQ(s->transform().position(), plat::Vec3(1, 2, 0));
      EXPECT_NEAR(s->transform().eulerAngles().z, 30, 1e-3f);
    }
  // 0.45 s is short of the 0.5 s delay and the further 0.1 s passes it, which places the second
  // launch between the two checks.
  h.gameSeconds(0.45f);
  EXPECT_EQ(launched(), 1);
  h.gameSeconds(0.1f);
  EXPECT_EQ(launched(), 2);
  h.keyUp(Key::A);
  h.gameSeconds(1.0f);
  EXPECT_EQ(launched(), 2);
}

TEST_F(Drivers, ThePushFadesWithDistanceAndVanishesAtTheRadiusOrAtTheBodyItself) {
  plat::GameObject& ball = h.make("Ball");
  auto& body = ball.addComponent<plat::Rigidbody2D>();
  body.gravityScale = 0;
  // The push is the power times (1 - distance / radius), directed from the source to the body. In
  // the first case the distance is 1 of 2, so 100 * 0.5 * 0.02 gives a speed of 1 to the left. In
  // the second it is 0.5 of 2, so 100 * 0.75 * 0.02 gives 1.5 upwards.
  const struct {
    plat::Vec3 from;
    float radius;
    plat::Vec2 velocity;  // after one fixed step of 0.02 s, mass 1
  } cases[] = {
      {{1, 0, 0}, 2, {-100 * 0.5f * 0.02f, 0}},
      {{0, -0.5f, 0}, 2, {0, 100 * 0.75f * 0.02f}},
      {{0, 0, 1}, 4, {0, 0}},  // the depth counts in the distance, not in the push
      {{2, 0, 0}, 2, {0, 0}},  // at the radius
      {{5, 0, 0}, 2, {0, 0}},  // beyond it
      {{0, 0, 0}, 2, {0, 0}},  // no direction
  };
  for (const auto& c : cases) {
    // The previous case left the ball moving, so place and speed are both reset; otherwise its
    // velocity would add to this one.
    ball.transform().setPosition({0, 0, 0});
    body.velocity = {};
    Explosion::AddExplosionForce(body, 100, c.from, c.radius);
    // A force changes the velocity only in a fixed step, and a frame may pass without one. Waiting
    // for fixedTime to advance makes sure the push has been applied.
    const double fixed = h.time().fixedTime;
    h.until([&] { return h.time().fixedTime > fixed; });
    EXPECT_NEAR(body.velocity.x, c.velocity.x, 1e-4f) << c.from.x << "," << c.from.y;
    EXPECT_NEAR(body.velocity.y, c.velocity.y, 1e-4f) << c.from.x << "," << c.from.y;
  }
}

TEST_F(Drivers, ATouchPushesTheBodyAwayFromWhereItLandsOnce) {
  plat::GameObject& cam = h.make("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setLocalPosition({0, 0, -10});
  auto& camera = cam.addComponent<plat::Camera>();
  plat::GameObject& ball = h.make("Ball");
  auto& body = ball.addComponent<plat::Rigidbody2D>();
  body.gravityScale = 0;
  auto& push = ball.addComponent<Explosion>();
  push.Power = 1;
  // Far larger than the distance to the touch, so the push hardly fades and the direction is what
  // is tested.
  push.Radius = 100;
  h.time().fixedDeltaTime = 0.01f;  // a fixed step in every frame, so the touch's first frame has one
  h.frame();
  // A touch left of the ball: pushed to the right.
  const plat::Vec3 left = camera.worldToScreenPoint({-1, 0, 0});
  h.touchBegin({left.x, left.y});
  h.frame();
  h.frame();
  EXPECT_GT(body.velocity.x, 0);
  // The touch lands at the ball's own height, so the push has no vertical part.
  EXPECT_NEAR(body.velocity.y, 0, 1e-4f);
  const float after = body.velocity.x;
  h.frames(10);  // the finger stays down: no new touch, no new push
  EXPECT_NEAR(body.velocity.x, after, 1e-4f);
  h.touchEnd({left.x, left.y});
  h.frame();
}

}  // namespace

namespace {

// The demo scene of the desktop program: every driver wired to what it drives.
TEST(DriversDemo, TheSceneLoadsWithItsDriversWiredAndAHeldKeyWalksTheUnit) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("DriversDemo")) << h.log().lines().back().text;
  h.frame();
  plat::GameObject* unit = h.world().find("Unit");
  ASSERT_NE(unit, nullptr);
  auto* control = unit->getComponent<UnitControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_NE(control->animator.get(), nullptr);
  EXPECT_EQ(unit->getComponent<AnimationEvent>()->enemy.get(), h.world().find("Target"));
  auto* fire = h.world().find("Launcher")->getComponent<HomingFire>();
  EXPECT_NE(fire->test_homing.get(), nullptr);
  EXPECT_NE(fire->MissileLocation.get(), nullptr);
  EXPECT_NE(h.world().find("Ball")->getComponent<Explosion>(), nullptr);
  EXPECT_NE(h.world().find("TestObject"), nullptr);

  const float x = unit->transform().position().x;
  h.keyDown(plat::Key::Right);
  h.gameSeconds(0.5f);
  EXPECT_GT(unit->transform().position().x, x);
  // This scene's controller consumes the trigger and changes state, so the state can be checked
  // here, unlike with triggerAnimator().
  EXPECT_EQ(unit->getComponent<plat::Animator>()->currentState(), "Walk");
  h.keyUp(plat::Key::Right);
  h.pressKey(plat::Key::H);  // a skill whose clip strikes the target
  h.gameSeconds(1.0f);
  // The test does not call AttackStart itself: the count comes from the skill's clip, reached
  // through the key, the trigger and the animation.
  EXPECT_EQ(unit->getComponent<AnimationEvent>()->atkTimes, 1);
  EXPECT_TRUE(h.log().contains("Attack Start"));
}

}  // namespace
