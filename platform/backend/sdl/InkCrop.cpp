#include "platform/backend/sdl/InkCrop.hpp"

#include <algorithm>
#include <utility>

namespace plat::sdl {

void cropToInk(const ArtRegion& r, bool mirrored, bool flipY, Vec2 corners[4], SDL_FPoint uvs[4]) {
  cropToTexels(r, r.inkX0 - 1, r.inkY0 - 1, r.inkX1 + 1, r.inkY1 + 1, mirrored, flipY, corners,
               uvs);
}

void cropToTexels(const ArtRegion& r, int x0, int y0, int x1, int y1, bool mirrored, bool flipY,
                  Vec2 corners[4], SDL_FPoint uvs[4]) {
  // Of the picture (left to right, top to bottom), the part to draw.
  const float fx0 = float(std::max(0, x0)) / float(r.width),
              fx1 = float(std::min(r.width, x1)) / float(r.width),
              fy0 = float(std::max(0, y0)) / float(r.height),
              fy1 = float(std::min(r.height, y1)) / float(r.height);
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

int cropToInkBands(const ArtRegion& r, bool mirrored, bool flipY, const Vec2 corners[4],
                   const SDL_FPoint uvs[4], Vec2 out[][4], SDL_FPoint outUvs[][4]) {
  if (r.bandCount < 2) return 0;
  auto span = [&](int a0, int a1, int size) { return std::min(size, a1) - std::max(0, a0); };
  const long whole = long(span(r.inkX0 - 1, r.inkX1 + 1, r.width)) *
                     span(r.inkY0 - 1, r.inkY1 + 1, r.height);
  long strips = 0;
  int n = 0;
  for (int b = 0; b < r.bandCount; ++b) {
    const ArtRegion::Band& band = r.bands[size_t(b)];
    if (band.x1 <= band.x0) continue;
    // The outer bands reach the texel beyond the ink; the inner ones meet edge to edge.
    const int y0 = b == 0 ? band.y0 - 1 : band.y0;
    const int y1 = b == r.bandCount - 1 ? band.y1 + 1 : band.y1;
    for (int i = 0; i < 4; ++i) {
      out[n][i] = corners[i];
      outUvs[n][i] = uvs[i];
    }
    cropToTexels(r, band.x0 - 1, y0, band.x1 + 1, y1, mirrored, flipY, out[n], outUvs[n]);
    strips += long(span(band.x0 - 1, band.x1 + 1, r.width)) * span(y0, y1, r.height);
    ++n;
  }
  // Each strip is a draw of its own: worth it only for a good share less.
  return strips * 10 <= whole * 8 ? n : 0;
}

}  // namespace plat::sdl
