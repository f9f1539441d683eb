#pragma once
// A texture made by code: RGBA8 pixels, row 0 at the bottom, drawn with point filtering.
// Every change bumps `version()` so the desktop renderer knows when to upload it again.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 from(Color c);
  Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class Texture {
 public:
  // Width and height of at least 1 (smaller values are raised); starts fully transparent.
  Texture(int width, int height, std::string name = "");
  static std::shared_ptr<Texture> create(int width, int height, std::string name = "");

  const std::string& name() const { return name_; }
  int width() const { return w_; }
  int height() const { return h_; }
  FilterMode filterMode = FilterMode::Point;
  WrapMode wrapMode = WrapMode::Clamp;

  // Writes outside the texture are ignored; reads outside it give transparent black.
  void setPixel(int x, int y, Rgba8 c);
  void setPixel(int x, int y, Color c) { setPixel(x, y, Rgba8::from(c)); }
  Rgba8 pixel(int x, int y) const;
  void fill(Rgba8 c);
  void fillRect(int x, int y, int w, int h, Rgba8 c);
  // Reads through the wrap mode at normalised coordinates, point filtered.
  Rgba8 sample(Vec2 uv) const;
  const std::vector<Rgba8>& pixels() const { return px_; }
  uint64_t version() const { return version_; }

 private:
  std::string name_;
  int w_, h_;
  std::vector<Rgba8> px_;
  uint64_t version_ = 1;
};

}  // namespace plat
