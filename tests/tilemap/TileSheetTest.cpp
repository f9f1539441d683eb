#include <gtest/gtest.h>

#include "tilemap/TileSheet.hpp"

namespace Delve {
namespace {

TEST(TileSheetGenerate, DungeonSheetHasItsTilesWhereTheIdsSay) {
  TileSheet sheet;
  std::string error;
  ASSERT_TRUE(TileSheet::Load("dungeon_sheet.json", sheet, error)) << error;
  EXPECT_EQ(sheet.Width, 32 * 16);
  EXPECT_EQ(sheet.Height, 4 * 16);
  EXPECT_EQ(sheet.PixelsPerUnit, 16.0f);
  ASSERT_EQ(sheet.Pixels.size(), size_t(512 * 64 * 4));
  // Tile id 0 (a floor) is the top-left tile: opaque, in the top 16 pixel rows.
  EXPECT_EQ(sheet.Pixel(8, 56)[3], 255);
  // Ids 29..31 have no class: transparent. Id 29 sits at column 29 of the top row.
  EXPECT_EQ(sheet.Pixel(29 * 16 + 8, 56)[3], 0);
  // The light run 64..95 fills the third row: never seen is black, seen before is dimmed,
  // brighter levels are clearer, the last is fully clear.
  EXPECT_EQ(sheet.Pixel(8, 24)[3], 255);
  EXPECT_EQ(sheet.Pixel(7 * 16 + 8, 24)[3], 170);
  EXPECT_GT(sheet.Pixel(8 * 16 + 8, 24)[3], sheet.Pixel(20 * 16 + 8, 24)[3]);
  EXPECT_EQ(sheet.Pixel(31 * 16 + 8, 24)[3], 0);
  // The bottom row is clear: an empty cell (every UV at (0, 0)) shows the bottom-left texel.
  EXPECT_EQ(sheet.Pixel(0, 0)[3], 0);
  // Stored rows start at the top: the first row crosses the top tiles, the unnamed 31 among them.
  EXPECT_EQ(sheet.Pixels[(31 * 16 + 8) * 4 + 3], 0);
  EXPECT_EQ(sheet.Pixels[(0 * 16 + 8) * 4 + 3], 255);
  EXPECT_EQ(sheet.Pixels[(size_t(47) * 512 + 31 * 16 + 8) * 4 + 3], 0);  // light 95
  // Torch frames differ from each other (the flame flickers).
  const auto tile = [&](int id) {
    std::vector<uint8_t> px;
    const int col = id % 32, row = id / 32;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const uint8_t* p = sheet.Pixel(col * 16 + x, 63 - (row * 16 + y));
        px.insert(px.end(), p, p + 4);
      }
    return px;
  };
  EXPECT_NE(tile(17), tile(18));
  EXPECT_NE(tile(21), tile(14));  // wall and shut door look different
}

TEST(TileSheetGenerate, BadDescriptionsAreReported) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"[]", "not a JSON object"},
      {R"({"TileSize": 0, "TilesAcross": 4, "Rows": 1, "Classes": []})", "\"TileSize\""},
      {R"({"TileSize": 16, "TilesAcross": 300, "Rows": 1, "Classes": []})", "\"TilesAcross\""},
      {R"({"TileSize": 16, "TilesAcross": 4, "Rows": 1})", "\"Classes\" must be an array"},
      {R"({"TileSize": 16, "TilesAcross": 4, "Rows": 1, "Classes": [{"First": 2, "Last": 1,
          "Style": "floor", "Color": [1, 2, 3], "Accent": [1, 2, 3]}]})",
       "class 0: \"Last\""},
      {R"({"TileSize": 16, "TilesAcross": 4, "Rows": 1, "Classes": [{"First": 0, "Last": 1,
          "Style": "floor", "Color": [1, 2, 300], "Accent": [1, 2, 3]}]})",
       "\"Color\" must be three channels"},
      {R"({"TileSize": 16, "TilesAcross": 4, "Rows": 1, "Classes": [{"First": 0, "Last": 1,
          "Style": "lava", "Color": [1, 2, 3], "Accent": [1, 2, 3]}]})",
       "unknown \"Style\" \"lava\""},
  };
  for (const auto& c : cases) {
    TileSheet sheet;
    sheet.Width = 5;
    std::string error;
    EXPECT_FALSE(TileSheet::Generate(c.text, sheet, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(sheet.Width, 5);
  }
  TileSheet sheet;
  std::string error;
  EXPECT_FALSE(TileSheet::Load("../secrets.json", sheet, error));
  EXPECT_NE(error.find("not a plain file name"), std::string::npos);
}

}  // namespace
}  // namespace Delve
