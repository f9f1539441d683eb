// Light and field of view. A turn's light is timed as the game pays for it: the darkening of the
// previous turn's light and the cast of the hero's light together, per view, against the
// standard roguelike library's shadowcasting field of view with walls lit (whose call clears its
// own field first), from the same cells in the same run. The maps: seeded 64², 128² and 256²
// grids (0 %, 20 % and 35 % walls, the outer ring walled) and the shipped dungeon and town
// scenes, each map active and started as in the game; radii 3, 7, 15 and 30. Every view also
// counts the cells the two see differently (the library's set masked to d² < R² and to the
// light area). Then the whole turn (darkening, the hero's light, the torches, the light layer's
// redraw and upload) on the 256² dungeon and on the shipped maps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "bench_maps.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "tilemap/FreeTileMap.hpp"
#include "tilemap/TilemapTypes.hpp"
#include "tilemap/TownTileMap.hpp"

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

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// A lit map under test: the map, which cells take light (the light area, `edge` rings in from
// the border) and which cast shadow.
struct LitView {
  Delve::LitTileMap* map = nullptr;
  int width = 0, height = 0, edge = 0;
  std::vector<char> opaque;
  bool Opaque(int x, int y) const { return opaque[size_t(x) + size_t(y) * size_t(width)] != 0; }
  bool InArea(int x, int y) const {
    return x >= edge && y >= edge && x < width - edge && y < height - edge;
  }
  // Seeded see-through cells of the light area, at least `margin` from its border when the
  // area allows.
  std::vector<std::pair<int, int>> Views(int margin, int count, unsigned seed) const {
    std::mt19937 random(seed);
    const int m = std::min(margin, std::min(width, height) / 2 - edge - 1);
    std::uniform_int_distribution<int> cx(edge + m, width - edge - m - 1),
        cy(edge + m, height - edge - m - 1);
    std::vector<std::pair<int, int>> out;
    while (int(out.size()) < count) {
      const int x = cx(random), y = cy(random);
      if (!Opaque(x, y)) out.emplace_back(x, y);
    }
    return out;
  }
};

// The dungeon map over a seeded grid: walls on the fore layer (6 % of them torches), floor on the
// back layer, every cell unexplored. The map wakes and starts (its fallback room) as in a scene,
// then takes the grid.
struct GridScene {
  plat::testing::Harness h;
  bench::GridMap grid;
  FreeTileMap* map = nullptr;
  LitView view;
  GridScene(int size, double density, unsigned seed) : grid(size, density, seed) {
    h.log().setEcho(false);
    plat::GameObject& obj = h.make("Dungeon");
    obj.setActive(false);
    map = &obj.addComponent<FreeTileMap>();
    map->LayerNames = {"Back", "Fore", "Light"};
    auto sheet = std::make_shared<Delve::TileSheet>();
    sheet->Width = 512;
    sheet->Height = 64;
    map->Sheet = sheet;
    obj.setActive(true);
    h.frame();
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
    h.frame();
    view.map = map;
    view.width = view.height = size;
    view.opaque = grid.wall;
  }
};

// A shipped tile-map scene, loaded and run for a few frames as the game does.
struct ShippedScene {
  plat::testing::Harness h;
  LitView view;
  explicit ShippedScene(const std::string& scene) {
    h.log().setEcho(false);
    plat::registerEngineTypes();
    registerGameTypes();
    registerTilemapTypes();
    plat::Resources::setRoot(CASTLE_ASSETS_DIR);
    plat::SceneManager::get().loadSceneNow(scene);
    h.frames(3);
    Delve::LitTileMap* map = nullptr;
    if (auto* town = plat::findObjectOfType<TownTileMap>()) {
      map = town;
      view.edge = 1;
      Fill(*map, [town](int32_t i) { return town->IsTownBlocked(i, true); });
    } else if (auto* dungeon = plat::findObjectOfType<FreeTileMap>()) {
      map = dungeon;
      Fill(*map, [dungeon](int32_t i) { return dungeon->Blocked(i); });
    }
    view.map = map;
  }
  template <class F>
  void Fill(Delve::LitTileMap& map, F opaque) {
    view.width = map.State.Width;
    view.height = map.State.Height;
    view.opaque.assign(size_t(view.width) * size_t(view.height), 0);
    for (int32_t i = 0; i < view.width * view.height; ++i) view.opaque[size_t(i)] = opaque(i);
  }
};

#ifdef CASTLE_HAVE_LIBTCOD
// The library's map is the light area itself: cells outside it neither cast nor end shadow.
TCOD_Map* LibraryMap(const LitView& view) {
  const int e = view.edge, tw = view.width - 2 * e, th = view.height - 2 * e;
  TCOD_Map* tmap = TCOD_map_new(tw, th);
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x)
      TCOD_map_set_properties(tmap, x, y, !view.Opaque(x + e, y + e), !view.Opaque(x + e, y + e));
  return tmap;
}
#endif

