/*
 * Checks how a sequence lays tweens, intervals and callbacks on one timeline and plays them as a
 * unit. Appended steps follow one another, a joined step starts with the one before it, and ease,
 * loops, kill and real time set on the sequence act on the whole timeline. All tests but one use
 * frames of 1/8 s, so step ends fall on exact frames and journals and counters can be compared
 * exactly. The harness comes first in each test, because its frames drive the tweens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../TweenFakes.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/tween/Tween.hpp"

using namespace plat;

using tweentest::eighths;

namespace {

using Journal = std::vector<std::string>;

// At 8 frames a second, `b` ends at 0.25 s (frame 2), `a` at 0.5 s (4), the interval at 0.75 s (6)
// and `c` at 1.25 s (10). The joined step adds nothing to the duration, and the sequence completes
// after its last step in the same frame.
TEST(TweenSequences, StepCompletionsRunInTimelineOrder) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  Journal j;
  // The label is copied because the callback runs after this call has returned; the journal and
  // harness are held by reference and must outlive it.
  auto note = [&](std::string s) {
    return [&j, s, &h] { j.push_back(s + "@" + std::to_string(h.time().frameCount)); };
  };
  Sequence s = tween::sequence();
  s.append(tween::moveX(t, 2, 0.5f).onComplete(note("a")))
      .join(tween::scale(t, 2.0f, 0.25f).onComplete(note("b")))
      .appendInterval(0.25f)
      .appendCallback(note("call"))
      .append(tween::moveY(t, 1, 0.5f).onComplete(note("c")));
  s.onComplete(note("seq"));
  EXPECT_FLOAT_EQ(s.duration(), 1.25f);
  h.frames(12);
  EXPECT_EQ(j, (Journal{"b@2", "a@4", "call@6", "c@10", "seq@10"}));
  EXPECT_EQ(t.position(), Vec3(2, 1, 0));
  EXPECT_FALSE(s.isActive());
}

TEST(TweenSequences, EachStepStartsFromWhereItsTargetIsWhenItBegins) {
  plat::testing::Harness h(eighths());
  Transform& boss = h.make("boss").transform();
  boss.setPosition({6, 0, 0});
  float impactAt = 0;
  Sequence rush = tween::sequence();
  // The completion has to see the exact end of the first move, before the return step has shifted
  // the boss.
  rush.append(tween::moveX(boss, -4, 1.0f).setEase(Ease::InExpo).onComplete([&] {
        impactAt = boss.position().x;
      }))
      .append(tween::moveX(boss, 4, 1.0f).setEase(Ease::Linear));
  h.frames(8);
  EXPECT_FLOAT_EQ(impactAt, -4);
  h.frames(8);
  EXPECT_FLOAT_EQ(boss.position().x, 4);

  // A step after an interval reads its start when the timeline reaches it.
  Sequence later = tween::sequence();
  // The boss stands at 4 now but is put at 0 after 0.25 s. The move begins at 0.5 s, so after six
  // frames (0.75 s) it is half-way from 0 to 4. A start read at building time would leave x at 4.
  later.appendInterval(0.5f).append(tween::moveX(boss, 4, 0.5f).setEase(Ease::Linear));
  h.frames(2);
  boss.setPosition({0, 0, 0});
  h.frames(4);
  EXPECT_FLOAT_EQ(boss.position().x, 2);
}

TEST(TweenSequences, TheSequenceEaseShapesTheWholeTimeline) {
  plat::testing::Harness h(plat::testing::HarnessOptions{});
  Transform& number = h.make("HpText").transform();
  Sequence pop = tween::sequence();
  pop.append(tween::scale(number, Vec3(2, 2, 1), 0.1f))
      .append(tween::scale(number, Vec3(1, 1, 1), 0.1f));
  // The ease bends the time of the whole 0.2 s timeline, so each bounce runs it back from its end
  // and forward again. The peak of 2 lies at half the timeline, and frames may step past it, hence
  // the loose bound of 1.5.
  pop.setEase(Ease::OutBounce);
  float peak = 0;
  for (int i = 0; i < 15; ++i) {
    h.frame();
    peak = std::max(peak, number.localScale().x);
  }
  EXPECT_GT(peak, 1.5f);
  EXPECT_EQ(number.localScale(), Vec3(1, 1, 1));
}

TEST(TweenSequences, RestartLoopsReplayEveryStep) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("Exploder").transform();
  int pulses = 0, loops = 0, done = 0;
  Sequence s = tween::sequence();
  s.append(tween::scaleX(t, 2.3f, 0.125f).onComplete([&] {
     ++pulses;
   })).append(tween::scaleX(t, 1.5f, 0.125f));
  s.setLoops(8).onStepComplete([&] { ++loops; }).onComplete([&] { ++done; });
  // 1.875 s: the eighth loop is only half done.
  h.frames(15);
  EXPECT_EQ(done, 0);
  h.frame();  // 16 frames of 1/8 s = 8 loops of 0.25 s
  EXPECT_EQ(done, 1);
  // The last loop counts as a step too, so there are 8 and not 7.
  EXPECT_EQ(loops, 8);
  EXPECT_EQ(pulses, 8);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.5f);
}

TEST(TweenSequences, YoyoPlaysTheTimelineBack) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  Sequence s = tween::sequence();
  s.append(tween::moveX(t, 2, 0.5f).setEase(Ease::Linear))
      .append(tween::moveY(t, 2, 0.5f).setEase(Ease::Linear));
  s.setLoops(2, LoopType::Yoyo);
  // The timeline stands at 2 - 1.25 = 0.75 s, half-way through the y move, so y is 1 and the x
  // move is not yet undone.
  h.frames(10);  // 1.25 s: back through the second step
  EXPECT_FLOAT_EQ(t.position().x, 2);
  EXPECT_FLOAT_EQ(t.position().y, 1);
  h.frames(6);
  EXPECT_EQ(t.position(), Vec3(0, 0, 0));
  EXPECT_FALSE(s.isActive());
}

TEST(TweenSequences, KillStopsTheTimelineAndItsSteps) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("MeatBall").transform();
  Journal j;
  Tween moving = tween::moveX(t, -10, 0.5f).onComplete([&] { j.push_back("impact"); });
  Sequence rush = tween::sequence();
  rush.append(moving).append(tween::moveX(t, 0, 0.5f).onComplete([&] { j.push_back("back"); }));
  rush.onComplete([&] { j.push_back("seq"); });
  h.frames(2);
  rush.kill();
  // The step's own handle ends with the sequence that holds it, and none of the three completions
  // runs.
  EXPECT_FALSE(moving.isActive());
  h.frames(10);
  EXPECT_TRUE(j.empty());

  // Killing by the transform reaches a sequence that moves it.
  Sequence again = tween::sequence();
  again.append(tween::moveX(t, 3, 0.5f));
  // The sequence and its step count as one.
  EXPECT_EQ(tween::kill(t), 1);
  EXPECT_FALSE(again.isActive());
}

TEST(TweenSequences, AStepOnADestroyedObjectIsSkipped) {
  plat::testing::Harness h(eighths());
  GameObject& doomed = h.make("doomed");
  Transform& kept = h.make("kept").transform();
  Journal j;
  Sequence s = tween::sequence();
  s.append(tween::moveX(kept, 1, 0.25f).onComplete([&] { j.push_back("kept"); }))
      .append(tween::moveX(doomed.transform(), 1, 0.25f).onComplete([&] { j.push_back("doomed"); }))
      .append(tween::moveY(kept, 1, 0.25f).onComplete([&] { j.push_back("last"); }));
  s.onComplete([&] { j.push_back("seq"); });
  h.frame();
  // Destroyed at 0.125 s, before its step begins at 0.25 s. That step's completion is dropped, but
  // the later step and the sequence still finish.
  h.world().destroy(doomed);
  h.frames(8);
  EXPECT_EQ(j, (Journal{"kept", "last", "seq"}));
  EXPECT_EQ(kept.position(), Vec3(1, 1, 0));
}

TEST(TweenSequences, NestedSequencesAndRealTime) {
  plat::testing::Harness h(eighths());
  Transform& panel = h.make("panel").transform();
  Journal j;
  Sequence inner = tween::sequence();
  inner.append(tween::localMoveX(panel, 1, 0.25f)).appendCallback([&] { j.push_back("inner"); });
  Sequence outer = tween::sequence();
  // The callback is added last but sits at time 0, so it runs first.
  outer.append(tween::localMoveY(panel, 1, 0.25f)).append(inner).insertCallback(0, [&] {
    j.push_back("first");
  });
  // Real time set on the outer sequence also drives the inner one, which did not ask for it: both
  // finish in 0.5 s at time scale 0.
  outer.setUpdate(true).onComplete([&] { j.push_back("outer"); });
  h.time().timeScale = 0;
  h.frames(4);
  EXPECT_EQ(j, (Journal{"first", "inner", "outer"}));
  EXPECT_EQ(panel.localPosition(), Vec3(1, 1, 0));
}

TEST(TweenSequences, AStepBelongsToOneSequence) {
  plat::testing::Harness h(eighths());
  Transform& t = h.make("o").transform();
  Tween step = tween::moveX(t, 1, 0.25f);
  Sequence a = tween::sequence(), b = tween::sequence();
  a.append(step);
  // The second append is refused with a log message, so `b` stays empty with a duration of 0 but
  // still counts as active.
  b.append(step);
  EXPECT_TRUE(h.log().contains("one sequence"));
  EXPECT_FLOAT_EQ(a.duration(), 0.25f);
  EXPECT_FLOAT_EQ(b.duration(), 0);
  EXPECT_EQ(tween::activeCount(), 2);  // the step runs inside `a`, not on its own
}

}  // namespace
