// Costs of the tile map on a large town-sized map: rewriting every tile of every layer with the
// end-of-frame upload, and a round trip of the whole state through its JSON form.
#include <benchmark/benchmark.h>

#include "platform/testing/Harness.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/Utility.hpp"

namespace {

constexpr int kSize = 256;
constexpr int kLayers = 15;

struct Fixture {
  plat::testing::Harness h;
  Delve::TileMap* map = nullptr;

  Fixture() {
    h.log().setEcho(false);
    Delve::Utility::Random::Seed(1);
    map = &h.make("Map").addComponent<Delve::TileMap>();
    for (int i = 0; i < kLayers; ++i) map->LayerNames.push_back("Layer" + std::to_string(i));
    auto sheet = std::make_shared<Delve::TileSheet>();
    sheet->Width = 64 * 16;
    sheet->Height = 64 * 16;
    sheet->PixelsPerUnit = 16;
    map->Sheet = sheet;
    map->Build(kSize, kSize);
    for (int l = 0; l < kLayers; ++l)
      for (int i = 0; i < kSize * kSize; ++i)
        map->SetTile(l, i, (i * 7 + l) % 4096, static_cast<Delve::TileFlags>(i % 8), false);
    map->Commit();
  }
};

// SetTile on every tile of every layer, then one frame (whose end uploads each layer once).
void BM_SetTileEveryTileAndCommit(benchmark::State& state) {
  Fixture f;
  int round = 0;
  for (auto _ : state) {
    ++round;
    for (int l = 0; l < kLayers; ++l)
      for (int i = 0; i < kSize * kSize; ++i)
        f.map->SetTile(l, i, (i + round) % 4096, static_cast<Delve::TileFlags>((i + round) % 8));
    f.h.frame();
  }
  state.SetItemsProcessed(state.iterations() * kLayers * kSize * kSize);
  state.counters["uploads/layer/frame"] =
      benchmark::Counter(double(f.map->GetLayer(0)->mesh->version() - f.map->Mesh->version() - 1) /
                         double(state.iterations()));
}
BENCHMARK(BM_SetTileEveryTileAndCommit)->Unit(benchmark::kMillisecond);

// Only the end-of-frame upload of all fifteen layers after one change on each.
void BM_CommitFifteenLayers(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    for (int l = 0; l < kLayers; ++l) f.map->SetTile(l, 0, l, Delve::TileFlags::Nothing);
    f.h.frame();
  }
}
BENCHMARK(BM_CommitFifteenLayers)->Unit(benchmark::kMillisecond);

void BM_JsonWrite(benchmark::State& state) {
  Fixture f;
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = f.map->State.ToJson();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

void BM_JsonRoundTrip(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    Delve::StateMap copy;
    std::string error;
    const bool ok = copy.ReadJson(f.map->State.ToJson(), error);
    if (!ok || copy.Layers.size() != size_t(kLayers)) state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(copy.Layers.data());
  }
}
BENCHMARK(BM_JsonRoundTrip)->Unit(benchmark::kMillisecond);

// LoadJson of the whole state: read, validate, build and draw every tile.
void BM_LoadJson(benchmark::State& state) {
  Fixture f;
  const std::string text = f.map->State.ToJson();
  for (auto _ : state) {
    if (!f.map->LoadJson(text)) state.SkipWithError("LoadJson failed");
  }
}
BENCHMARK(BM_LoadJson)->Unit(benchmark::kMillisecond);

}  // namespace
