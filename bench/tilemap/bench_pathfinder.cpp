// The path finder on seeded maps (64², 128², 256²; 0 %, 20 %, 35 % walls, and rooms joined by
// doorways; the outer ring blocked): time per query on seeded pairs of reachable tiles, the validity and length of every
// path, and the cost of rebuilding the grid with its flood (what a door toggle costs). Where the
// standard roguelike library is installed, the same pairs go through its A* (diagonal cost 1.4)
// in the same run, for the ratio and for the optimum our greedy search is compared with.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench_maps.hpp"
#include "tilemap/PathFinder.hpp"

#ifdef CASTLE_HAVE_LIBTCOD
#include <libtcod.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;
using bench::GridMap;

constexpr int kPairs = 200;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double Quantile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[size_t(std::min<double>(double(v.size() - 1), std::floor(q * double(v.size() - 1))))];
}

// Straight steps cost 1, diagonal ones 1.4 (the library's measure); 0 for an invalid path.
double Length(const std::vector<Delve::Vector2>& path) {
  double length = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    const float dx = std::fabs(path[i].x - path[i - 1].x),
                dy = std::fabs(path[i].y - path[i - 1].y);
    length += (dx > 0 && dy > 0) ? 1.4 : 1.0;
  }
  return length;
}

bool Valid(const GridMap& g, const std::vector<Delve::Vector2>& path, Delve::Vector2 a,
           Delve::Vector2 b) {
  if (path.empty() || path.front() != a || path.back() != b) return false;
  for (size_t i = 0; i < path.size(); ++i) {
    if (g.Wall(int(path[i].x), int(path[i].y))) return false;
    if (i == 0) continue;
    const float dx = std::fabs(path[i].x - path[i - 1].x),
                dy = std::fabs(path[i].y - path[i - 1].y);
    if (dx > 1 || dy > 1 || (dx == 0 && dy == 0)) return false;
  }
  return true;
}

void FindPaths(benchmark::State& state, bench::Scene& scene) {
  const int size = scene.grid.size;
  GridMap& g = scene.grid;
  PathFinder& finder = *scene.finder;
  const auto pairs = scene.Pairs(kPairs);
#ifdef CASTLE_HAVE_LIBTCOD
  TCOD_Map* tmap = TCOD_map_new(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      TCOD_map_set_properties(tmap, x, y, !g.Wall(x, y), !g.Wall(x, y));
  TCOD_Path* tpath = TCOD_path_new_using_map(tmap, 1.4f);
#endif
  std::vector<double> ours, theirs;
  int invalid = 0, longer = 0, compared = 0;
  double maxExcess = 0;
  for (auto _ : state) {
    for (const auto& [a, b] : pairs) {
      const auto t0 = Clock::now();
      finder.Find(a, b);
      const auto t1 = Clock::now();
      ours.push_back(Seconds(t0, t1));
      const auto& path = *finder.Path;
      if (!Valid(g, path, a, b)) ++invalid;
#ifdef CASTLE_HAVE_LIBTCOD
      const auto t2 = Clock::now();
      const bool found = TCOD_path_compute(tpath, int(a.x), int(a.y), int(b.x), int(b.y));
      const auto t3 = Clock::now();
      theirs.push_back(Seconds(t2, t3));
      if (found) {
        std::vector<Delve::Vector2> best{a};
        for (int i = 0; i < TCOD_path_size(tpath); ++i) {
          int x = 0, y = 0;
          TCOD_path_get(tpath, i, &x, &y);
          best.emplace_back(float(x), float(y));
        }
        const double excess = Length(path) - Length(best);
        ++compared;
        if (excess > 1e-6) ++longer;
        maxExcess = std::max(maxExcess, excess);
      }
#endif
    }
  }
  state.counters["ours_median_us"] = Quantile(ours, 0.5) * 1e6;
  state.counters["ours_p95_us"] = Quantile(ours, 0.95) * 1e6;
  state.counters["invalid_paths"] = invalid;
#ifdef CASTLE_HAVE_LIBTCOD
  state.counters["tcod_median_us"] = Quantile(theirs, 0.5) * 1e6;
  state.counters["tcod_p95_us"] = Quantile(theirs, 0.95) * 1e6;
  state.counters["ratio_median"] = Quantile(ours, 0.5) / std::max(1e-12, Quantile(theirs, 0.5));
  state.counters["ratio_p95"] = Quantile(ours, 0.95) / std::max(1e-12, Quantile(theirs, 0.95));
  state.counters["longer_share_%"] = compared ? 100.0 * longer / compared : 0;
  state.counters["max_excess"] = maxExcess;
  TCOD_path_delete(tpath);
  TCOD_map_delete(tmap);
#endif
  state.SetItemsProcessed(int64_t(state.iterations()) * kPairs);
}

void BM_FindPath(benchmark::State& state) {
  const int size = int(state.range(0));
  bench::Scene scene(size, double(state.range(1)) / 100.0,
                     7u * unsigned(size) + unsigned(state.range(1)));
  FindPaths(state, scene);
}
BENCHMARK(BM_FindPath)
    ->ArgsProduct({{64, 128, 256}, {0, 20, 35}})
    ->ArgNames({"size", "walls%"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Rooms joined by doorways, 4 to 10 or 2 to 5 tiles across: the search runs into walls and
// around them.
void BM_FindPathRooms(benchmark::State& state) {
  const int size = int(state.range(0)), least = int(state.range(1));
  bench::Scene scene(GridMap::Rooms(size, 13u * unsigned(size), least, least * 5 / 2),
                     13u * unsigned(size));
  FindPaths(state, scene);
}
BENCHMARK(BM_FindPathRooms)
    ->ArgsProduct({{64, 128, 256}, {4, 2}})
    ->ArgNames({"size", "room_min"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The grid rebuild and the flood from the hero: what one door toggle costs.
void BM_SetupMapAndFlood(benchmark::State& state) {
  const int size = int(state.range(0));
  const double density = double(state.range(1)) / 100.0;
  bench::Scene scene(size, density, 7u * unsigned(size) + unsigned(state.range(1)));
  for (auto _ : state) scene.finder->ReachableFrom(scene.origin);
}
BENCHMARK(BM_SetupMapAndFlood)
    ->ArgsProduct({{64, 128, 256}, {0, 20, 35}})
    ->ArgNames({"size", "walls%"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
