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
