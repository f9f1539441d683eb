#include "platform/backend/sdl/InkCrop.hpp"

#include <algorithm>
#include <utility>

namespace plat::sdl {

void cropToInk(const ArtRegion& r, bool mirrored, bool flipY, Vec2 corners[4], SDL_FPoint uvs[4]) {
  // Of the picture (left to right, top to bottom), the part to draw.
  const float fx0 = float(std::max(0, r.inkX0 - 1)) / float(r.width),
              fx1 = float(std::min(r.width, r.inkX1 + 1)) / float(r.width),
              fy0 = float(std::max(0, r.inkY0 - 1)) / float(r.height),
              fy1 = float(std::min(r.height, r.inkY1 + 1)) / float(r.height);
  if (fx0 <= 0 && fx1 >= 1 && fy0 <= 0 && fy1 >= 1) return;
  const float du = r.u1 - r.u0, dv = r.v1 - r.v0;
  float u0 = r.u0 + fx0 * du, u1 = r.u0 + fx1 * du, v0 = r.v0 + fy0 * dv, v1 = r.v0 + fy1 * dv;
  // The same along the quad's axes: s from its left edge, t from its lower edge.
  float s0 = fx0, s1 = fx1, t0 = 1 - fy1, t1 = 1 - fy0;
  if (mirrored) {
    std::swap(u0, u1);
    s0 = 1 - fx1;
    s1 = 1 - fx0;
  }
  if (flipY) {
    std::swap(v0, v1);
    t0 = fy0;
    t1 = fy1;
  }
  const Vec2 base = corners[0], ax = corners[1] - corners[0], ay = corners[3] - corners[0];
  corners[0] = base + ax * s0 + ay * t0;
  corners[1] = base + ax * s1 + ay * t0;
  corners[2] = base + ax * s1 + ay * t1;
  corners[3] = base + ax * s0 + ay * t1;
  uvs[0] = {u0, v1};
  uvs[1] = {u1, v1};
  uvs[2] = {u1, v0};
  uvs[3] = {u0, v0};
}

}  // namespace plat::sdl
