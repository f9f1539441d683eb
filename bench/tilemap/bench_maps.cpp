#include "bench_maps.hpp"

#include "platform/core/Log.hpp"

namespace bench {

GridMap::GridMap(int n, double density, unsigned seed) : size(n), wall(size_t(n) * size_t(n), 0) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> share(0, 1);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const bool ring = x == 0 || y == 0 || x == n - 1 || y == n - 1;
      wall[size_t(x) + size_t(y) * size_t(n)] = ring || share(random) < density;
    }
}

Scene::Scene(int size, double density, unsigned seed) : grid(size, density, seed), random(seed) {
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
  finder->ReachableFrom(origin);
}

std::vector<std::pair<Delve::Vector2, Delve::Vector2>> Scene::Pairs(int count) {
  std::vector<Delve::Vector2> reachable;
  for (int y = 0; y < grid.size; ++y)
    for (int x = 0; x < grid.size; ++x)
      if (finder->IsReachable(Delve::Vector2(float(x), float(y))) && !grid.Wall(x, y))
        reachable.emplace_back(float(x), float(y));
  std::vector<std::pair<Delve::Vector2, Delve::Vector2>> out;
  if (reachable.size() < 2) return out;
  std::uniform_int_distribution<size_t> pick(0, reachable.size() - 1);
  while (int(out.size()) < count) {
    const Delve::Vector2 a = reachable[pick(random)], b = reachable[pick(random)];
    if (a != b) out.emplace_back(a, b);
  }
  return out;
}

}  // namespace bench
