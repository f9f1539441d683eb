#pragma once
// Seeded maps for the tile-map benchmarks: a square grid with a share of random walls and its
// outer ring blocked, as a tile map (layer 0: 1 wall, 0 floor) with a path finder over it.
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "platform/testing/Harness.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/TileMap.hpp"

namespace bench {

struct GridMap {
  int size = 0;
  std::vector<char> wall;
  // Random walls at the given share.
  GridMap(int n, double density, unsigned seed);
  // Rooms `least` to `most` tiles across in rows and columns, one wall between neighbours, a
  // doorway through every shared wall and a second through a fifth of them.
  static GridMap Rooms(int n, unsigned seed, int least, int most);
  bool Wall(int x, int y) const { return wall[size_t(x) + size_t(y) * size_t(size)] != 0; }
};

class WallMap : public Delve::TileMap {
  PLAT_COMPONENT_NAMED(WallMap, "Bench.WallMap")
 public:
  using Delve::TileMap::Blocked;
  bool Blocked(int32_t index) override { return GetTile(0, index) == 1; }
};

struct Scene {
  Scene(int size, double density, unsigned seed);
  explicit Scene(GridMap walls, unsigned seed);
  // Seeded pairs of distinct tiles inside the flooded area (reachable from each other).
  std::vector<std::pair<Delve::Vector2, Delve::Vector2>> Pairs(int count);

  plat::testing::Harness h;
  GridMap grid;
  WallMap* map = nullptr;
  PathFinder* finder = nullptr;
  Delve::Vector2 origin;  // the flood's start: a floor tile of the largest open area
  std::mt19937 random;
};

}  // namespace bench
