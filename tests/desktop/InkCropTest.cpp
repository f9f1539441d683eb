// Pictures drawn only where they are not wholly clear: the atlas finds the bounds of a
// picture's ink (faint pixels too), and a quad cut to them keeps every texel where it was.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "PngImage.hpp"
#include "platform/backend/sdl/ArtAtlas.hpp"
#include "platform/backend/sdl/InkCrop.hpp"
#include "platform/render/ArtMap.hpp"

using namespace plat;
using namespace plat::sdl;

namespace {

namespace fs = std::filesystem;

TEST(InkCrop, TheAtlasBoundsAPicturesInkFaintPixelsIncluded) {
  const fs::path dir = fs::temp_directory_path() / ("castle_ink_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // 32 × 24: a solid block at 10..19 × 6..11 and one faint pixel (alpha 3) at 25, 20.
  ASSERT_TRUE(desktoptest::writePng((dir / "ink.png").string(), 32, 24, [](int x, int y) {
    const bool block = x >= 10 && x < 20 && y >= 6 && y < 12;
    return SDL_Color{200, 100, 50, Uint8(block ? 255 : x == 25 && y == 20 ? 3 : 0)};
  }));
  ASSERT_TRUE(desktoptest::writePng((dir / "clear.png").string(), 8, 8, [](int, int) {
    return SDL_Color{255, 255, 255, 0};
  }));
  std::vector<std::string> errors;
  ArtMap m = ArtMap::read("{\"root\": \"" + dir.string() +
                              "\", \"sprites\": {\"a\": {\"image\": \"ink.png\"},"
                              "\"b\": {\"image\": \"clear.png\"}}}",
                          "art.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ArtAtlas atlas;
  const ArtRegion* r = atlas.region(m, "ink.png", "");
  ASSERT_NE(r, nullptr);
  // What shows (alpha 16 and up) is the block; the ink reaches the faint pixel too.
  EXPECT_EQ(r->visX0, 10);
  EXPECT_EQ(r->visX1, 20);
  EXPECT_EQ(r->visY1, 12);
  EXPECT_EQ(r->inkX0, 10);
  EXPECT_EQ(r->inkY0, 6);
  EXPECT_EQ(r->inkX1, 26);
  EXPECT_EQ(r->inkY1, 21);
  EXPECT_TRUE(r->page->rgba.empty()) << "the renderer's atlas keeps no copy of a page";
  // A tool's atlas that reads its pages keeps their pixels.
  ArtAtlas kept(true);
  const ArtRegion* k = kept.region(m, "ink.png", "");
  ASSERT_NE(k, nullptr);
  const size_t at = (size_t(k->v0 * 1024 + 6) * 1024 + size_t(k->u0 * 1024 + 10)) * 4;
  ASSERT_LT(at + 3, k->page->rgba.size());
  EXPECT_EQ(k->page->rgba[at], 200);
  EXPECT_EQ(k->page->rgba[at + 3], 255);
  const ArtRegion* clear = atlas.region(m, "clear.png", "");
  ASSERT_NE(clear, nullptr);
  EXPECT_LE(clear->inkX1, clear->inkX0) << "a wholly clear picture has no ink";
  fs::remove_all(dir);
}

// Pictures made by code (shadows, bars) share pages of their own, point filtered, apart from
// the art's; a picture whose pixels change is placed again.
TEST(InkCrop, CodedPicturesShareTheirOwnPointFilteredPages) {
  auto made = [](int w, int h, uint8_t v) {
    PixelImage img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * size_t(h) * 4, v);
    img.version = newPixelVersion();
    return img;
  };
  PixelImage shadow = made(300, 96, 40), bar = made(96, 96, 200), none;
  ArtAtlas atlas;
  const ArtRegion* a = atlas.coded(shadow);
  const ArtRegion* b = atlas.coded(bar);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->page, b->page);
  EXPECT_TRUE(atlas.pointFiltered(a->page));
  EXPECT_EQ(atlas.pages(), 0u) << "no page of the art's";
  EXPECT_EQ(atlas.coded(bar), b) << "placed once";
  EXPECT_EQ(a->width, 300);
  EXPECT_FLOAT_EQ((b->u1 - b->u0) * float(b->page->width), 96);
  // The page's texture is given both, once; the atlas keeps no copy of the pixels.
  std::vector<ArtAtlas::Placed> placed = atlas.takePlaced(b->page);
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[1].x, int(std::lround(b->u0 * 1024)));
  EXPECT_EQ(placed[1].w, 96);
  EXPECT_EQ(placed[1].rgba.size(), 96u * 96u * 4u);
  EXPECT_EQ(placed[1].rgba[0], 200);
  EXPECT_TRUE(atlas.takePlaced(b->page).empty());
  EXPECT_TRUE(b->page->rgba.empty());
  bar.rgba.assign(bar.rgba.size(), 90);
  bar.version = newPixelVersion();
  b = atlas.coded(bar);
  placed = atlas.takePlaced(b->page);
  ASSERT_EQ(placed.size(), 1u) << "changed pixels are placed again";
  EXPECT_EQ(placed[0].rgba[0], 90);
  EXPECT_EQ(atlas.coded(none), nullptr);
}

