#pragma once
// The whole content of a tile map as plain data, and its JSON form:
// {"X":..,"Y":..,"Width":..,"Height":..,"Layers":[{"Tiles":[..],"Flags":[..]},..]}
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tilemap/StateLayer.hpp"

namespace Delve {

struct StateMap {
  int32_t X = 0, Y = 0;  // the hero's start tile
  int32_t Width = 0, Height = 0;
  std::vector<StateLayer> Layers;  // in the order of the map's layer names; 0 is furthest back

  // Largest width and height a map may have.
  static constexpr int32_t MaxSize = 4096;

  bool operator==(const StateMap&) const = default;

  // The JSON form, keys in the order X, Y, Width, Height, Layers (and Tiles, Flags per layer).
  std::string ToJson() const;

  // Reads a JSON text into this state: every key present replaces its field, absent keys keep
  // theirs; "Layers" replaces the whole list, and a layer without "Flags" gets none. Malformed
  // text (not JSON, wrong value types, numbers outside 32 bits) leaves the state untouched and
  // returns false with a message naming what is wrong.
  bool ReadJson(std::string_view text, std::string& error);

  // True when the state can be drawn by a map with `layerNames` layer names: width and height in
  // 1..MaxSize, 1..layerNames layers, each with Width * Height tiles and that many flags or none.
  bool Validate(size_t layerNames, std::string& error) const;
};

}  // namespace Delve
