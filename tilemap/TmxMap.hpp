#pragma once
// The subset of the TMX map format that tile maps read: the map's width and height, and its
// layers as comma-separated tile ids with the firstgid of the tileset last seen before each.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Delve {

struct TmxMap {
  struct Layer {
    std::string Name;
    std::vector<int32_t> Tiles;  // gids minus firstgid, flip bits masked; entry i is tile index i
  };

  int32_t Width = 0, Height = 0;
  std::vector<Layer> Layers;  // in document order

  // Parses a TMX text. Fails with a message on malformed XML, a missing "map" element or size, a
  // size outside 1..StateMap::MaxSize (checked before any layer is read),
  // data that is not comma-separated text, or a piece that is not a decimal integer.
  static bool Parse(std::string_view text, TmxMap& out, std::string& error);

  // A decimal integer with optional surrounding white space and sign; false when the text is
  // anything else or does not fit 64 bits.
  static bool ParseInteger(std::string_view text, int64_t& out);
};

}  // namespace Delve
