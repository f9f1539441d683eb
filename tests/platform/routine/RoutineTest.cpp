#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "../CoreFixtures.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;
using coretest::Probe;

namespace {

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
  EXPECT_EQ(n, 0);
  h.frame();
  EXPECT_EQ(n, 1);
}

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
  auto parent = [child](std::vector<int>* o, bool* f) -> Routine {
    co_await child(o);
    o->push_back(3);
    co_await waitUntil([f] { return *f; });
    o->push_back(4);
  };
  p.startRoutine("p", parent(&order, &flag));
  EXPECT_EQ(order, (std::vector<int>{1}));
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
    self->stopRoutine("s");  // ends its own step first
    co_await endOfFrame();
    l->push_back("s.never");
  };
  // Stopped while waiting, and stopped by itself mid-step: their slots go to the next ones.
  p.startRoutine("a", fixedThenEnd(&log, "a"));
  p.stopRoutine("a");
  p.startRoutine("s", waitsThenStops(&p, &log));
  h.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"s.fixed"}));
  log.clear();
  p.startRoutine("b", fixedThenEnd(&log, "b"));
  other.startRoutine("c", fixedThenEnd(&log, "c"));
  h.frame();
  EXPECT_EQ(log, (std::vector<std::string>{"b.fixed", "c.fixed", "b.end", "c.end"}));
  log.clear();
  // The host of one switched off: the other still gets both passes.
  o.setActive(false);
  h.frames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"c.fixed", "c.end"}));
  log.clear();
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
  for (int i = 0; i < 50; ++i) p.startRoutine("w", shortLived(&n));
  h.frames(2);
  uint64_t before = routineFrameStats().heapAllocations;
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) p.startRoutine("w", shortLived(&n));
    h.frames(2);
  }
  EXPECT_EQ(routineFrameStats().heapAllocations, before);
  EXPECT_EQ(n, 2 * 50 * 21);
}

// ---- resume order over many routines --------------------------------------------------------
// Each routine follows a script fixed by its number and step (so it does the same whatever the
// scheduler does): it notes (frame, number), may stop another routine (or itself) and start a
// new one, then waits on one of the kinds below or ends. A plain model of the rule (in every
// pass, the routines started before it whose wait is due resume in start order; a routine
// started during a pass waits for the next) replays the same scripts; both logs must agree.
enum ScriptWait { kEnd, kGame, kGameZero, kReal, kNextFrame, kUntilThird, kEndOfFrame, kWaitKinds };

struct ScriptStep {
  int stop = -1;  // the routine number to stop, or -1
  bool start = false;
  ScriptWait wait = kEnd;
  float amount = 0;
};

ScriptStep scriptStep(uint32_t seed, int id, int step) {
  std::mt19937 g(seed ^ uint32_t(id * 7919 + step * 104729 + 1));
  ScriptStep s;
  if (g() % 6 == 0) s.stop = int(g() % uint32_t(id + 4));
  s.start = g() % 5 == 0;
  s.wait = ScriptWait(g() % kWaitKinds);
  if (s.wait == kEnd && step < 3) s.wait = kGame;
  static constexpr float kAmounts[] = {0.004f, 0.01f, 0.017f, 0.05f, 0.1f, 0.25f, 0.6f};
  s.amount = kAmounts[g() % std::size(kAmounts)];
  return s;
}

constexpr size_t kMaxScripted = 1500;

struct ScriptDriver {
  uint32_t seed = 0;
  Probe* host = nullptr;
  std::vector<RoutineId> ids;  // by routine number; empty until its first step returns
  std::vector<std::pair<uint64_t, int>> log;
  void start();
  void stop(int id) {
    if (id >= 0 && size_t(id) < ids.size()) host->stopRoutine(ids[size_t(id)]);
  }
};

Routine scripted(ScriptDriver* d, int id) {
  for (int step = 0;; ++step) {
    const ScriptStep s = scriptStep(d->seed, id, step);
    d->log.push_back({time().frameCount, id});
    if (s.stop >= 0) d->stop(s.stop);
    if (s.start) d->start();
    switch (s.wait) {
      case kEnd: co_return;
      case kGame: co_await waitSeconds(s.amount); break;
      case kGameZero: co_await waitSeconds(0); break;
      case kReal: co_await waitRealSeconds(s.amount); break;
      case kNextFrame: co_await nextFrame(); break;
      case kUntilThird: co_await waitUntil([] { return time().frameCount % 3 == 0; }); break;
      case kEndOfFrame: co_await endOfFrame(); break;
      case kWaitKinds: break;
    }
  }
}

