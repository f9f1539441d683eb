// Light and field of view on the seeded maps: the time of one cast of the hero's light at radii
// 3, 7, 15 and 30 from seeded floor cells at least R + 1 from every edge, each after the
// previous cast was darkened as a turn does; where the standard
// roguelike library is installed, its shadowcasting field of view (walls lit) from the same
// cells in the same run, and the cells the two see differently once the library's set is masked
// to d² < R². Then a whole turn of the dungeon on a 256 × 256 map (darkening, the hero's light,
// two torch passes, the light layer's upload) and the darkening alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "bench_maps.hpp"
#include "tilemap/FreeTileMap.hpp"

#ifdef CASTLE_HAVE_LIBTCOD
#include <libtcod.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The dungeon map over a seeded grid: walls on the fore layer (6 % of them torches), floor on the
// back layer, every cell unexplored.
struct LitScene {
  plat::testing::Harness h;
  bench::GridMap grid;
  FreeTileMap* map = nullptr;
  LitScene(int size, double density, unsigned seed) : grid(size, density, seed) {
    h.log().setEcho(false);
    plat::GameObject& obj = h.make("Dungeon");
    obj.setActive(false);
    map = &obj.addComponent<FreeTileMap>();
    map->LayerNames = {"Back", "Fore", "Light"};
    auto sheet = std::make_shared<Delve::TileSheet>();
    sheet->Width = 512;
    sheet->Height = 64;
    map->Sheet = sheet;
    map->Build(size, size);
    std::mt19937 random(seed + 1);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        map->SetTile(0, x, y, FreeTileMap::Floor0, false);
        const int fore = !grid.Wall(x, y)     ? -1
                         : random() % 100 < 6 ? int(FreeTileMap::WallTorch0)
                                              : int(FreeTileMap::Wall0);
        map->SetTile(1, x, y, fore, false);
      }
    map->Dark();
    map->Commit();
    map->FindTorches();
  }
  // Seeded floor cells at least r + 1 from every edge.
  std::vector<std::pair<int, int>> Views(int r, int count, unsigned seed) const {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coord(r + 1, grid.size - r - 2);
    std::vector<std::pair<int, int>> out;
    while (int(out.size()) < count) {
      const int x = coord(random), y = coord(random);
      if (!grid.Wall(x, y)) out.emplace_back(x, y);
    }
    return out;
  }
};

void BM_EmitLightFrom(benchmark::State& state) {
  const int size = int(state.range(0)), r = int(state.range(1));
  const double density = double(state.range(2)) / 100.0;
  LitScene scene(size, density, 11u * unsigned(size) + unsigned(state.range(2)));
  FreeTileMap& map = *scene.map;
  const auto views = scene.Views(r, 100, unsigned(r));
#ifdef CASTLE_HAVE_LIBTCOD
  TCOD_Map* tmap = TCOD_map_new(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      TCOD_map_set_properties(tmap, x, y, !scene.grid.Wall(x, y), !scene.grid.Wall(x, y));
#endif
  std::vector<double> ours, theirs;
  int64_t differing = 0, seen = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : views) {
      // As in a turn: the previous light turned into explored cells, then the new cast.
      state.PauseTiming();
      map.Darken();
      state.ResumeTiming();
      const auto t0 = Clock::now();
      map.EmitLightFrom(x, y, r);
      const auto t1 = Clock::now();
      ours.push_back(std::chrono::duration<double>(t1 - t0).count());
#ifdef CASTLE_HAVE_LIBTCOD
      const auto t2 = Clock::now();
      TCOD_map_compute_fov(tmap, x, y, r, true, FOV_SHADOW);
      const auto t3 = Clock::now();
      theirs.push_back(std::chrono::duration<double>(t3 - t2).count());
      state.PauseTiming();
      for (int cy = y - r; cy <= y + r; ++cy)
        for (int cx = x - r; cx <= x + r; ++cx) {
          const int d2 = (cx - x) * (cx - x) + (cy - y) * (cy - y);
          const bool theirsSees = d2 < r * r && TCOD_map_is_in_fov(tmap, cx, cy);
          const bool oursSees = map.IsLight(cx, cy);
          seen += oursSees ? 1 : 0;
          differing += oursSees != theirsSees ? 1 : 0;
        }
      state.ResumeTiming();
#endif
    }
  }
  state.counters["ours_median_us"] = Median(ours) * 1e6;
#ifdef CASTLE_HAVE_LIBTCOD
  state.counters["tcod_median_us"] = Median(theirs) * 1e6;
  state.counters["ratio"] = Median(ours) / std::max(1e-12, Median(theirs));
  state.counters["sym_diff_per_call"] =
      double(differing) / double(std::max<size_t>(1, ours.size()));
  state.counters["lit_per_call"] = double(seen) / double(std::max<size_t>(1, ours.size()));
  TCOD_map_delete(tmap);
#endif
}
BENCHMARK(BM_EmitLightFrom)
    ->ArgsProduct({{256}, {3, 7, 15, 30}, {0, 20, 35}})
    ->ArgNames({"size", "radius", "walls%"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// One dungeon turn on 256 × 256: darken, the hero's light (radius 3), two torch passes and the
// upload of the light layer, walking the hero one cell per turn.
void BM_DungeonTurn(benchmark::State& state) {
  LitScene scene(256, 0.2, 5);
  FreeTileMap& map = *scene.map;
  const auto views = scene.Views(3, 400, 9);
  size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = views[i++ % views.size()];
    map.Light(Delve::Vector2(float(x), float(y)), map.LightRadius());
  }
}
BENCHMARK(BM_DungeonTurn)->Unit(benchmark::kMillisecond);

// The darkening alone: every cell of the light area visited, the previous turn's light turned
// into explored cells.
void BM_Darken(benchmark::State& state) {
  LitScene scene(256, 0.2, 5);
  FreeTileMap& map = *scene.map;
  const auto views = scene.Views(3, 400, 9);
  size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto& [x, y] = views[i++ % views.size()];
    map.EmitLightFrom(x, y, 3);
    state.ResumeTiming();
    map.Darken();
  }
}
BENCHMARK(BM_Darken)->Unit(benchmark::kMillisecond);

}  // namespace
