#pragma once
#include <cstdint>

namespace Delve {

// How a tile is drawn: any combination of the bits is allowed. The quarter turn is applied
// before the mirrors, whatever order the bits were set in.
enum class TileFlags : int32_t {
  Nothing = 0,
  FlipX = 1,  // mirrored left to right
  FlipY = 2,  // mirrored top to bottom
  Rot90 = 4,  // a quarter turn counter-clockwise
};

constexpr TileFlags operator|(TileFlags a, TileFlags b) {
  return static_cast<TileFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr TileFlags operator&(TileFlags a, TileFlags b) {
  return static_cast<TileFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(TileFlags set, TileFlags flag) { return (set & flag) == flag; }

}  // namespace Delve