void ScriptDriver::start() {
  if (ids.size() >= kMaxScripted) return;
  const int id = int(ids.size());
  ids.emplace_back();
  const RoutineId r = host->startRoutine("s", scripted(this, id));
  ids[size_t(id)] = r;
}

struct ScriptModel {
  struct Rec {
    bool alive = true, running = false, killed = false, named = false;
    ScriptWait wait = kEnd;
    double until = 0;
    uint64_t frame = 0;
    int step = 0;
  };
  uint32_t seed = 0;
  std::vector<Rec> recs;
  std::vector<std::pair<uint64_t, int>> log;
  uint64_t frame = 0;
  double time = 0, realTime = 0;

  void start() {
    if (recs.size() >= kMaxScripted) return;
    recs.emplace_back();
    const int id = int(recs.size() - 1);
    step(id);
    recs[size_t(id)].named = true;
  }
  void stop(int id) {
    if (id < 0 || size_t(id) >= recs.size()) return;
    Rec& r = recs[size_t(id)];
    if (!r.named || !r.alive) return;
    if (r.running) r.killed = true;
    else r.alive = false;
  }
  void step(int id) {
    const ScriptStep s = scriptStep(seed, id, recs[size_t(id)].step++);
    recs[size_t(id)].running = true;
    log.push_back({frame, id});
    if (s.stop >= 0) stop(s.stop);
    if (s.start) start();
    Rec& r = recs[size_t(id)];
    r.running = false;
    r.wait = s.wait;
    r.frame = frame;
    if (s.wait == kGame) r.until = time + s.amount;
    else if (s.wait == kGameZero) r.until = time;
    else if (s.wait == kReal) r.until = realTime + s.amount;
    if (s.wait == kEnd || r.killed) r.alive = false;
  }
  bool ready(const Rec& r) const {
    if (frame <= r.frame) return false;
    switch (r.wait) {
      case kGame:
      case kGameZero: return time + 1e-9 >= r.until;
      case kReal: return realTime + 1e-9 >= r.until;
      case kUntilThird: return frame % 3 == 0;
      default: return true;
    }
  }
  void frameDone(const Time& t) {
    frame = t.frameCount;
    time = t.time;
    realTime = t.realtimeSinceStartup;
    for (size_t i = 0, n = recs.size(); i < n; ++i)
      if (recs[i].alive && recs[i].wait != kEndOfFrame && ready(recs[i])) step(int(i));
    for (size_t i = 0, n = recs.size(); i < n; ++i)
      if (recs[i].alive && recs[i].wait == kEndOfFrame) step(int(i));
  }
};

TEST(Routines, ResumeOrderFollowsStartOrderOverRandomWaitsStartsAndStops) {
  for (uint32_t seed : {1u, 2u, 77u, 1234u}) {
    SCOPED_TRACE(seed);
    plat::testing::Harness h;
    Probe& p = h.make("o").addComponent<Probe>();
    ScriptDriver d;
    d.seed = seed;
    d.host = &p;
    ScriptModel m;
    m.seed = seed;
    m.frame = h.time().frameCount;
    m.time = h.time().time;
    m.realTime = h.time().realtimeSinceStartup;
    std::mt19937 g(seed);
    static constexpr float kScales[] = {1, 1, 2.5f, 0, 0.5f};
    for (int f = 0; f < 400; ++f) {
      // Between frames: a few starts and stops from outside, and a new time scale now and then.
      for (int k = int(g() % 4); k > 0; --k) {
        d.start();
        m.start();
      }
      if (g() % 3 == 0) {
        const int victim = int(g() % uint32_t(d.ids.size() + 1));
        d.stop(victim);
        m.stop(victim);
      }
      if (g() % 25 == 0) h.time().timeScale = kScales[g() % std::size(kScales)];
      h.frame();
      m.frameDone(h.time());
      ASSERT_EQ(d.log.size(), m.log.size()) << "frame " << h.time().frameCount;
    }
    EXPECT_EQ(d.log, m.log);
    EXPECT_GT(d.log.size(), 5000u);
  }
}

}  // namespace
