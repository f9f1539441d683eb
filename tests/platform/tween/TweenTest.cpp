/*
 * Checks single tweens from creation to end: values part-way and at the end, callbacks, loops,
 * delays, pausing, killing, and what happens when a target is destroyed. Each test builds a
 * harness, makes tweens on its objects and steps frames, mostly of 1/8 s, so that a linear tween's
 * value can be worked out by hand. A tween is tied to the transform or component it changes, and
 * that target decides which calls reach it and when it dies. Handles may outlive their tweens, so
 * several tests use them after the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../TweenFakes.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using namespace plat;
using tweentest::FakeGroup;
using tweentest::FakeImage;
using tweentest::FakeSprite;

using tweentest::eighths;

namespace {

TEST(Tweens, MoveReachesItsEndAndCompletesOnce) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("bullet").transform();
  t.setPosition({1, 2, 0});
  int done = 0;
  Tween tw = tween::move(t, {5, -2, 0}, 1.0f).setEase(Ease::Linear).onComplete([&] { ++done; });
  // Half of 1 s: x is 1 + 4 / 2 = 3 and y is 2 - 4 / 2 = 0.
  h.frames(4);
  EXPECT_NEAR(t.position().x, 3, 1e-5f);
  EXPECT_NEAR(t.position().y, 0, 1e-5f);
  EXPECT_TRUE(tw.isActive());
  h.frames(4);
  // Exact equality, since the last frame must land on the end value itself and not near it.
  EXPECT_EQ(t.position(), Vec3(5, -2, 0));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw.isActive());
  h.frames(4);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tween::activeCount(), 0);
}

TEST(Tweens, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("enemy").transform();
  tween::moveX(t, 4, 1.0f).setEase(Ease::Linear);
  tween::scaleY(t, 3, 0.5f).setEase(Ease::Linear);
  h.frames(2);
  // A tween that wrote the whole position would carry y back to 0; this one may write x alone, so
  // 7 has to survive to the end.
  t.setPosition({t.position().x, 7, 0});  // someone else moves y meanwhile
  h.frames(6);
  EXPECT_EQ(t.position(), Vec3(4, 7, 0));
  EXPECT_EQ(t.localScale(), Vec3(1, 3, 1));
}

TEST(Tweens, KillStopsWhereItIsWithoutCompletion) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("knockback").transform();
  int done = 0, killed = 0;
  Tween tw = tween::moveX(t, 8, 1.0f).setEase(Ease::Linear).onComplete([&] { ++done; }).onKill([&] {
    ++killed;
  });
  h.frames(2);
  // A quarter of the way, so x stays at 8 * 0.25 = 2. The kill callback runs although the
  // completion does not.
  tw.kill();
  h.frames(10);
  EXPECT_FLOAT_EQ(t.position().x, 2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(killed, 1);
  EXPECT_FALSE(tw.isActive());

  // kill(true) jumps to the end and runs the completion first.
  Tween tw2 = tween::moveX(t, -1, 1.0f).onComplete([&] { ++done; });
  h.frame();
  tw2.kill(true);
  EXPECT_FLOAT_EQ(t.position().x, -1);
  EXPECT_EQ(done, 1);

  // complete(false) lands on the end without the completion.
  Tween tw3 = tween::moveX(t, 3, 1.0f).onComplete([&] { ++done; });
  // No frame has passed since this tween was made, so ending it must work before it has moved
  // anything.
  tw3.complete(false);
  EXPECT_FLOAT_EQ(t.position().x, 3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw3.isActive());
}

TEST(Tweens, RealTimeRunsAtTimeScaleZeroGameTimeDoesNot) {
  plat::testing::Harness h(eighths());
  Transform& popup = h.make("popup").transform();
  Transform& enemy = h.make("enemy").transform();
  h.time().timeScale = 0;
  Tween real = tween::scale(popup, 2.0f, 0.5f).setUpdate(true);
  // Without setUpdate a tween runs on game time: at scale 0 it stays active and leaves its target
  // alone.
  Tween game = tween::moveX(enemy, 5, 0.5f);
  h.frames(8);
  EXPECT_EQ(popup.localScale(), Vec3(2, 2, 2));
  EXPECT_FALSE(real.isActive());
  EXPECT_EQ(enemy.position().x, 0);
  EXPECT_TRUE(game.isActive());
  // Each 1/8 s frame is now worth 0.25 s of game time.
  h.time().timeScale = 2;
  h.frames(2);  // 0.5 game seconds
  EXPECT_FLOAT_EQ(enemy.position().x, 5);
}

TEST(Tweens, DiesWithItsTargetButSurvivesDeactivation) {
  plat::testing::Harness h(eighths());
  GameObject& a = h.make("missile");
  GameObject& b = h.make("pooled");
  int doneA = 0, doneB = 0;
  Tween ta = tween::moveX(a.transform(), 9, 1.0f).onComplete([&] { ++doneA; });
  tween::moveX(b.transform(), 9, 1.0f).onComplete([&] { ++doneB; });
  h.frames(2);
  // Destroying the target ends its tween without a completion, while an inactive object's tween
  // runs on to its end and completes.
  h.world().destroy(a);
  b.setActive(false);
  h.frames(10);
  EXPECT_FALSE(ta.isActive());
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_FLOAT_EQ(b.transform().position().x, 9);
  ta.kill();  // a stale handle does nothing
  ta.complete();
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(tween::activeCount(), 0);
}

TEST(Tweens, DiesWithItsTargetComponent) {
  plat::testing::Harness h(eighths());
  GameObject& o = h.make("enemy");
  auto& sprite = o.addComponent<FakeSprite>();
  int done = 0;
  // The fade belongs to the sprite and the move to the transform. Destroying the sprite alone must
  // end the fade and leave the move running, even though both sit on one object.
  tween::fade(sprite, 0, 1.0f).onComplete([&] { ++done; });
  Tween move = tween::moveX(o.transform(), 1, 1.0f);
  h.frame();
  h.world().destroy(sprite);
  h.frames(10);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(o.transform().position().x, 1);
  EXPECT_FALSE(move.isActive());
  EXPECT_EQ(tween::activeCount(), 0);
}

TEST(Tweens, StaleHandleNeverReachesTheTweenThatReusedItsRecord) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  Tween old = tween::moveX(t, 1, 0.125f);
  h.frames(2);  // completes, and its record is freed
  // The slot is free for reuse only once the first tween has ended, so the rest of the test
  // depends on this.
  ASSERT_FALSE(old.isActive());
  Tween fresh = tween::moveX(t, 5, 1.0f);
  // Both handles now name the same slot, so the slot alone cannot tell them apart. Calls through
  // the old handle must not kill or pause the new tween.
  EXPECT_EQ(fresh.slot(), old.slot());
  old.kill();
  old.pause();
  EXPECT_TRUE(fresh.isActive());
  EXPECT_TRUE(fresh.isPlaying());
}

// One loop type played for a given time, with the state expected at that moment.
struct LoopCase {
  LoopType type;
  int loops;
  float at;        // seconds played
  float expected;  // x of a 0 -> 4 linear tween of 1 s per loop
  // Loop ends reached by then, the final one included.
  int stepsDone;
  // False once the last loop is over; the completion must then have run once.
  bool alive;
};

class TweenLoops : public ::testing::TestWithParam<LoopCase> {};

TEST_P(TweenLoops, FollowTheLoopType) {
  const LoopCase& c = GetParam();
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  int steps = 0, done = 0;
  Tween tw = tween::moveX(t, 4, 1.0f)
                 .setEase(Ease::Linear)
                 .setLoops(c.loops, c.type)
                 .onStepComplete([&] { ++steps; })
                 .onComplete([&] { ++done; });
  // The cast drops any part of a frame, so `at` has to be a multiple of 1/8: 1.25 s gives 10
  // frames.
  h.frames(int(c.at * 8));
  EXPECT_NEAR(t.position().x, c.expected, 1e-4f);
  EXPECT_EQ(steps, c.stepsDone);
  EXPECT_EQ(tw.isActive(), c.alive);
  EXPECT_EQ(done, c.alive ? 0 : 1);
}

// Yoyo at 1.5 s is half-way back from 4, so 2; with three loops it ends on a forward one, at 4.
// Restart at 1.25 s is a quarter into its second loop, so 1. Incremental runs its second loop from
// 4 to 8, so 6 at 1.5 s. A count of -1 is endless: at 10.5 s ten loops are done and the eleventh
// goes forward, so 2.
INSTANTIATE_TEST_SUITE_P(Types, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Yoyo, 2, 1.5f, 2, 1, true},
                                           LoopCase{LoopType::Yoyo, 2, 2.0f, 0, 2, false},
                                           LoopCase{LoopType::Yoyo, 3, 3.0f, 4, 3, false},
                                           LoopCase{LoopType::Restart, 3, 1.25f, 1, 1, true},
                                           LoopCase{LoopType::Restart, 3, 3.0f, 4, 3, false},
                                           LoopCase{LoopType::Incremental, 2, 1.5f, 6, 1, true},
                                           LoopCase{LoopType::Yoyo, -1, 10.5f, 2, 10, true}));

TEST(Tweens, EndlessLoopCompletesAtTheEndOfItsLoop) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  int done = 0;
  Tween tw = tween::moveX(t, 4, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  tw.onComplete([&] { ++done; });
  h.frames(12);  // 1.5 s: on the way back
  // An endless tween has no last loop to jump to, so it finishes the current one. That loop runs
  // back, so x ends at 0 and not at 4.
  tw.complete();
  EXPECT_FLOAT_EQ(t.position().x, 0);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw.isActive());
}

TEST(Tweens, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  int started = 0;
  // The delay takes four frames. The start is then read as 2, so four frames later x is 2 + 8 / 2
  // = 6; a start read at creation would give 5.
  tween::moveX(t, 10, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onStart([&] { ++started; });
  h.frames(2);
  t.setPosition({2, 0, 0});  // moved during the delay: the tween starts from here
  h.frame();
  EXPECT_EQ(started, 0);
  h.frame();  // the delay is over: it starts from where the object is now
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(t.position().x, 2);
  h.frames(4);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(t.position().x, 6);
}

TEST(Tweens, RelativeAndFrom) {
  plat::testing::Harness h(eighths());
  Transform& a = h.make("a").transform();
  Transform& b = h.make("b").transform();
  a.setPosition({1, 1, 0});
  b.setPosition({1, 1, 0});
  // The end is an offset from the start: 1 + 2 = 3 in x, while y stays at 1.
  tween::move(a, {2, 0, 0}, 0.5f).setRelative();
  // The given value becomes the start and the present position the end. One frame is a quarter of
  // 0.5 s, so x is 5 - 4 / 4 = 4.
  tween::move(b, {5, 5, 0}, 0.5f).setEase(Ease::Linear).from();
  h.frame();
  EXPECT_NEAR(b.position().x, 4, 1e-5f);  // from 5 towards 1
  h.frames(4);
  EXPECT_EQ(a.position(), Vec3(3, 1, 0));
  EXPECT_EQ(b.position(), Vec3(1, 1, 0));
}

TEST(Tweens, PauseAndPlayAndKillByTarget) {
  plat::testing::Harness h(eighths());
  GameObject& o = h.make("enemy");
  Transform& t = o.transform();
  auto& sprite = o.addComponent<FakeSprite>();
  Transform& other = h.make("other").transform();
  tween::moveX(t, 8, 1.0f).setEase(Ease::Linear);
  tween::scale(t, 2.0f, 1.0f);
  tween::fade(sprite, 0, 1.0f);
  tween::moveX(other, 8, 1.0f).setEase(Ease::Linear);
  h.frames(2);
  // Two tweens act on the transform, the move and the scale. The fade acts on the sprite, so it is
  // neither counted nor paused.
  EXPECT_EQ(tween::pause(&t), 2);
  EXPECT_TRUE(tween::isTweening(&t));
  h.frames(2);
  EXPECT_FLOAT_EQ(t.position().x, 2);
  EXPECT_FLOAT_EQ(other.position().x, 4);
  EXPECT_EQ(tween::play(t), 2);
  // Paused time is not caught up: three frames played give x = 3, where five would give 5.
  h.frame();
  EXPECT_FLOAT_EQ(t.position().x, 3);
  EXPECT_EQ(tween::kill(t), 2);
  EXPECT_FALSE(tween::isTweening(&t));
  EXPECT_TRUE(tween::isTweening(&sprite));  // the renderer's fade is not the transform's
  h.frames(8);
  EXPECT_FLOAT_EQ(t.position().x, 3);
  EXPECT_FLOAT_EQ(sprite.color().a, 0);
  // A null target matches nothing and returns 0.
  EXPECT_EQ(tween::kill(nullptr), 0);
}

TEST(Tweens, RotateTakesTheShortWayUnlessToldOtherwise) {
  plat::testing::Harness h(eighths());
  Transform& a = h.make("a").transform();
  Transform& b = h.make("b").transform();
  a.setEulerAngles({0, 0, 350});
  b.setLocalEulerAngles({0, 0, 0});
  // From 350 to 10 the short way is 20 degrees up, so the middle lies at 360.
  tween::rotate(a, {0, 0, 10}, 1.0f).setEase(Ease::Linear);
  // This mode keeps the full 540 degrees, a turn and a half, so half-way is 270. The short way
  // would be 180 degrees at most.
  tween::localRotate(b, {0, 0, 540}, 1.0f, RotateMode::FastBeyond360).setEase(Ease::Linear);
  h.frames(4);
  // Folds 360 onto 0, so either form of the same angle passes.
  float za = std::fmod(a.eulerAngles().z + 360.0f, 360.0f);
  EXPECT_NEAR(za, 0, 1e-3f);  // through 360, not back through 180
  EXPECT_NEAR(b.localEulerAngles().z, 270, 1e-3f);
}

TEST(Tweens, PunchSwingsAroundTheStartAndEndsThere) {
  plat::testing::Harness h(eighths());
  Transform& springy = h.make("springy").transform();
  Transform& stiff = h.make("stiff").transform();
  springy.setLocalScale({1, 1, 1});
  stiff.setLocalScale({1, 1, 1});
  // The two punches differ only in the last argument: 1 lets the scale swing below its start, 0
  // keeps it at or above.
  tween::punchScale(springy, {0.5f, 0.5f, 0}, 2.0f, 4, 1.0f);
  tween::punchScale(stiff, {0.5f, 0.5f, 0}, 2.0f, 4, 0.0f);
  float springyMin = 1, springyMax = 1, stiffMin = 1;
  // Fifteen frames are 1.875 s, one short of the end, so every sample is taken while the punch
  // still runs.
  for (int i = 0; i < 15; ++i) {
    h.frame();
    springyMin = std::min(springyMin, springy.localScale().x);
    springyMax = std::max(springyMax, springy.localScale().x);
    stiffMin = std::min(stiffMin, stiff.localScale().x);
    // The punch has no z part, so z must not move at all.
    EXPECT_EQ(springy.localScale().z, 1);
  }
  EXPECT_GT(springyMax, 1.2f);
  // The swing may not go beyond start plus punch, 1 + 0.5.
  EXPECT_LE(springyMax, 1.5f);
  EXPECT_LT(springyMin, 0.95f);  // past the start, the other way
  EXPECT_GE(stiffMin, 1.0f - 1e-6f);
  h.frame();
  EXPECT_EQ(springy.localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(stiff.localScale(), Vec3(1, 1, 1));
}

TEST(Tweens, ShakeStaysInsideItsStrengthFadesAndReturns) {
  plat::testing::Harness h(plat::testing::HarnessOptions{});
  Transform& t = h.make("enemy").transform();
  t.setLocalPosition({3, 1, 0});
  // The strength is negative in x, but the shake goes to both sides, so the offsets below are
  // checked by size. With no strength in z, that axis stays put.
  tween::shakePosition(t, 1.0f, Vec3(-0.8f, 0.05f, 0), 10, 90, false, true);
  float firstHalf = 0, secondHalf = 0;
  // Each half keeps its own largest x offset; a shake that fades has the smaller one in the second
  // half.
  for (int i = 0; i < 60; ++i) {
    h.frame();
    Vec3 d = t.localPosition() - Vec3(3, 1, 0);
    EXPECT_LE(std::fabs(d.x), 0.8f + 1e-5f);
    EXPECT_LE(std::fabs(d.y), 0.05f + 1e-5f);
    EXPECT_EQ(d.z, 0);
    (i < 30 ? firstHalf : secondHalf) = std::max(i < 30 ? firstHalf : secondHalf, std::fabs(d.x));
  }
  // One more frame, so that rounding in the summed frame times cannot leave the shake just short
  // of its end.
  h.frame();
  EXPECT_GT(firstHalf, 0.2f);
  EXPECT_LT(secondHalf, firstHalf);
  EXPECT_EQ(t.localPosition(), Vec3(3, 1, 0));
  EXPECT_EQ(tween::activeCount(), 0);
}

TEST(Tweens, ColourFadeAndFillOnRenderersGroupsAndImages) {
  plat::testing::Harness h(eighths());
  GameObject& o = h.make("ui");
  auto& sprite = o.addComponent<FakeSprite>();
  auto& group = o.addComponent<FakeGroup>();
  auto& image = o.addComponent<FakeImage>();
  sprite.setColor({1, 0, 0, 1});
  tween::color(sprite, Color(0, 0, 1, 1), 1.0f).setEase(Ease::Linear);
  // Both tweens write alpha while this one runs, and its value has to win: alpha is 0 at 0.5 s
  // although the colour tween holds it at 1. Once the fade is over, the colour tween's 1 shows
  // again.
  tween::fade(sprite, 0.0f, 0.5f).setEase(Ease::Linear);  // alpha only, alongside the colour
  tween::fade(group, 0.0f, 1.0f).setEase(Ease::Linear);
  // The limit acts on the value written and not on the tween's end: half-way it is 1.5 / 2 = 0.75,
  // not 0.5.
  tween::fill(image, 1.5f, 1.0f).setEase(Ease::Linear);  // clamped to 1 at the end
  // Set after the tween is made but before its first frame, so this 0 is the start value.
  image.setFillAmount(0);
  h.frames(4);
  EXPECT_NEAR(sprite.color().r, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite.color().b, 0.5f, 1e-5f);
  EXPECT_NEAR(sprite.color().a, 0.0f, 1e-5f);
  EXPECT_NEAR(group.alpha(), 0.5f, 1e-5f);
  EXPECT_NEAR(image.fillAmount(), 0.75f, 1e-5f);
  h.frames(4);
  EXPECT_EQ(sprite.color(), Color(0, 0, 1, 1));  // the colour tween writes its own alpha
  EXPECT_EQ(group.alpha(), 0);
  EXPECT_EQ(image.fillAmount(), 1);
}

// The same kinds of tween as on the fakes above, now on the platform's own components, whose
// colour and alpha are mostly plain fields.
TEST(Tweens, TheGamesRenderersTextsImagesAndGroups) {
  plat::testing::Harness h(eighths());
  GameObject& o = h.make("hud");
  auto& sprite = o.addComponent<SpriteRenderer>();
  auto& label = o.addComponent<TextMesh>();
  GameObject& ui = h.make("panel");
  auto& image = ui.addComponent<Image>();
  auto& text = ui.addComponent<Text>();
  auto& group = ui.addComponent<CanvasGroup>();
  sprite.color = Color(1, 1, 1, 1);
  tween::fade(sprite, 0.0f, 0.5f).setEase(Ease::Linear);
  tween::color(label, Color(1, 0, 0, 1), 0.5f).setEase(Ease::Linear);
  tween::fade(text, 0.5f, 0.5f).setEase(Ease::Linear);
  // Left on the default ease, so only its end value is checked.
  tween::color(image, Color(0, 0, 0, 1), 0.5f);
  image.setFillAmount(1);
  // Half-way from 1 to 0.25 is 0.625.
  tween::fill(image, 0.25f, 0.5f).setEase(Ease::Linear);
  tween::fade(group, 0.0f, 0.5f).setEase(Ease::Linear);
  h.frames(2);
  EXPECT_NEAR(sprite.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
  EXPECT_NEAR(image.fillAmount(), 0.625f, 1e-5f);
  h.frames(2);
  EXPECT_EQ(sprite.color.a, 0);
  EXPECT_EQ(label.color, Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(text.color.a, 0.5f);
  EXPECT_EQ(image.color, Color(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
  EXPECT_EQ(group.alpha, 0);
}

TEST(Tweens, DelayedCallsOnGameOrRealTime) {
  plat::testing::Harness h(eighths());
  std::vector<std::string> calls;
  tween::delayedCall(0.25f, [&] { calls.push_back("game"); });
  tween::delayedCall(
      0.5f, [&] { calls.push_back("real"); }, true);
  h.time().timeScale = 0;
  // 0.5 s of real time passes and no game time, so the call with the shorter delay is still
  // waiting. It then needs its full 0.25 s, two frames, once time runs again.
  h.frames(4);
  EXPECT_EQ(calls, std::vector<std::string>{"real"});
  h.time().timeScale = 1;
  h.frames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
}

TEST(Tweens, CallbacksMayKillStartAndDestroy) {
  plat::testing::Harness h(eighths());
  GameObject& hopper = h.make("hopper");
  Transform& t = hopper.transform();
  std::vector<float> landed;
  // The function passes itself on as the next completion, so it is a named std::function held by
  // reference and must outlive the hops.
  std::function<void()> hop = [&] {
    landed.push_back(t.position().y);
    tween::kill(&t);  // nothing else runs on it; the finished tween is already over
    // The count gives the next height: after landing at 0.5 it goes to 1, then to 2, and the third
    // landing starts no more.
    if (landed.size() < 3) tween::moveY(t, float(landed.size()), 0.25f).onComplete(hop);
  };
  tween::moveY(t, 0.5f, 0.25f).onComplete(hop);
  // A completion that destroys its object at once, while a later tween on it is still due.
  GameObject& doomed = h.make("doomed");
  int late = 0;
  tween::moveX(doomed.transform(), 1, 0.25f).onComplete([&] {
    h.world().destroyImmediate(doomed);
  });
  // Due in the same frame as the move above, whose completion has by then destroyed the object, so
  // this completion must not run.
  tween::moveY(doomed.transform(), 1, 0.25f).onComplete([&] { ++late; });
  h.frames(10);
  EXPECT_EQ(landed, (std::vector<float>{0.5f, 1, 2}));
  EXPECT_EQ(late, 0);
  EXPECT_EQ(tween::activeCount(), 0);
}

TEST(Tweens, RestartAndRewindWhenKeptAlive) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  int done = 0;
  // Without auto-kill a finished tween stays active and can be played again, and it lives until it
  // is killed by hand.
  Tween tw = tween::moveX(t, 2, 0.5f).setEase(Ease::Linear).setAutoKill(false);
  tw.onComplete([&] { ++done; });
  h.frames(4);
  EXPECT_TRUE(tw.isActive());
  EXPECT_TRUE(tw.isComplete());
  tw.restart();
  EXPECT_FLOAT_EQ(t.position().x, 0);
  h.frames(2);
  EXPECT_FLOAT_EQ(t.position().x, 1);
  // Rewinding also stops the tween: four more frames leave x at 0.
  tw.rewind();
  h.frames(4);
  EXPECT_FLOAT_EQ(t.position().x, 0);
  // Jumps to 0.375 of 0.5 s and writes the value at once, 2 * 0.75 = 1.5, with no frame in
  // between.
  tw.gotoTime(0.375f);
  EXPECT_FLOAT_EQ(t.position().x, 1.5f);
  // The second run was rewound half-way, so just the first one completed.
  EXPECT_EQ(done, 1);
  tw.kill();
}

}  // namespace