// The position a texture coordinate has on the quad `corners` / `uvs` (an affine map).
Vec2 placeOf(const Vec2 corners[4], const SDL_FPoint uvs[4], SDL_FPoint uv) {
  const float s = (uv.x - uvs[0].x) / (uvs[1].x - uvs[0].x);
  const float t = (uv.y - uvs[0].y) / (uvs[3].y - uvs[0].y);
  return corners[0] + (corners[1] - corners[0]) * s + (corners[3] - corners[0]) * t;
}

TEST(InkCrop, ACutQuadKeepsEachTexelWhereItWasMirroredFlippedOrTurned) {
  // A 40 × 20 picture at 96, 160 of a 1024 page; its ink at 10..29 × 5..14.
  ArtRegion r;
  r.width = 40;
  r.height = 20;
  r.u0 = 96 / 1024.0f;
  r.u1 = 136 / 1024.0f;
  r.v0 = 160 / 1024.0f;
  r.v1 = 180 / 1024.0f;
  r.inkX0 = 10;
  r.inkX1 = 30;
  r.inkY0 = 5;
  r.inkY1 = 15;
  struct Case {
    bool mirrored, flipY;
    float turnDeg;
  } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 0},
               {false, false, 30}, {true, false, -110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mirrored) + std::to_string(c.flipY) + " " +
                 std::to_string(c.turnDeg));
    // The picture at two pixels a texel, turned about 300, 200.
    const float a = c.turnDeg * 3.14159265f / 180;
    const Vec2 x{std::cos(a) * 80, std::sin(a) * 80}, y{-std::sin(a) * 40, std::cos(a) * 40};
    const Vec2 o{300, 200};
    Vec2 corners[4] = {o - (x + y) * 0.5f, o + (x - y) * 0.5f, o + (x + y) * 0.5f,
                       o + (y - x) * 0.5f};
    float u0 = r.u0, u1 = r.u1, v0 = r.v0, v1 = r.v1;
    if (c.mirrored) std::swap(u0, u1);
    if (c.flipY) std::swap(v0, v1);
    SDL_FPoint uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    const Vec2 whole[4] = {corners[0], corners[1], corners[2], corners[3]};
    const SDL_FPoint wholeUv[4] = {uvs[0], uvs[1], uvs[2], uvs[3]};
    cropToInk(r, c.mirrored, c.flipY, corners, uvs);
    // The ink and a texel around it: 9..30 × 4..15 of the picture, a quarter of its area.
    float minU = 1, maxU = 0, minV = 1, maxV = 0;
    for (const SDL_FPoint& uv : uvs) {
      minU = std::min(minU, uv.x), maxU = std::max(maxU, uv.x);
      minV = std::min(minV, uv.y), maxV = std::max(maxV, uv.y);
    }
    EXPECT_FLOAT_EQ(minU * 1024, 96 + 9);
    EXPECT_FLOAT_EQ(maxU * 1024, 96 + 31);
    EXPECT_FLOAT_EQ(minV * 1024, 160 + 4);
    EXPECT_FLOAT_EQ(maxV * 1024, 160 + 16);
    for (int i = 0; i < 4; ++i) {
      const Vec2 want = placeOf(whole, wholeUv, uvs[i]);
      EXPECT_NEAR(corners[i].x, want.x, 1e-3f) << "corner " << i;
      EXPECT_NEAR(corners[i].y, want.y, 1e-3f) << "corner " << i;
    }
  }
  // Ink within a texel of every edge: nothing to cut, the quad stays as it was.
  ArtRegion full = r;
  full.inkX0 = full.inkY0 = 1;
  full.inkX1 = 39;
  full.inkY1 = 19;
  Vec2 corners[4] = {{0, 0}, {80, 0}, {80, 40}, {0, 40}};
  SDL_FPoint uvs[4] = {{r.u0, r.v1}, {r.u1, r.v1}, {r.u1, r.v0}, {r.u0, r.v0}};
  cropToInk(full, false, false, corners, uvs);
  EXPECT_EQ(corners[2].x, 80);
  EXPECT_EQ(corners[2].y, 40);
  EXPECT_EQ(uvs[0].x, r.u0);
  EXPECT_EQ(uvs[2].y, r.v0);
}

