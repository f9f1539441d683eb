/*
 * Checks TmxMap::Parse, which turns the XML text of a tile map into a width, a height and layers
 * of tile numbers. The cases build most of their documents with Tmx, parse them into a local
 * TmxMap and compare its fields, or look for a phrase in the error string. No state passes from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include "tilemap/TmxMap.hpp"

namespace Delve {
namespace {

// Wraps body in an XML prolog and a map element. The size argument is pasted in as raw attribute
// text, so a case can leave an attribute out or spoil it; the default gives one row of 3 cells.
std::string Tmx(const std::string& body, const std::string& size = R"(width="3" height="1")") {
  return R"(<?xml version="1.0" encoding="UTF-8"?><map version="1.2" )" + size + ">" + body +
         "</map>";
}

TEST(TmxMapParse, FirstgidIsSubtractedSoEmptyCellsBecomeNegative) {
  TmxMap m;
  std::string error;
  ASSERT_TRUE(TmxMap::Parse(Tmx(R"(<tileset firstgid="1" name="a"/>)"
                                R"(<layer name="Back" width="3" height="1">)"
                                R"(<data encoding="csv">0,1,2</data></layer>)"),
                            m, error))
      << error;
  EXPECT_EQ(m.Width, 3);
  EXPECT_EQ(m.Height, 1);
  ASSERT_EQ(m.Layers.size(), 1u);
  EXPECT_EQ(m.Layers[0].Name, "Back");
  // Each number has firstgid taken off: 0 - 1 = -1 for the empty cell, then 1 - 1 = 0 and 2 - 1 =
  // 1.
  EXPECT_EQ(m.Layers[0].Tiles, (std::vector<int32_t>{-1, 0, 1}));
}

TEST(TmxMapParse, WhiteSpaceAndLineBreaksBetweenNumbersReadTheSame) {
  TmxMap a, b;
  std::string error;
  ASSERT_TRUE(TmxMap::Parse(Tmx(R"(<layer name="L"><data>1,2,3</data></layer>)"), a, error));
  // The same numbers with spaces, a tab and both kinds of line break around them; the size
  // attributes also accept outer spaces and a plus sign.
  ASSERT_TRUE(TmxMap::Parse(
      Tmx("<layer name=\"L\">\n  <data encoding=\"csv\">\n 1 ,\t2,\r\n3\n</data>\n</layer>",
          " width=\" 3 \" height=\"+1\""),
      b, error))
      << error;
  EXPECT_EQ(a.Layers[0].Tiles, b.Layers[0].Tiles);
  EXPECT_EQ(b.Width, 3);
  EXPECT_EQ(b.Height, 1);
}

TEST(TmxMapParse, EachLayerUsesTheLastTilesetBeforeIt) {
  TmxMap m;
  std::string error;
  ASSERT_TRUE(TmxMap::Parse(Tmx(R"(<tileset firstgid="1"/>)"
                                R"(<layer name="A"><data>1,2,3</data></layer>)"
                                R"(<tileset firstgid="101"/>)"
                                R"(<objectgroup name="ignored"/>)"
                                R"(<layer name="B"><data>101,102,0</data></layer>)"
                                R"(<layer name="C"><properties/><data>105,0,0</data></layer>)"),
                            m, error))
      << error;
  ASSERT_EQ(m.Layers.size(), 3u);
  EXPECT_EQ(m.Layers[0].Tiles, (std::vector<int32_t>{0, 1, 2}));
  // The tileset that starts at 101 now applies, so the empty cell becomes 0 - 101 = -101. Code
  // that looks for empty cells must therefore test for a negative number, not for -1.
  EXPECT_EQ(m.Layers[1].Tiles, (std::vector<int32_t>{0, 1, -101}));
  EXPECT_EQ(m.Layers[2].Tiles, (std::vector<int32_t>{4, -101, -101}));
}

TEST(TmxMapParse, FlipBitsAreMaskedToTheTileId) {
  TmxMap m;
  std::string error;
  // 2147483653 = horizontal flip | 5; 1073741830 = vertical flip | 6; 3758096391 = all | 7.
  ASSERT_TRUE(TmxMap::Parse(
      Tmx(R"(<tileset firstgid="1"/><layer name="A"><data>2147483653,1073741830,3758096391</data></layer>)"),
      m, error))
      << error;
  // The flip bits go first, then firstgid: 2147483653 is 2^31 + 5, which leaves 5, and 5 - 1 = 4.
  EXPECT_EQ(m.Layers[0].Tiles, (std::vector<int32_t>{4, 5, 6}));
}

// Entries in the messages count from 0: the gap in 1,,3 is entry 1, and a comma after the third
// number opens an empty entry 3. 4294967296 is 2^32, one more than 32 bits can hold.
TEST(TmxMapParse, MalformedTextIsReported) {
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "not well-formed XML"},
      {"<map width=\"3\" height=\"1\"><layer", "not well-formed XML"},
      {"<other/>", "no <map> element"},
      {Tmx("", R"(height="1")"), "<map> attribute \"width\" is missing"},
      {Tmx("", R"(width="3" height="x")"), "\"height\" is not a 32-bit decimal integer"},
      {Tmx("", R"(width="99999999999" height="1")"), "\"width\" is not a 32-bit"},
      {Tmx(R"(<tileset/>)"), "<tileset> attribute \"firstgid\" is missing"},
      {Tmx(R"(<layer name="A"><data>1,,3</data></layer>)"), "entry 1 is not a decimal tile number"},
      {Tmx(R"(<layer name="A"><data>1,2,3,</data></layer>)"), "entry 3 is not a decimal"},
      {Tmx(R"(<layer name="A"><data>1,2.5,3</data></layer>)"), "entry 1 is not a decimal"},
      {Tmx(R"(<layer name="A"><data>4294967296,1,1</data></layer>)"), "entry 0 is not a decimal"},
      {Tmx(R"(<layer name="A"><data encoding="base64">AQAAAA==</data></layer>)"),
       "data is not comma-separated text"},
      {Tmx(R"(<layer name="A"><data encoding="csv" compression="zlib">1</data></layer>)"),
       "data is not comma-separated text"},
      {Tmx(R"(<layer name="A"><data/></layer>)"), "layer \"A\" has no comma-separated data"},
      {Tmx(R"(<layer name="A"/>)"), "layer \"A\" has no comma-separated data"},
  };
  for (const auto& c : cases) {
    TmxMap m;
    // A marker value: a failed Parse must leave the caller's width as it was, so 77 has to
    // survive.
    m.Width = 77;
    std::string error;
    EXPECT_FALSE(TmxMap::Parse(c.text, m, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(m.Width, 77);
  }
}

}  // namespace
}  // namespace Delve
