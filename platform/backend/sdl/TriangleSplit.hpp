#pragma once
// Splitting large turned triangles before SDL's software renderer gets them. That renderer's
// triangle path reads outside the texture when a textured triangle is large and its picture is
// turned or sheared (seen with big quarter-turned sprites: the texel it works out overflows), so
// such triangles are given to it in pieces. Upright triangles (their picture only scaled or
// mirrored) take its exact copy path and are left whole.
#include <SDL.h>

#include <vector>

namespace plat::sdl {

// Splits each triangle of `idx` (three indices into `verts` per triangle) whose picture is turned
// or sheared and whose area is over `maxArea` square pixels into four at its edges' midpoints,
// again until every piece is at most `maxArea`. New corners are appended to `verts`, their
// texture coordinates and colours taken halfway along the edges (the picture maps the same).
void splitTurnedTriangles(std::vector<SDL_Vertex>& verts, std::vector<int>& idx, float maxArea);

}  // namespace plat::sdl
