// The preferences store on disk: every change of the player's state is written and flushed at
// once, and the loader reads every key at start-up.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../../tests/platform/PrefsTestDir.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

namespace {

void flushChangedKeys(benchmark::State& state) {
  PrefsTestDir dir;
  plat::SqlitePrefs p(dir.file("prefs.sqlite3"));
  const int changed = int(state.range(0));
  for (int i = 0; i < 500; ++i) p.setInt("Value_" + std::to_string(i), i);
  p.flush();
  std::vector<std::string> keys;
  for (int i = 0; i < changed; ++i) keys.push_back("Value_" + std::to_string(i * 7));
  int32_t v = 0;
  for (auto _ : state) {
    ++v;
    for (const std::string& k : keys) p.setInt(k, v);
    p.flush();
  }
}
BENCHMARK(flushChangedKeys)->Name("PrefsFlush/changedKeys")->Arg(1)->Arg(50)->Repetitions(5);

// A battle frame with several kills: each writes "Coin" and flushes. Flushes asked during a
// frame are committed once at its end (deferred:1); deferred:0 is a flush that commits each
// time, as outside a frame. The time is the store's cost of one frame.
void killsInAFrame(benchmark::State& state) {
  PrefsTestDir dir;
  plat::SqlitePrefs p(dir.file("prefs.sqlite3"));
  for (int i = 0; i < 500; ++i) p.setInt("Value_" + std::to_string(i), i);
  p.flush();
  const int kills = int(state.range(0));
  const bool deferred = state.range(1) != 0;
  int32_t coin = 0;
  for (auto _ : state) {
    if (deferred) p.frameBegan();
    for (int k = 0; k < kills; ++k) {
      p.setInt("Coin", ++coin);
      p.flush();
    }
    if (deferred) p.frameEnded();
  }
}
BENCHMARK(killsInAFrame)
    ->Name("PrefsFrame")
    ->ArgNames({"kills", "deferred"})
    ->ArgsProduct({{1, 4}, {0, 1}})
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void openStore(benchmark::State& state) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  {
    plat::SqlitePrefs p(path);
    for (int i = 0; i < 1000; ++i)
      p.setInt("Hero" + std::to_string(i % 7) + "_Lv_" + std::to_string(i), i);
  }
  int32_t sum = 0;
  for (auto _ : state) {
    auto p = std::make_unique<plat::SqlitePrefs>(path);
    sum += p->getInt("Hero3_Lv_3");
    state.PauseTiming();
    p.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(openStore)->Name("PrefsOpen/keys:1000")->Repetitions(5);

}  // namespace