// A figure's ink in bands: a picture shaped like an upside-down T (a thin post on a wide foot)
// is drawn as strips that leave out the clear sides of the post, yet every texel that is not
// clear, and every texel next to one (which filtering reaches), lies in a strip, in its place.
TEST(InkCrop, AFiguresInkGoesAsStripsThatKeepEveryTexelWhereItWas) {
  const fs::path dir = fs::temp_directory_path() / ("castle_bands_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  auto ink = [](int x, int y) {
    return (x >= 18 && x < 22 && y >= 2 && y < 30) || (x >= 4 && x < 36 && y >= 30 && y < 38);
  };
  ASSERT_TRUE(desktoptest::writePng((dir / "t.png").string(), 40, 40, [&](int x, int y) {
    return SDL_Color{90, 160, 30, Uint8(ink(x, y) ? 255 : 0)};
  }));
  std::vector<std::string> errors;
  ArtMap m = ArtMap::read(
      "{\"root\": \"" + dir.string() + "\", \"sprites\": {\"t\": {\"image\": \"t.png\"}}}",
      "art.json", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  ArtAtlas atlas;
  const ArtRegion* r = atlas.region(m, "t.png", "");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->bandCount, 4);
  Vec2 corners[4] = {{0, 0}, {80, 0}, {80, 80}, {0, 80}};  // two pixels a texel
  SDL_FPoint uvs[4] = {{r->u0, r->v1}, {r->u1, r->v1}, {r->u1, r->v0}, {r->u0, r->v0}};
  Vec2 strips[ArtRegion::kBands][4];
  SDL_FPoint stripUvs[ArtRegion::kBands][4];
  const int n = cropToInkBands(*r, false, false, corners, uvs, strips, stripUvs);
  ASSERT_GE(n, 2);
  // In texels of the picture (from its top-left), each strip's rectangle, kept in place.
  struct Box {
    float x0, y0, x1, y1;
  };
  std::vector<Box> boxes;
  float area = 0;
  for (int q = 0; q < n; ++q) {
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (int i = 0; i < 4; ++i) {
      const float tx = (stripUvs[q][i].x - r->u0) * 1024, ty = (stripUvs[q][i].y - r->v0) * 1024;
      b = {std::min(b.x0, tx), std::min(b.y0, ty), std::max(b.x1, tx), std::max(b.y1, ty)};
      const Vec2 want = placeOf(corners, uvs, stripUvs[q][i]);
      EXPECT_NEAR(strips[q][i].x, want.x, 1e-3f);
      EXPECT_NEAR(strips[q][i].y, want.y, 1e-3f);
    }
    boxes.push_back(b);
    area += (b.x1 - b.x0) * (b.y1 - b.y0);
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) near = near || ink(x + dx, y + dy);
      if (!near) continue;
      bool in = false;
      for (const Box& b : boxes) in = in || (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1);
      EXPECT_TRUE(in) << x << "," << y;
    }
  // The ink's box and its texel around are 34 × 38; the strips take much less.
  EXPECT_LT(area, 0.8f * 34 * 38);
  fs::remove_all(dir);
}

}  // namespace
