// Loading every saved value at start-up, from a store that holds every key; reading a long
// comma-separated line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "core/CSVReader.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

namespace {

// Writes a value under every key the loader reads; returns the number of keys.
int fillEveryKey(plat::Prefs& store) {
  // Counts the calls to put, not the distinct keys, so a key listed twice would be counted twice.
  // As written the total is 584: 41 from the list, 7, 60, 11, 40, 400, 5 and 20 from the loops in
  // turn.
  int n = 0;
  // Every write below goes through this lambda. It captures by reference, so the count stays in
  // step with what the store was given.
  const auto put = [&](std::string_view key, int32_t value) {
    store.setInt(key, value);
    ++n;
  };
  // The keys without an index. A new one that the loader reads has to be added here by hand, or
  // the benchmark no longer covers it.
  for (std::string_view key : {SaveKeys::LanguageNo,
                               SaveKeys::firstConnect,
                               SaveKeys::BattelSpeedNo,
                               SaveKeys::Coin,
                               SaveKeys::BlueStone,
                               SaveKeys::GreenStone,
                               SaveKeys::Ruby,
                               SaveKeys::Old_ServerTime_yyyy,
                               SaveKeys::Old_ServerTime_mm,
                               SaveKeys::Old_ServerTime_dd,
                               SaveKeys::AdDayCount,
                               SaveKeys::GetItemDayCount,
                               SaveKeys::GetItemDayCount_Sum,
                               SaveKeys::RatingRewardflag,
                               SaveKeys::AutoBattleflag,
                               SaveKeys::currentLevel,
                               SaveKeys::passedLevel,
                               SaveKeys::clearFlag,
                               SaveKeys::bossclearFlag,
                               SaveKeys::StimPackIn,
                               SaveKeys::SCount,
                               SaveKeys::FCount,
                               SaveKeys::SurvivalTime,
                               SaveKeys::Boss_currentLevel,
                               SaveKeys::Boss_passedLevel,
                               SaveKeys::PlayTime,
                               SaveKeys::CastleHPLevel,
                               SaveKeys::CastleDefLevel,
                               SaveKeys::CastleHealLevel,
                               SaveKeys::StimActTimeLevel,
                               SaveKeys::StimCoolTimeLevel,
                               SaveKeys::GoldPlusLevel,
                               SaveKeys::WeaponPlusLevel,
                               SaveKeys::Trophy1_Need_PerfectClear,
                               SaveKeys::Trophy2_Need_EnemyKill,
                               SaveKeys::Trophy3_Need_BossKill,
                               SaveKeys::Trophy4_Need_SkillUse,
                               SaveKeys::Trophy6_Need_ADWatch,
                               SaveKeys::testLevelingStage,
                               SaveKeys::isSoundOn,
                               SaveKeys::isSfxOn})
    put(key, 1);
  for (int t = 0; t < 7; ++t) put(SaveKeys::TrophyLevel(t), 1);
  for (int i = 0; i < 10; ++i) {
    // The stored value is the index itself, so these ten entries hold 0 to 9, all different, as do
    // the Ring_Equip ones below.
    put(SaveKeys::equip_Hero(i), i);
    put(SaveKeys::UnitOpen(i), 1);
    put(SaveKeys::UnitLv(i), 100);
    put(SaveKeys::Skill_Lv(i), 50);
    put(SaveKeys::Weapon_Equip(i), 3);
    put(SaveKeys::Ring_Equip(i), i);
  }
  for (int i = 0; i < 11; ++i) put(SaveKeys::WeaponSelectIndex(i), 1);
  for (int r = 0; r < 20; ++r) {
    put(SaveKeys::Hero_RingCount(r), 5);
    put(SaveKeys::Hero_RingLv(r), 2);
  }
  // The bulk of the store: 10 times 20 pairs with two keys each, so 400 of the 584 writes.
  for (int h = 0; h < 10; ++h)
    for (int t = 0; t < 20; ++t) {
      put(SaveKeys::HeroWeaponCount(h, t), 7);
      put(SaveKeys::HeroWeaponLv(h, t), 3);
    }
  for (int s = 0; s < 5; ++s) put(SaveKeys::TutorState(s), 1);
  for (int g = 0; g < 4; ++g)
    for (int j = 0; j < 5; ++j) put(SaveKeys::Achievement(g, j), 1);
  // One flush for the whole fill rather than one per key.
  store.flush();
  return n;
}

// loadPrefs is handed no store, so the caller must already have put a filled one into its context
// and must keep that context alive until this returns.
void runLoads(benchmark::State& state, int keys) {
  GameData::getInstance();  // the tables are built once per process, not per load
  for (auto _ : state) {
    GameManager::loadPrefs();
    // Reading one loaded field makes the result count as used, so the compiler cannot discard the
    // work as dead.
    benchmark::DoNotOptimize(GameData::getInstance().Coin);
  }
  // A plain value, not divided by time or iterations; dividing the reported time by it gives the
  // cost per key.
  state.counters["keys"] = keys;
}

void BM_loadPrefs_Memory(benchmark::State& state) {
  plat::Context context;
  auto prefs = std::make_unique<plat::MemoryPrefs>();
  // Filling has to come before the move below, which leaves prefs null.
  const int keys = fillEveryKey(*prefs);
  context.setPrefs(std::move(prefs));
  runLoads(state, keys);
}
BENCHMARK(BM_loadPrefs_Memory)->Unit(benchmark::kMicrosecond);

// The game's own store: the file is opened once, as at start-up, then every load reads it.
void BM_loadPrefs_Sqlite(benchmark::State& state) {
  // The random number keeps runs that share the temp directory from opening the same file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("bench_core_prefs_" + std::to_string(std::random_device{}()) + ".db");
  plat::Context context;
  auto prefs = std::make_unique<plat::SqlitePrefs>(path.string());
  const int keys = fillEveryKey(*prefs);
  context.setPrefs(std::move(prefs));
  runLoads(state, keys);
  context.setPrefs(std::make_unique<plat::MemoryPrefs>());  // closes the file
  // SQLite uses the -wal and -shm names for its side files in write-ahead mode. A file that does
  // not exist is no error here: remove just returns false.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}
BENCHMARK(BM_loadPrefs_Sqlite)->Unit(benchmark::kMicrosecond);

// One comma-separated line of the given size in bytes: the time per byte stays flat.
void BM_CSVReader_LongLine(benchmark::State& state) {
  // Starts with a quoted field that holds a comma, then grows by 7 bytes a turn until the size is
  // reached. For 1024 that takes 146 turns and gives 1027 bytes, so the overshoot is at most 6.
  std::string line = "\"a,b\"";
  while (line.size() < static_cast<size_t>(state.range(0))) line += ",v\"\"x\"\"";
  const std::string text = "h\n" + line + "\n";
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::Parse(text));
  // Uses the real text length, 1030 bytes for the 1024 case, so the overshoot and the short first
  // line do not skew the rate. A flat time per byte shows as the same bytes per second at each
  // size.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
}
// Range steps by powers of 8 between its ends by default: 1024, 4096, 32768, 262144 and 1048576
// bytes.
BENCHMARK(BM_CSVReader_LongLine)->Range(1 << 10, 1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
