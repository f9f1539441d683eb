/*
 * Keeps the pixels row by row in one vector, with pixel (x, y) at y * width + x, and clips access
 * at the edges. The writing methods change the vector in place and raise version_; the reading
 * ones leave it alone.
 */
#include "platform/render/Texture.hpp"

#include <cmath>

namespace plat {

Rgba8 Rgba8::from(Color c) {
  // Rounds to the nearest step instead of cutting off: 0.5 * 255 = 127.5 becomes 128.
  auto b = [](float v) { return uint8_t(std::lround(clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Raising both sides to 1 keeps px_ from being empty, which sample() needs because it indexes
// without a bounds check.
Texture::Texture(int width, int height, std::string name)
    : name_(std::move(name)), w_(std::max(1, width)), h_(std::max(1, height)) {
  px_.resize(size_t(w_) * size_t(h_));
}

std::shared_ptr<Texture> Texture::create(int width, int height, std::string name) {
  return std::make_shared<Texture>(width, height, std::move(name));
}

void Texture::setPixel(int x, int y, Rgba8 c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[size_t(y) * size_t(w_) + size_t(x)] = c;
  ++version_;
}

Rgba8 Texture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
  return px_[size_t(y) * size_t(w_) + size_t(x)];
}

void Texture::fill(Rgba8 c) {
  std::fill(px_.begin(), px_.end(), c);
  ++version_;
}

void Texture::fillRect(int x, int y, int w, int h, Rgba8 c) {
  // Clips to the texture: x = -2, w = 5 fills columns 0 to 2. A rectangle wholly outside, or of
  // negative size, leaves the loops empty.
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
  for (int j = y0; j < y1; ++j)
    for (int i = x0; i < x1; ++i) px_[size_t(j) * size_t(w_) + size_t(i)] = c;
  ++version_;
}

Rgba8 Texture::sample(Vec2 uv) const {
  float u = uv.x, v = uv.y;
  if (wrapMode == WrapMode::Repeat) {
    // Keeps the fractional part, for negative values too: -0.25 - (-1) = 0.75.
    u -= std::floor(u);
    v -= std::floor(v);
  } else {
    u = clamp01(u);
    v = clamp01(v);
  }
  // A coordinate of exactly 1 would land one past the last pixel: at width 4 it gives 4, which is
  // lowered to 3.
  int x = std::min(w_ - 1, int(u * float(w_)));
  int y = std::min(h_ - 1, int(v * float(h_)));
  return px_[size_t(y) * size_t(w_) + size_t(x)];
}

}  // namespace plat
