#pragma once
// A tile sheet drawn by code from tile classes (floors, walls, doors, torches, water, light
// levels...), so maps can be seen without art. The classes, their id runs and colours come from a
// JSON description (assets/maps/).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Delve {

struct TileSheet {
  int32_t Width = 0, Height = 0;  // texture size in pixels
  float PixelsPerUnit = 16;       // the tile size in pixels
  // RGBA8, Width * Height * 4 bytes, rows from the top (tile id 0, the top-left tile, starts the
  // data). UVs count v upwards: v = 0 is the bottom row.
  std::vector<uint8_t> Pixels;

  // The RGBA of pixel (x, y), y counted from the bottom as UVs count it.
  const uint8_t* Pixel(int32_t x, int32_t y) const {
    return Pixels.data() + (size_t(Height - 1 - y) * size_t(Width) + size_t(x)) * 4;
  }

  // Draws the sheet described by the JSON text. On a malformed description returns false with a
  // message and leaves `out` alone.
  static bool Generate(std::string_view description, TileSheet& out, std::string& error);
  // Reads and draws assets/maps/<name>.
  static bool Load(const std::string& name, TileSheet& out, std::string& error);
};

}  // namespace Delve
