/*
 * Builds the seeded wall grids and turns one into a tile map with a path finder whose flood is
 * ready to query. A grid comes from random walls or from rooms; the scene copies it into layer 0,
 * commits it, and only then lets the finder flood it. Pairs reads that last flood, so flooding
 * from elsewhere changes what it returns.
 */
#include "bench_maps.hpp"

#include "platform/core/Log.hpp"

namespace bench {

GridMap::GridMap(int n, double density, unsigned seed) : size(n), wall(size_t(n) * size_t(n), 0) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> share(0, 1);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool ring = x == 0 || y == 0 || x == n - 1 || y == n - 1;
      // Ring cells draw no random number, so reordering this test would change the map of every
      // seed. Density 0 leaves just the ring.
      wall[size_t(x) + size_t(y) * size_t(n)] = ring || share(random) < density;
    }
}

// Needs most >= least, as the spacing is drawn modulo most - least + 1.
GridMap GridMap::Rooms(int n, unsigned seed, int least, int most) {
  std::mt19937 random(seed);
  GridMap g(n, 0, seed);
  // Wall lines at seeded spacings, along x and along y.
  auto lines = [&] {
    std::vector<int> at{0};
    while (at.back() < n - 1) {
      const int across = least + int(random() % unsigned(most - least + 1));
      // The last line is clamped to the border, so the last room may be narrower than least: with
      // n = 64, a line at 60 and 4 across, 65 becomes 63 and two tiles remain.
      at.push_back(std::min(n - 1, at.back() + 1 + across));
    }
    return at;
  };
  const std::vector<int> xs = lines(), ys = lines();
  auto set = [&](int x, int y, bool w) { g.wall[size_t(x) + size_t(y) * size_t(n)] = w; };
  for (const int x : xs)
    for (int y = 0; y < n; ++y) set(x, y, true);
  for (const int y : ys)
    for (int x = 0; x < n; ++x) set(x, y, true);
  // A doorway through each wall piece between two rooms (the outer ring stays shut).
  auto doors = [&](const std::vector<int>& across, const std::vector<int>& along, bool vertical) {
    for (size_t i = 1; i + 1 < across.size(); ++i)
      for (size_t k = 0; k + 1 < along.size(); ++k) {
        const int lo = along[k] + 1, hi = along[k + 1] - 1;
        // Lines side by side, such as 62 and 63, give lo 63 and hi 62: no room, and the modulo
        // below would be by zero.
        if (hi < lo) continue;
        // Two draws may hit the same tile and leave one doorway.
        const int count = random() % 5 == 0 ? 2 : 1;
        for (int d = 0; d < count; ++d) {
          const int p = lo + int(random() % unsigned(hi - lo + 1));
          if (vertical)
            set(across[i], p, false);
          else
            set(p, across[i], false);
        }
      }
  };
  doors(xs, ys, true);
  doors(ys, xs, false);
  return g;
}

Scene::Scene(int size, double density, unsigned seed) : Scene(GridMap(size, density, seed), seed) {}

Scene::Scene(GridMap walls, unsigned seed) : grid(std::move(walls)), random(seed) {
  const int size = grid.size;
  h.log().setEcho(false);
  map = &h.make("Map").addComponent<WallMap>();
  map->LayerNames = {"Walls"};
  map->Build(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      map->SetTile(0, x, y, grid.Wall(x, y) ? 1 : 0, Delve::TileFlags::Nothing, false);
  map->Commit();
  finder = &h.make("PathFinder").addComponent<PathFinder>();
  finder->Map = plat::Ref<Delve::TileMap>(map);
  // The flood starts where it reaches the most tiles among a few seeded tries.
  std::uniform_int_distribution<int> coord(1, size - 2);
  size_t best = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    const int x = coord(random), y = coord(random);
    if (grid.Wall(x, y)) continue;
    finder->ReachableFrom(Delve::Vector2(float(x), float(y)));
    size_t reached = 0;
    for (int ty = 0; ty < size; ++ty)
      for (int tx = 0; tx < size; ++tx)
        reached += finder->IsReachable(Delve::Vector2(float(tx), float(ty))) ? 1 : 0;
    if (reached > best) {
      best = reached;
      origin = Delve::Vector2(float(x), float(y));
    }
  }
  // The last try need not have been the best, so the flood is run again from the chosen origin.
  finder->ReachableFrom(origin);
}

std::vector<std::pair<Delve::Vector2, Delve::Vector2>> Scene::Pairs(int count) {
  std::vector<Delve::Vector2> reachable;
  for (int y = 0; y < grid.size; ++y)
    for (int x = 0; x < grid.size; ++x)
      if (finder->IsReachable(Delve::Vector2(float(x), float(y))) && !grid.Wall(x, y))
        reachable.emplace_back(float(x), float(y));
  std::vector<std::pair<Delve::Vector2, Delve::Vector2>> out;
  // With fewer than two tiles the loop below could never find a distinct pair.
  if (reachable.size() < 2) return out;
  std::uniform_int_distribution<size_t> pick(0, reachable.size() - 1);
  while (int(out.size()) < count) {
    const Delve::Vector2 a = reachable[pick(random)], b = reachable[pick(random)];
    if (a != b) out.emplace_back(a, b);
  }
  return out;
}

}  // namespace bench
