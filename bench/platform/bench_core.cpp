// Per-frame costs of the engine core: update calls, routine resumption, dispatch by name, tag
// searches; switching on event systems.
#include <benchmark/benchmark.h>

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
