// Large turned triangles reach SDL's software renderer in pieces; upright ones stay whole.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/backend/sdl/TriangleSplit.hpp"

using plat::sdl::splitTurnedTriangles;

namespace {

SDL_Vertex at(float x, float y, float u, float v, uint8_t a = 255) {
  SDL_Vertex p;
  p.position = {x, y};
  p.tex_coord = {u, v};
  p.color = {255, 255, 255, a};
  return p;
}

double areaOf(const std::vector<SDL_Vertex>& v, int i, int j, int k) {
  const SDL_FPoint a = v[size_t(i)].position, b = v[size_t(j)].position, c = v[size_t(k)].position;
  return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
}

// A quad of 960 px a side from (10, -470), its picture's 72-texel square a quarter turned: u runs
// down the window, v runs from right to left (as the big turned sprites that broke the renderer).
std::vector<SDL_Vertex> turnedQuad() {
  return {at(970, 490, 0.47f, 0.89f), at(970, -470, 0.54f, 0.89f), at(10, -470, 0.54f, 0.82f),
          at(10, 490, 0.47f, 0.82f, 0)};
}

}  // namespace

TEST(TriangleSplit, UprightOrSmallTrianglesStayAsGiven) {
  struct Case {
    const char* what;
    std::vector<SDL_Vertex> verts;
  };
  const Case cases[] = {
      {"a large upright quad", {at(0, 0, 0, 0), at(900, 0, 1, 0), at(900, 700, 1, 1),
                                at(0, 700, 0, 1)}},
      {"a large mirrored quad", {at(0, 0, 1, 0), at(900, 0, 0, 0), at(900, 700, 0, 1),
                                 at(0, 700, 1, 1)}},
      {"a small turned quad", {at(20, 20, 0, 1), at(20, 0, 0, 0), at(0, 0, 1, 0),
                               at(0, 20, 1, 1)}},
  };
  for (const Case& c : cases) {
    std::vector<SDL_Vertex> v = c.verts;
    std::vector<int> idx{0, 1, 2, 0, 2, 3};
    splitTurnedTriangles(v, idx, 64 * 64);
    EXPECT_EQ(v.size(), 4u) << c.what;
    EXPECT_EQ(idx, (std::vector<int>{0, 1, 2, 0, 2, 3})) << c.what;
  }
}

TEST(TriangleSplit, ALargeTurnedQuadComesInSmallPiecesShowingTheSamePicture) {
  std::vector<SDL_Vertex> v = turnedQuad();
  std::vector<int> idx{0, 1, 2, 0, 2, 3};
  splitTurnedTriangles(v, idx, 64 * 64);
  ASSERT_GT(idx.size(), 6u);
  ASSERT_EQ(idx.size() % 3, 0u);
  double total = 0;
  for (size_t t = 0; t < idx.size(); t += 3) {
    const double a = areaOf(v, idx[t], idx[t + 1], idx[t + 2]);
    EXPECT_LE(a, 64.0 * 64.0);
    total += a;
  }
  EXPECT_NEAR(total, 960.0 * 960.0, 1.0);
  // Every corner shows the texel the whole quad shows there, and fades as the quad does.
  for (const SDL_Vertex& p : v) {
    const float down = (p.position.y + 470) / 960, left = (970 - p.position.x) / 960;
    EXPECT_NEAR(p.tex_coord.x, 0.54f - 0.07f * down, 1e-5f);
    EXPECT_NEAR(p.tex_coord.y, 0.89f - 0.07f * left, 1e-5f);
  }
  EXPECT_EQ(v[0].color.a, 255);
}
