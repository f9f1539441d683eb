#pragma once
#include <cstdint>

namespace Delve {

// The eight compass directions of the map; +y is North, +x is East.
enum class DirectionType : int32_t {
  None = -1,
  North = 0,
  East = 1,
  South = 2,
  West = 3,
  NorthEast = 4,
  SouthEast = 5,
  SouthWest = 6,
  NorthWest = 7,
};

}  // namespace Delve
