#include "platform/backend/sdl/Letterbox.hpp"

#include <algorithm>

namespace plat::sdl {

Letterbox Letterbox::fit(int windowW, int windowH, int aspectW, int aspectH) {
  Letterbox b;
  b.windowW = std::max(windowW, 1);
  b.windowH = std::max(windowH, 1);
  // Widest view of the aspect that fits: full width unless that would be too tall.
  long long wByH = (long long)b.windowH * aspectW / aspectH;
  if (wByH <= b.windowW) {
    b.h = b.windowH;
    b.w = int(std::max(1LL, wByH));
  } else {
    b.w = b.windowW;
    b.h = int(std::max(1LL, (long long)b.windowW * aspectH / aspectW));
  }
  b.x = (b.windowW - b.w) / 2;
  b.y = (b.windowH - b.h) / 2;
  return b;
}

void Letterbox::toView(float wx, float wy, float& vx, float& vy) const {
  vx = std::clamp(wx - float(x), 0.0f, float(w - 1));
  // The top row of the view is row h-1 in the game's upward count.
  vy = std::clamp(float(y + h - 1) - wy, 0.0f, float(h - 1));
}

void Letterbox::toWindow(float vx, float vy, float& wx, float& wy) const {
  wx = float(x) + vx;
  wy = float(y + h) - vy;
}

}  // namespace plat::sdl
