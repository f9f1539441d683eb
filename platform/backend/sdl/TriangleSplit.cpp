/*
 * Cuts large triangles whose texture is turned or sheared into smaller ones, and leaves small or
 * upright ones whole. Candidates are picked by area and texture gradients, then split quarters
 * each one recursively at its edge midpoints. New vertices are appended to the caller's list, so
 * existing indices stay valid, and the index list is replaced at the end.
 */
#include "platform/backend/sdl/TriangleSplit.hpp"

#include <cmath>
#include <cstdint>

namespace plat::sdl {
namespace {

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  const auto mid = [](float p, float q) { return (p + q) * 0.5f; };
  // Halves round up, 10 and 13 giving 12, and swapping the ends changes nothing, so triangles
  // sharing an edge compute the same midpoint.
  const auto midByte = [](uint8_t p, uint8_t q) { return uint8_t((unsigned(p) + q + 1) / 2); };
  SDL_Vertex v;
  v.position = {mid(a.position.x, b.position.x), mid(a.position.y, b.position.y)};
  v.tex_coord = {mid(a.tex_coord.x, b.tex_coord.x), mid(a.tex_coord.y, b.tex_coord.y)};
  v.color = {midByte(a.color.r, b.color.r), midByte(a.color.g, b.color.g),
             midByte(a.color.b, b.color.b), midByte(a.color.a, b.color.a)};
  return v;
}

float areaOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  return std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                   (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
         0.5f;
}

// Whether the picture on the triangle is only scaled or mirrored: u follows x alone and v
// follows y alone (the map from window to texture has no turn or shear).
bool upright(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const float x1 = b.position.x - a.position.x, y1 = b.position.y - a.position.y;
  const float x2 = c.position.x - a.position.x, y2 = c.position.y - a.position.y;
  const float det = x1 * y2 - x2 * y1;
  if (det == 0) return true;  // nothing to draw either way
  const float u1 = b.tex_coord.x - a.tex_coord.x, u2 = c.tex_coord.x - a.tex_coord.x;
  const float v1 = b.tex_coord.y - a.tex_coord.y, v2 = c.tex_coord.y - a.tex_coord.y;
  // du/dy and dv/dx, against the scale of du/dx and dv/dy.
  const float dudx = (u1 * y2 - u2 * y1) / det, dudy = (u2 * x1 - u1 * x2) / det;
  const float dvdx = (v1 * y2 - v2 * y1) / det, dvdy = (v2 * x1 - v1 * x2) / det;
  // A quarter turn leaves dudx and dvdy at 0 and fails the test, while constant texture
  // coordinates pass. The factor 1e-4 allows for rounding.
  const float scale = std::fabs(dudx) + std::fabs(dvdy) + 1e-12f;
  return std::fabs(dudy) + std::fabs(dvdx) <= scale * 1e-4f;
}

void split(std::vector<SDL_Vertex>& verts, std::vector<int>& out, int i0, int i1, int i2,
           float maxArea, int depth) {
  // Copies, not references: the push_back calls below may move the vector's storage.
  const SDL_Vertex a = verts[size_t(i0)], b = verts[size_t(i1)], c = verts[size_t(i2)];
  if (depth == 0 || areaOf(a, b, c) <= maxArea) {
    out.insert(out.end(), {i0, i1, i2});
    return;
  }
  const int ab = int(verts.size()), bc = ab + 1, ca = ab + 2;
  verts.push_back(midpoint(a, b));
  verts.push_back(midpoint(b, c));
  verts.push_back(midpoint(c, a));
  // Each piece has a quarter of the area and keeps the winding: with maxArea 1000, a triangle of
  // 4000 stops after one level.
  split(verts, out, i0, ab, ca, maxArea, depth - 1);
  split(verts, out, ab, i1, bc, maxArea, depth - 1);
  split(verts, out, ca, bc, i2, maxArea, depth - 1);
  split(verts, out, ab, bc, ca, maxArea, depth - 1);
}

}  // namespace

void splitTurnedTriangles(std::vector<SDL_Vertex>& verts, std::vector<int>& idx, float maxArea) {
  bool any = false;
  // A first pass that changes nothing, so a list without candidates costs no allocation.
  for (size_t t = 0; t + 2 < idx.size() && !any; t += 3) {
    const SDL_Vertex &a = verts[size_t(idx[t])], &b = verts[size_t(idx[t + 1])],
                     &c = verts[size_t(idx[t + 2])];
    any = areaOf(a, b, c) > maxArea && !upright(a, b, c);
  }
  if (!any) return;
  std::vector<int> out;
  out.reserve(idx.size() * 2);
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    const int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2];
    // These references hold only until split appends to verts, so they are read before that call
    // and taken anew for each triangle.
    const SDL_Vertex &a = verts[size_t(i0)], &b = verts[size_t(i1)], &c = verts[size_t(i2)];
    if (areaOf(a, b, c) > maxArea && !upright(a, b, c))
      split(verts, out, i0, i1, i2, maxArea, 8);  // eight halvings: 65,536 pieces at most
    else
      out.insert(out.end(), {i0, i1, i2});
  }
  idx.swap(out);
}

}  // namespace plat::sdl
