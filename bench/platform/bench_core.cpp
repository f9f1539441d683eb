// Per-frame costs of the engine core: update calls, routine resumption, dispatch by name (also
// side by side with a virtual call), tag searches; switching on event systems.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/testing/Harness.hpp"
#include "platform/ui/EventSystem.hpp"

// Outside an anonymous namespace: other code could derive from it, so the compiler cannot prove
// which `hit` a Ticker pointer reaches.
namespace benchcore {

class Ticker : public plat::Component {
  PLAT_COMPONENT(Ticker)
 public:
  int ticks = 0;
  void update() override { ++ticks; }
  virtual void hit() { ++ticks; }
  static void describe(plat::Describe<Ticker>& d) { d.method("hit", &Ticker::hit); }
};

// A second override of `hit`, so the compiler has no single target to guess and inline.
class DoubleTicker : public Ticker {
 public:
  void hit() override { ticks += 2; }
};

}  // namespace benchcore

namespace {

using benchcore::Ticker;

void BM_UpdateCalls10k(benchmark::State& state) {
  plat::testing::Harness h;
  for (int i = 0; i < 10000; ++i) h.make("o").addComponent<Ticker>();
  h.frame();
  for (auto _ : state) h.frame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_UpdateCalls10k)->Unit(benchmark::kMicrosecond);

plat::Routine idle() {
  for (;;) co_await plat::nextFrame();
}

void BM_RoutineResumes10k(benchmark::State& state) {
  plat::testing::Harness h;
  auto& t = h.make("host").addComponent<Ticker>();
  for (int i = 0; i < 10000; ++i) t.startRoutine("idle", idle());
  h.frame();
  for (auto _ : state) h.frame();
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_RoutineResumes10k)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  plat::testing::Harness h;
  h.make("host").addComponent<Ticker>();
  for (auto _ : state) h.frame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// The yardstick for a message: a call through the vtable that the compiler cannot turn into a
// direct call or inline. The pointer is hidden from the optimiser on every turn, so each call
// loads the vtable and jumps through it.
void BM_VirtualCall(benchmark::State& state) {
  plat::testing::Harness h;
  Ticker* t = &h.make("o").addComponent<Ticker>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(t);
    t->hit();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VirtualCall);

void BM_SendMessageInterned(benchmark::State& state) {
  plat::testing::Harness h;
  plat::GameObject& o = h.make("o");
  o.addComponent<Ticker>();
  static const plat::Msg hit("hit");
  for (auto _ : state) {
    o.sendMessage(hit);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SendMessageInterned);

void BM_SendMessageByString(benchmark::State& state) {
  plat::testing::Harness h;
  plat::GameObject& o = h.make("o");
  o.addComponent<Ticker>();
  for (auto _ : state) {
    o.sendMessage("hit");
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SendMessageByString);

// The three side by side on one object: short batches of each in turn, so that a busy machine
// slows them alike. Counters: the mean time of each (ns) and the ratios of the messages to the
// virtual call.
void BM_MessagesAgainstVirtualCall(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  plat::testing::Harness h;
  plat::GameObject& o = h.make("o");
  Ticker* t = &o.addComponent<Ticker>();
  static const plat::Msg hit("hit");
  constexpr int kBatch = 2000;
  Clock::duration call{}, interned{}, byString{};
  int64_t n = 0;
  for (auto _ : state) {
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      benchmark::DoNotOptimize(t);
      t->hit();
      benchmark::ClobberMemory();
    }
    const Clock::time_point t1 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      o.sendMessage(hit);
      benchmark::ClobberMemory();
    }
    const Clock::time_point t2 = Clock::now();
    for (int i = 0; i < kBatch; ++i) {
      o.sendMessage("hit");
      benchmark::ClobberMemory();
    }
    const Clock::time_point t3 = Clock::now();
    call += t1 - t0;
    interned += t2 - t1;
    byString += t3 - t2;
    n += kBatch;
  }
  auto ns = [n](Clock::duration d) {
    return n ? std::chrono::duration<double, std::nano>(d).count() / double(n) : 0.0;
  };
  state.counters["virtual_ns"] = ns(call);
  state.counters["interned_ns"] = ns(interned);
  state.counters["by_string_ns"] = ns(byString);
  state.counters["interned_ratio"] = ns(call) > 0 ? ns(interned) / ns(call) : 0;
  state.counters["by_string_ratio"] = ns(call) > 0 ? ns(byString) / ns(call) : 0;
}
BENCHMARK(BM_MessagesAgainstVirtualCall)->Unit(benchmark::kMicrosecond);

void BM_FindAllWithTag1000(benchmark::State& state) {
  plat::testing::Harness h;
  for (int i = 0; i < 1000; ++i) h.make("e").setTag("enemy");
  for (int i = 0; i < 1000; ++i) h.make("x").setTag("Missile");
  for (auto _ : state) benchmark::DoNotOptimize(h.world().findAllWithTag("enemy"));
}
BENCHMARK(BM_FindAllWithTag1000)->Unit(benchmark::kMicrosecond);

// Switching on n event systems: the time per system stays flat as n grows.
void BM_EventSystemsSwitchedOn(benchmark::State& state) {
  for (auto _ : state) {
    plat::testing::Harness h;
    for (int64_t i = 0; i < state.range(0); ++i) h.make("es").addComponent<plat::EventSystem>();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EventSystemsSwitchedOn)->Arg(1000)->Arg(10000)->Arg(40000)->Unit(
    benchmark::kMillisecond);

}  // namespace
