#pragma once
#include <cstdint>
#include <vector>

#include "tilemap/TileFlags.hpp"

namespace Delve {

// One layer of a map: a tile id and flags per tile, entry x + y * Width for tile (x, y), row 0 at
// the bottom. -1 marks an empty tile (every negative id is drawn empty). Flags may be empty; the
// map fills them with Nothing when it is built.
struct StateLayer {
  std::vector<int32_t> Tiles;
  std::vector<TileFlags> Flags;

  bool operator==(const StateLayer&) const = default;
};

}  // namespace Delve
