// The frame's triangles in runs of one texture: shapes that share no pixel join their
// texture's earlier run, shapes over one another keep their order, and the picture is what
// drawing every shape by itself in order gives.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/backend/sdl/GeometryRuns.hpp"

using plat::sdl::GeometryRuns;

namespace {

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  ~Canvas() {
    if (r) SDL_DestroyRenderer(r);
    if (surface) SDL_FreeSurface(surface);
  }
  // A 2 × 2 texture of one translucent colour.
  SDL_Texture* texture(Uint8 red, Uint8 green, Uint8 blue) const {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 2, 2);
    const Uint8 px[16] = {red, green, blue, 160, red, green, blue, 160,
                          red, green, blue, 160, red, green, blue, 160};
    SDL_UpdateTexture(t, nullptr, px, 8);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
  }
  void clear() const {
    SDL_SetRenderDrawColor(r, 20, 40, 60, 255);
    SDL_RenderClear(r);
  }
  std::vector<Uint8> pixels() const {
    SDL_RenderFlush(r);
    const Uint8* p = static_cast<const Uint8*>(surface->pixels);
    return {p, p + size_t(surface->pitch) * size_t(surface->h)};
  }
};

struct Shape {
  int texture;
  float x, y, w, h;
};

TEST(GeometryRuns, ShapesSharingNoPixelMergeAndTheRestKeepTheirOrder) {
  Canvas c;
  ASSERT_TRUE(c.r) << SDL_GetError();
  SDL_Texture* tex[2] = {c.texture(255, 0, 0), c.texture(0, 0, 255)};
  // Shadow, figure and bar of four enemies left to right (textures 0, 1, 0), then a red
  // blast over the first two and a blue one over the third.
  std::vector<Shape> shapes;
  for (int i = 0; i < 4; ++i) {
    const float x = 2 + 15.0f * float(i);
    shapes.push_back({0, x, 20, 10, 4});
    shapes.push_back({1, x + 2, 8, 6, 14});
    shapes.push_back({0, x, 4, 10, 2});
  }
  shapes.push_back({0, 4, 10, 24, 6});
  shapes.push_back({1, 34, 2, 8, 24});
  auto corners = [](const Shape& s, SDL_Vertex v[4]) {
    const SDL_Color white{255, 255, 255, 255};
    v[0] = {{s.x, s.y + s.h}, white, {0, 1}};
    v[1] = {{s.x + s.w, s.y + s.h}, white, {1, 1}};
    v[2] = {{s.x + s.w, s.y}, white, {1, 0}};
    v[3] = {{s.x, s.y}, white, {0, 0}};
  };
  const int idx[6] = {0, 1, 2, 0, 2, 3};

  c.clear();
  for (const Shape& s : shapes) {  // each by itself, in order
    SDL_Vertex v[4];
    corners(s, v);
    SDL_RenderGeometry(c.r, tex[s.texture], v, 4, idx, 6);
  }
  const std::vector<Uint8> inOrder = c.pixels();

  c.clear();
  GeometryRuns runs;
  for (const Shape& s : shapes) {
    SDL_Vertex v[4];
    corners(s, v);
    runs.add(tex[s.texture], v, 4, idx, 6, GeometryRuns::around(v, idx, 6));
  }
  EXPECT_TRUE(runs.uses(tex[1]));
  const int calls = runs.drawAll(c.r, nullptr);
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(c.pixels(), inOrder) << "the picture is the one drawn in order";
  // The enemies take one run of each texture (shadows and bars, then figures); the red blast
  // lies over figures, so it starts a third run after them; the blue one joins the figures'
  // run (it covers a bar, which stays before it, and no red blast): 14 shapes, 3 calls.
  EXPECT_EQ(calls, 3);
  for (SDL_Texture* t : tex) SDL_DestroyTexture(t);
}

}  // namespace
