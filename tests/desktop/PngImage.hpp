#pragma once
// A PNG read back for checking: pixels by window position (top-left origin) or by view
// position (lower-left origin, y up, the view filling the image).
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <utility>

#include "platform/core/Math.hpp"

namespace desktoptest {

struct PngImage {
  SDL_Surface* s = nullptr;
  explicit PngImage(const std::string& path) {
    if (SDL_Surface* raw = IMG_Load(path.c_str())) {
      s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
      SDL_FreeSurface(raw);
    }
  }
  ~PngImage() {
    if (s) SDL_FreeSurface(s);
  }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  SDL_Color at(int x, int y) const {
    const uint8_t* p =
        static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  SDL_Color atView(int x, int y) const { return at(x, s->h - 1 - y); }
  // Pixels of a view rectangle that satisfy `pred`.
  template <class F>
  int countIn(plat::Rect r, F pred) const {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
      for (int x = int(r.x); x < int(r.x + r.w); ++x)
        if (pred(atView(x, y))) ++n;
    return n;
  }
  template <class F>
  float share(plat::Rect r, F pred) const {
    int all = std::max(0, int(r.x + r.w) - int(r.x)) * std::max(0, int(r.y + r.h) - int(r.y));
    return all ? float(countIn(r, pred)) / float(all) : 0;
  }
};

// Writes a w × h PNG whose pixel (x, y) (rows from the top) is `px(x, y)`, an SDL_Color; false
// when it cannot be written.
template <class F>
bool writePng(const std::string& path, int w, int h, F&& px) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const SDL_Color c = std::forward<F>(px)(x, y);
      uint8_t* p = static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch) + size_t(x) * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = c.a;
    }
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace desktoptest
