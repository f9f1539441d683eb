#pragma once
// Small conversions the desktop renderer's files share.
#include <SDL.h>

#include <cmath>

#include "platform/core/Math.hpp"

namespace plat::sdl {

inline SDL_Color toSdl(Color c) {
  return {Uint8(std::lround(clamp01(c.r) * 255)), Uint8(std::lround(clamp01(c.g) * 255)),
          Uint8(std::lround(clamp01(c.b) * 255)), Uint8(std::lround(clamp01(c.a) * 255))};
}

// `v` turned `deg` degrees counter-clockwise.
inline Vec2 rotate(Vec2 v, float deg) {
  float a = deg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace plat::sdl
