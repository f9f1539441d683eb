/*
 * Checks when the engine's coroutines resume and what ends them. A routine runs up to its first
 * wait inside startRoutine, and from then on the harness's frames resume it, so the expected
 * counts follow from the frames, the time scale and the kind of wait. Stopping by name, switching
 * off the host and the reuse of coroutine memory are tested too.
 */
#include <gtest/gtest.h>

#include "CoreFixtures.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;
using coretest::Probe;

namespace {

// Never returns, so it runs until it is stopped or its host goes; the counter pointed to must live
// that long. The wait comes first, so starting it leaves the count unchanged.
Routine counter(int* n, float wait) {
  for (;;) {
    co_await waitSeconds(wait);
    ++*n;
  }
}

TEST(Routines, StopByNameStopsEveryInstanceOfThatName) {
  plat::testing::Harness h;
  Probe& p = h.make("o").addComponent<Probe>();
  int a = 0, b = 0, c = 0;
  p.startRoutine("spawn", counter(&a, 0));
  // A second start under the same name runs beside the first instead of replacing it.
  p.startRoutine("spawn", counter(&b, 0));
  p.startRoutine("other", counter(&c, 0));
  h.frames(2);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  p.stopRoutine("spawn");
  EXPECT_FALSE(p.isRoutineRunning("spawn"));
  h.frames(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  // Two frames before the stop and three after it: the routine with another name missed none.
  EXPECT_EQ(c, 5);
  p.stopAllRoutines();
  h.frames(1);
  EXPECT_EQ(c, 5);
}

TEST(Routines, WaitOfZeroResumesNextFrame) {
  plat::testing::Harness h;
  Probe& p = h.make("o").addComponent<Probe>();
  int n = 0;
  p.startRoutine("r", counter(&n, 0));
  // A wait of zero still gives up control, so the count stays 0 until a frame has run.
  EXPECT_EQ(n, 0);
  h.frame();
  EXPECT_EQ(n, 1);
}

// At scale 3 one real second is 3 game seconds, and 3 / 0.25 gives 12 waits; at scale 0 game waits
// never end.
struct ScaleCase {
  float scale;
  int expectedAfterOneRealSecond;  // waits of 0.25 game s
};

class WaitsUnderScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WaitsUnderScale, GameWaitsFollowScaleRealWaitsDoNot) {
  plat::testing::Harness h;
  Probe& p = h.make("o").addComponent<Probe>();
  h.time().timeScale = GetParam().scale;
  int game = 0, real = 0;
  p.startRoutine("g", counter(&game, 0.25f));
  // The lambda captures nothing and takes the pointer as a parameter, because a coroutine keeps
  // its parameters but not the captures of its lambda.
  auto realLoop = [](int* n) -> Routine {
    for (;;) {
      co_await waitRealSeconds(0.25f);
      ++*n;
    }
  };
  p.startRoutine("r", realLoop(&real));
  h.frames(60);  // one real second
  EXPECT_EQ(game, GetParam().expectedAfterOneRealSecond);
  EXPECT_EQ(real, 4);
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitsUnderScale,
                         ::testing::Values(ScaleCase{0, 0}, ScaleCase{1, 4}, ScaleCase{3, 12}));

// A fixed step is 0.02 game seconds, so 60 frames of 1/60 s at scale 3 make 3 game seconds and 150
// steps.
struct FixedCase {
  float frameDelta;
  float scale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<FixedCase> {};

class StepCounter : public Component {
  PLAT_COMPONENT(StepCounter)
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

TEST_P(FixedSteps, StepsPerFrameFollowGameTime) {
  const auto c = GetParam();
  plat::testing::Harness h({.frameDelta = c.frameDelta});
  StepCounter& s = h.make("o").addComponent<StepCounter>();
  h.frame();  // start
  // Drops any steps of the start-up frame, which ran at the normal scale and is not part of the
  // measured time.
  s.steps = 0;
  h.time().timeScale = c.scale;
  h.frames(c.frames);
  EXPECT_EQ(s.steps, c.expectedSteps);
}

INSTANTIATE_TEST_SUITE_P(
    Rates, FixedSteps,
    ::testing::Values(FixedCase{1.0f / 60, 1, 60, 50}, FixedCase{1.0f / 30, 1, 30, 50},
                      FixedCase{1.0f / 120, 1, 120, 50}, FixedCase{1.0f / 60, 3, 60, 150},
                      FixedCase{1.0f / 60, 0, 60, 0},
                      FixedCase{1.0f, 1, 3, 50}));  // frame delta clamped to 1/3 s

TEST(Routines, AwaitingAnotherRoutineAndConditions) {
  plat::testing::Harness h;
  Probe& p = h.make("o").addComponent<Probe>();
  std::vector<int> order;
  bool flag = false;
  auto child = [](std::vector<int>* o) -> Routine {
    o->push_back(1);
    co_await waitSeconds(0.1f);
    o->push_back(2);
  };
  // This lambda does capture child, so the closure has to outlive the routine; as a local of the
  // test it does.
  auto parent = [child](std::vector<int>* o, bool* f) -> Routine {
    co_await child(o);
    o->push_back(3);
    co_await waitUntil([f] { return *f; });
    o->push_back(4);
  };
  p.startRoutine("p", parent(&order, &flag));
  EXPECT_EQ(order, (std::vector<int>{1}));
  // Half a second covers the child's 0.1 s wait; the parent then continues by itself and stops at
  // the condition, as the flag is still false.
  h.gameSeconds(0.5f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  flag = true;
  h.frame();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// Routines that wait on fixed steps or the end of the frame are resumed there, whatever waited
// in their slots before, however often they change what they wait on, and after others waiting
// there were stopped (one by itself mid-step) or their host switched off.
TEST(Routines, FixedStepAndEndOfFrameWaitsAcrossStopsAndReusedSlots) {
  plat::testing::Harness h({.frameDelta = 1.0f / 50});  // one fixed step a frame
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  Probe& other = h.make("other").addComponent<Probe>();
  h.frame();
  std::vector<std::string> log;
  auto fixedThenEnd = [](std::vector<std::string>* l, std::string tag) -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await nextFixedStep();
      l->push_back(tag + ".fixed");
      co_await endOfFrame();
      l->push_back(tag + ".end");
      co_await nextFrame();
    }
  };
  auto waitsThenStops = [](Probe* self, std::vector<std::string>* l) -> Routine {
    co_await nextFixedStep();
    l->push_back("s.fixed");
    // Stopping itself does not cut the body short: it runs on to the next wait and is not resumed
    // from there, so "s.never" stays out of the log.
    self->stopRoutine("s");  // ends its own step first
    co_await endOfFrame();
    l->push_back("s.never");
  };
  // Stopped while waiting, and stopped by itself mid-step: their slots go to the next ones.
  p.startRoutine("a", fixedThenEnd(&log, "a"));
  // Stopped before any frame ran, so nothing tagged "a" is ever logged.
  p.stopRoutine("a");
  p.startRoutine("s", waitsThenStops(&p, &log));
  h.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"s.fixed"}));
  log.clear();
  p.startRoutine("b", fixedThenEnd(&log, "b"));
  other.startRoutine("c", fixedThenEnd(&log, "c"));
  h.frame();
  // The passes are separate: both routines take the fixed step, in the order they were started,
  // before either sees the end of the frame.
  EXPECT_EQ(log, (std::vector<std::string>{"b.fixed", "c.fixed", "b.end", "c.end"}));
  log.clear();
  // The host of one switched off: the other still gets both passes.
  o.setActive(false);
  h.frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"c.fixed", "c.end"}));
  log.clear();
  // Switching the host on again does not revive b; only the newly started d logs.
  o.setActive(true);
  p.startRoutine("d", fixedThenEnd(&log, "d"));
  h.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"d.fixed", "d.end"}));
}

