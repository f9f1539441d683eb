#pragma once
// A picture's quad cut to the part of its picture that is not wholly clear (with a texel
// around it, which linear filtering reaches): drawing the rest would leave what lies below as
// it is, yet a renderer that shades every pixel of a triangle (Mesa's) pays for each of them.
#include <SDL.h>

#include "platform/backend/sdl/ArtAtlas.hpp"
#include "platform/core/Math.hpp"

namespace plat::sdl {

// `corners`: the quad from its lower left, counter-clockwise, in any units; `uvs`: their
// texture coordinates on `r`'s page (the picture mirrored and flipped as the flags say). Both
// are cut in place; a picture whose clear texels are not more than that one around stays.
void cropToInk(const ArtRegion& r, bool mirrored, bool flipY, Vec2 corners[4], SDL_FPoint uvs[4]);

// The same quad cut to the texels [x0, x1) × [y0, y1) of the picture (from its top-left corner).
void cropToTexels(const ArtRegion& r, int x0, int y0, int x1, int y1, bool mirrored, bool flipY,
                  Vec2 corners[4], SDL_FPoint uvs[4]);

// The quad as the strips of `r`'s ink bands (each with the texel around it that filtering
// reaches; together they change the same pixels as the whole ink box): up to kBands quads in
// `out` / `outUvs`, and how many. 0 when the bands would save little over cropToInk.
int cropToInkBands(const ArtRegion& r, bool mirrored, bool flipY, const Vec2 corners[4],
                   const SDL_FPoint uvs[4], Vec2 out[][4], SDL_FPoint outUvs[][4]);

}  // namespace plat::sdl
