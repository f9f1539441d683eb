// Pictures drawn in pieces: nine-sliced frames keep their borders at their own size, repeated
// grounds cover their box on a square or hexagonal grid cut at its edges, and the mapping's
// "slice", "tile", "cover" and "layers" values are read and checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/render/ArtMap.hpp"
#include "platform/render/PictureParts.hpp"

using namespace plat;

namespace {

float area(const std::vector<PicturePart>& pieces) {
  float a = 0;
  for (const auto& p : pieces) a += p.to.w * p.to.h;
  return a;
}

bool inside(const Rect& r, const Rect& box) {
  const float e = 1e-3f;
  return r.x >= box.x - e && r.y >= box.y - e && r.x + r.w <= box.x + box.w + e &&
         r.y + r.h <= box.y + box.h + e;
}

TEST(NineSlice, BordersKeepTheirSizeAndTheMiddleStretches) {
  // A 30 × 20 picture with borders 4 (left), 2 (top), 6 (right), 3 (bottom) over 200 × 100.
  const Rect box{10, 20, 200, 100};
  auto pieces = nineSlice(box, 30, 20, {4, 2, 6, 3});
  ASSERT_EQ(pieces.size(), 9u);
  // Rows from the top, columns from the left.
  const PicturePart &topLeft = pieces[0], &middle = pieces[4], &bottomRight = pieces[8];
  EXPECT_EQ(topLeft.to, (Rect{10, 118, 4, 2}));
  EXPECT_EQ(topLeft.from.x, 0);
  EXPECT_EQ(topLeft.from.y, 0);
  EXPECT_FLOAT_EQ(topLeft.from.w, 4.0f / 30);
  EXPECT_FLOAT_EQ(topLeft.from.h, 2.0f / 20);
  EXPECT_EQ(bottomRight.to, (Rect{204, 20, 6, 3}));
  EXPECT_FLOAT_EQ(bottomRight.from.x + bottomRight.from.w, 1);
  EXPECT_FLOAT_EQ(bottomRight.from.y + bottomRight.from.h, 1);
  EXPECT_EQ(middle.to, (Rect{14, 23, 190, 95}));
  EXPECT_FLOAT_EQ(middle.from.w, 20.0f / 30);
  EXPECT_FLOAT_EQ(area(pieces), 200 * 100);
  // Drawn at twice the size, the borders double.
  EXPECT_EQ(nineSlice(box, 30, 20, {4, 2, 6, 3}, 2)[0].to, (Rect{10, 116, 8, 4}));
}

TEST(NineSlice, SmallBoxesShrinkTheBordersAndEmptyCasesDrawNothing) {
  // 10 wide for borders 8 + 12: both shrink to half; the middle column has no width.
  auto pieces = nineSlice({0, 0, 10, 100}, 30, 30, {8, 5, 12, 5});
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_FLOAT_EQ(pieces[0].to.w, 4);
  EXPECT_FLOAT_EQ(pieces[1].to.w, 6);
  EXPECT_FLOAT_EQ(area(pieces), 10 * 100);
  // Borders wider than the picture are cut to it.
  for (const auto& p : nineSlice({0, 0, 50, 50}, 10, 10, {9, 0, 9, 0}))
    EXPECT_LE(p.from.x + p.from.w, 1.0f + 1e-6f);
  EXPECT_TRUE(nineSlice({0, 0, 0, 10}, 10, 10, {1, 1, 1, 1}).empty());
  EXPECT_TRUE(nineSlice({0, 0, 10, 10}, 0, 10, {1, 1, 1, 1}).empty());
  EXPECT_EQ(nineSlice({0, 0, 10, 10}, 10, 10, {0, 0, 0, 0}).size(), 1u) << "no borders: whole";
}

TEST(Tiles, SquareCopiesCoverTheBoxAtTheirOwnSizeCutAtItsEdges) {
  const Rect box{100, 50, 250, 90};
  auto pieces = tiles(box, 72, 72, false);
  ASSERT_EQ(pieces.size(), 4u * 2u);  // 250 / 72 → 4 columns, 90 / 72 → 2 rows
  EXPECT_NEAR(area(pieces), 250 * 90, 0.5f);
  for (const auto& p : pieces) {
    EXPECT_TRUE(inside(p.to, box));
    // Never stretched: the part shown is as big as the piece drawn.
    EXPECT_NEAR(p.from.w * 72, p.to.w, 1e-3f);
    EXPECT_NEAR(p.from.h * 72, p.to.h, 1e-3f);
  }
  // The first copy sits on the box's lower left corner; the one above it is cut by the box's
  // top and shows the picture's lowest rows.
  EXPECT_EQ(pieces[0].to, (Rect{100, 50, 72, 72}));
  EXPECT_EQ(pieces[1].to.h, 18);
  EXPECT_NEAR(pieces[1].from.y, 0.75f, 1e-6f);
  EXPECT_NEAR(pieces[1].from.h, 0.25f, 1e-6f);
}

TEST(Tiles, HexagonalColumnsInterlockAndABadSizeDrawsNothing) {
  const Rect box{0, 0, 200, 144};
  auto pieces = tiles(box, 72, 72, true);
  // Columns 54 apart (0, 54, 108, 162); odd ones start 36 lower.
  std::vector<float> lefts, oddBottoms;
  for (const auto& p : pieces) {
    EXPECT_TRUE(inside(p.to, box));
    if (std::find(lefts.begin(), lefts.end(), p.to.x - p.from.x * 72) == lefts.end())
      lefts.push_back(p.to.x - p.from.x * 72);
  }
  EXPECT_EQ(lefts, (std::vector<float>{0, 54, 108, 162}));
  // Column 1's lowest copy is cut: its top half shows from the box's bottom up to 36.
  bool found = false;
  for (const auto& p : pieces)
    if (p.to.x == 54 && p.to.y == 0) {
      found = true;
      EXPECT_FLOAT_EQ(p.to.h, 36);
      EXPECT_FLOAT_EQ(p.from.y, 0);
      EXPECT_FLOAT_EQ(p.from.h, 0.5f);
    }
  EXPECT_TRUE(found);
  // A grid started left of and below the box (the renderer's under-grid) still stays in it and
  // covers it.
  const auto under = tiles(box, 72, 72, true, {-27, -18});
  for (const auto& p : under) EXPECT_TRUE(inside(p.to, box));
  EXPECT_GE(area(under), box.w * box.h * 0.99f);
  EXPECT_NEAR(under[0].to.x, 0, 1e-4f);
  EXPECT_NEAR(under[0].from.x, 27.0f / 72, 1e-4f) << "its first column starts 27 left of the box";
  EXPECT_TRUE(tiles(box, 0, 72, true).empty());
  EXPECT_TRUE(tiles(box, 72, NAN, false).empty());
  EXPECT_TRUE(tiles({0, 0, 1e9f, 1e9f}, 1, 1, false).empty()) << "not millions of copies";
}

TEST(PicturePartsMapping, SliceTileAndCoverAreReadAndChecked) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("castle-pieces-" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::ofstream(root / "p.png") << "x";
  auto read = [&](const std::string& entry, std::vector<std::string>& errors) {
    return ArtMap::read("{\"root\": \"" + root.string() + "\", \"sprites\": {\"ui/p\": {" +
                            "\"image\": \"p.png\", " + entry + "}}}",
                        "art.json", errors);
  };
  std::vector<std::string> errors;
  ArtMap m = read(R"("slice": [1, 2, 3, 4], "tile": "hex", "cover": true)", errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  const ArtEntry* e = m.find("ui/p");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->slice, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_TRUE(e->sliced());
  EXPECT_EQ(e->tile, ArtEntry::Tile::Hex);
  EXPECT_TRUE(e->cover);
  const struct {
    const char* entry;
    const char* expect;
  } bad[] = {
      {R"("slice": [1, 2, 3])", "/sprites/ui/p/slice: expected [left, top, right, bottom]"},
      {R"("slice": [1, -2, 3, 4])", "/sprites/ui/p/slice: expected"},
      {R"("slice": [1, 2.5, 3, 4])", "/sprites/ui/p/slice: expected"},
      {R"("slice": [4294967304, 8, 8, 8])", "/sprites/ui/p/slice: expected"},  // 2^32 + 8
      {R"("slice": [8, 8, 8, 18446744073709551615])", "/sprites/ui/p/slice: expected"},
      {R"("slice": [8, 8, 8, -4294967288])", "/sprites/ui/p/slice: expected"},
      {R"("slice": [4097, 0, 0, 0])", "/sprites/ui/p/slice: expected [left, top, right, bottom]: border widths in pixels, 0 to 4096"},
      {R"("tile": "round")", "/sprites/ui/p/tile: expected \"square\" or \"hex\""},
      {R"("tile": true)", "/sprites/ui/p/tile: expected"},
      {R"("cover": "yes")", "/sprites/ui/p/cover: expected true or false"},
  };
  for (const auto& c : bad) {
    errors.clear();
    ArtMap b = read(c.entry, errors);
    ASSERT_EQ(errors.size(), 1u) << c.entry;
    EXPECT_NE(errors[0].find(c.expect), std::string::npos) << errors[0];
    EXPECT_EQ(b.find("ui/p"), nullptr) << c.entry;
  }
  // Composed pictures: parts in their places, made of plain entries only.
  errors.clear();
  ArtMap c = ArtMap::read(
      "{\"root\": \"" + root.string() + "\", \"sprites\": {\"a\": {\"image\": \"p.png\"}, "
      "\"help\": {\"layers\": [{\"sprite\": \"a\"}, {\"sprite\": \"a\", \"rect\": [0.5, 0.25, 0.5, 0.5]}]}, "
      "\"loop\": {\"layers\": [{\"sprite\": \"help\"}]}, "
      "\"gone\": {\"layers\": [{\"sprite\": \"nothing\"}]}, "
      "\"flat\": {\"layers\": [{\"sprite\": \"a\", \"rect\": [0, 0, 0, 1]}]}}}",
      "art.json", errors);
  ASSERT_NE(c.find("help"), nullptr);
  ASSERT_EQ(c.find("help")->layers.size(), 2u);
  EXPECT_EQ(c.find("help")->layers[1].rect, (Rect{0.5f, 0.25f, 0.5f, 0.5f}));
  EXPECT_EQ(c.find("help")->layers[0].rect, (Rect{0, 0, 1, 1})) << "the whole box by default";
  EXPECT_EQ(c.find("loop"), nullptr);
  EXPECT_EQ(c.find("gone"), nullptr);
  EXPECT_EQ(c.find("flat"), nullptr);
  ASSERT_EQ(errors.size(), 3u);
  std::string all;
  for (const auto& e : errors) all += e + "\n";
  EXPECT_NE(all.find("/sprites/loop/layers/0/sprite: expected a sprite name under /sprites that is "
                     "not composed itself"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("/sprites/gone/layers/0/sprite"), std::string::npos) << all;
  EXPECT_NE(all.find("/sprites/flat/layers/0/rect: expected [x, y, width, height]"),
            std::string::npos)
      << all;
  // A composed picture of 64 parts is read; one of 65 (and one of 100,000) is refused whole in
  // one line.
  for (const size_t parts : {size_t(4096), size_t(4097), size_t(100000)}) {
    std::string list;
    for (size_t i = 0; i < parts; ++i) list += i ? ", {\"sprite\": \"a\"}" : "{\"sprite\": \"a\"}";
    errors.clear();
    ArtMap big = ArtMap::read("{\"root\": \"" + root.string() + "\", \"sprites\": {\"a\": "
                              "{\"image\": \"p.png\"}, \"big\": {\"layers\": [" + list + "]}}}",
                              "art.json", errors);
    if (parts == 4096) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      ASSERT_NE(big.find("big"), nullptr);
      EXPECT_EQ(big.find("big")->layers.size(), 4096u);
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << parts;
    EXPECT_EQ(errors[0], "art.json: /sprites/big/layers: " + std::to_string(parts) +
                             " parts, more than the 4096 a composed picture may have");
    EXPECT_EQ(big.find("big"), nullptr);
  }
  fs::remove_all(root);
}

}  // namespace