// One timed light turn per view: darkening and cast against the library's field of view.
void LightTurns(benchmark::State& state, const LitView& view, int r) {
  if (!view.map) {
    state.SkipWithError("no lit map");
    return;
  }
  Delve::LitTileMap& map = *view.map;
  const auto views = view.Views(r + 1, 100, unsigned(r) * 31u + 7u);
#ifdef CASTLE_HAVE_LIBTCOD
  const int e = view.edge;
  TCOD_Map* tmap = LibraryMap(view);
#endif
  std::vector<double> ours, theirs;
  int64_t differing = 0, seen = 0;
  for (auto _ : state) {
    for (const auto& [x, y] : views) {
      const auto t0 = Clock::now();
      map.Darken();
      map.EmitLightFrom(x, y, r);
      const auto t1 = Clock::now();
      ours.push_back(Seconds(t0, t1));
#ifdef CASTLE_HAVE_LIBTCOD
      const auto t2 = Clock::now();
      TCOD_map_compute_fov(tmap, x - e, y - e, r, true, FOV_SHADOW);
      const auto t3 = Clock::now();
      theirs.push_back(Seconds(t2, t3));
      state.PauseTiming();
      for (int cy = y - r; cy <= y + r; ++cy)
        for (int cx = x - r; cx <= x + r; ++cx) {
          if (!view.InArea(cx, cy)) continue;
          const int d2 = (cx - x) * (cx - x) + (cy - y) * (cy - y);
          const bool theirsSees = d2 < r * r && TCOD_map_is_in_fov(tmap, cx - e, cy - e);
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

void BM_LightTurn(benchmark::State& state) {
  const int size = int(state.range(0)), r = int(state.range(1));
  GridScene scene(size, double(state.range(2)) / 100.0,
                  11u * unsigned(size) + unsigned(state.range(2)));
  LightTurns(state, scene.view, r);
}
BENCHMARK(BM_LightTurn)
    ->ArgsProduct({{64, 128, 256}, {3, 7, 15, 30}, {0, 20, 35}})
    ->ArgNames({"size", "radius", "walls%"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_LightTurnShipped(benchmark::State& state, const char* scene) {
  ShippedScene s(scene);
  LightTurns(state, s.view, int(state.range(0)));
}
BENCHMARK_CAPTURE(BM_LightTurnShipped, Dungeon, "Dungeon")
    ->ArgName("radius")
    ->Arg(3)->Arg(7)->Arg(15)->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_LightTurnShipped, Town, "Town")
    ->ArgName("radius")
    ->Arg(3)->Arg(7)->Arg(15)->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The whole turn with the map's own radius: darken, the hero's light, two torch passes and the
// light layer's redraw and upload, the hero walking one seeded view per turn; beside it the
// library's field of view from the same cells.
void WholeTurns(benchmark::State& state, const LitView& view) {
  if (!view.map) {
    state.SkipWithError("no lit map");
    return;
  }
  Delve::LitTileMap& map = *view.map;
  const int r = map.LightRadius();
  const auto views = view.Views(r + 1, 400, 9);
  std::vector<double> ours, theirs;
#ifdef CASTLE_HAVE_LIBTCOD
  TCOD_Map* tmap = LibraryMap(view);
#endif
  size_t i = 0;
  for (auto _ : state) {
    const auto& [x, y] = views[i++ % views.size()];
    const auto t0 = Clock::now();
    map.Light(Delve::Vector2(float(x), float(y)), r);
    const auto t1 = Clock::now();
    ours.push_back(Seconds(t0, t1));
#ifdef CASTLE_HAVE_LIBTCOD
    state.PauseTiming();
    const auto t2 = Clock::now();
    TCOD_map_compute_fov(tmap, x - view.edge, y - view.edge, r, true, FOV_SHADOW);
    const auto t3 = Clock::now();
    theirs.push_back(Seconds(t2, t3));
    state.ResumeTiming();
#endif
  }
  state.counters["ours_median_us"] = Median(ours) * 1e6;
#ifdef CASTLE_HAVE_LIBTCOD
  state.counters["tcod_median_us"] = Median(theirs) * 1e6;
  state.counters["ratio"] = Median(ours) / std::max(1e-12, Median(theirs));
  TCOD_map_delete(tmap);
#endif
}

void BM_WholeTurn256(benchmark::State& state) {
  GridScene scene(256, 0.2, 5);
  WholeTurns(state, scene.view);
}
BENCHMARK(BM_WholeTurn256)->Unit(benchmark::kMicrosecond);

void BM_WholeTurnShipped(benchmark::State& state, const char* scene) {
  ShippedScene s(scene);
  WholeTurns(state, s.view);
}
BENCHMARK_CAPTURE(BM_WholeTurnShipped, Dungeon, "Dungeon")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_WholeTurnShipped, Town, "Town")->Unit(benchmark::kMicrosecond);

}  // namespace