TEST(Routines, StartOnInactiveHostIsRefused) {
  plat::testing::Harness h;
  GameObject& o = h.make("o");
  Probe& p = o.addComponent<Probe>();
  o.setActive(false);
  int n = 0;
  // The refusal is reported by the return value and in the log.
  EXPECT_FALSE(p.startRoutine("r", counter(&n, 0)));
  EXPECT_TRUE(h.log().contains("inactive"));
}

TEST(Routines, FramesAreReusedAfterWarmUp) {
  plat::testing::Harness h;
  Probe& p = h.make("o").addComponent<Probe>();
  auto shortLived = [](int* n) -> Routine {
    ++*n;
    co_await nextFrame();
    ++*n;
  };
  int n = 0;
  // Warm-up: fifty routines are alive at once, the same peak as in the rounds below, so enough
  // coroutine frames exist to be reused.
  for (int i = 0; i < 50; ++i) p.startRoutine("w", shortLived(&n));
  // Lets all fifty finish and give their frames back before the allocations are read.
  h.frames(2);
  uint64_t before = routineFrameStats().heapAllocations;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) p.startRoutine("w", shortLived(&n));
    h.frames(2);
  }
  EXPECT_EQ(routineFrameStats().heapAllocations, before);
  // Two increments for each of 50 routines in 21 rounds, warm-up included: 2100, so reuse lost no
  // resumption.
  EXPECT_EQ(n, 2 * 50 * 21);
}

}  // namespace
