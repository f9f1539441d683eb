/*
 * Checks how a tile map's saved state travels through JSON and which states count as valid. Each
 * test starts from the same small two-layer sample, changes it or reads text into it, and compares
 * the outcome with a fresh sample or an expected message. Reading and validating are separate
 * steps: reading judges the form of the text, validating judges whether sizes, layers and names
 * agree.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tilemap/StateMap.hpp"

namespace Delve {
namespace {

// Both layers hold 3 x 2 = 6 tiles. The first has no flags, which is valid, and the second has one
// per tile, including combined bits: Rot90 | FlipX is written as 5.
StateMap Sample() {
  StateMap m;
  m.X = 1;
  m.Y = -2;
  m.Width = 3;
  m.Height = 2;
  m.Layers.push_back({{0, 1, 2, 3, 4, -1}, {}});
  m.Layers.push_back(
      {{7, 7, 7, 7, 7, 7},
       {TileFlags::Nothing, TileFlags::FlipX, TileFlags::FlipY, TileFlags::Rot90 | TileFlags::FlipX,
        TileFlags::Nothing, static_cast<TileFlags>(7)}});
  return m;
}

TEST(StateMapJson, KeysAreWrittenInOrderAndReadBack) {
  const StateMap m = Sample();
  const std::string text = m.ToJson();
  EXPECT_EQ(text,
            R"({"X":1,"Y":-2,"Width":3,"Height":2,"Layers":[{"Tiles":[0,1,2,3,4,-1],"Flags":[]},)"
            R"({"Tiles":[7,7,7,7,7,7],"Flags":[0,1,2,5,0,7]}]})");
  // The same compact text a JSON writer gives.
  EXPECT_EQ(nlohmann::ordered_json::parse(text).dump(), text);
  StateMap back;
  std::string error;
  ASSERT_TRUE(back.ReadJson(text, error)) << error;
  EXPECT_EQ(back, m);
}

TEST(StateMapJson, PartialTextReplacesOnlyWhatItNames) {
  // The sample's layers keep 6 tiles although 9 x 8 needs 72: reading succeeds because it does not
  // compare sizes.
  StateMap m = Sample();
  std::string error;
  ASSERT_TRUE(m.ReadJson(R"({"Width": 9, "Height": 8})", error)) << error;
  StateMap want = Sample();
  want.Width = 9;
  want.Height = 8;
  EXPECT_EQ(m, want);

  // "Layers" replaces the whole list; a layer without "Flags" gets none; unknown keys are ignored.
  ASSERT_TRUE(m.ReadJson(R"({"Layers": [{"Tiles": [5]}], "Comment": "x"})", error)) << error;
  EXPECT_EQ(m.X, 1);
  ASSERT_EQ(m.Layers.size(), 1u);
  EXPECT_EQ(m.Layers[0].Tiles, std::vector<int32_t>{5});
  EXPECT_TRUE(m.Layers[0].Flags.empty());
}

TEST(StateMapJson, MalformedTextLeavesTheStateAlone) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "not well-formed JSON"},
      {R"({"Width": 3,)", "not well-formed JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"Width": "3"})", "\"Width\" is not a 32-bit integer"},
      {R"({"X": 1.5})", "\"X\" is not a 32-bit integer"},
      {R"({"Height": 4294967296})", "\"Height\" is not a 32-bit integer"},
      {R"({"Layers": {}})", "\"Layers\" is not an array"},
      {R"({"Layers": [{"Tiles": [1]}, 3]})", "layer 1 is not a JSON object"},
      {R"({"Layers": [{"Tiles": [1, "a"]}]})", "layer 0 \"Tiles\" entry 1 is not a 32-bit integer"},
      {R"({"Layers": [{"Tiles": [], "Flags": null}]})", "layer 0 \"Flags\" is not an array"},
  };
  for (const auto& c : cases) {
    // A fresh sample per case shows that a failed read changes nothing, even when an earlier part
    // was good, as with layer 0 before the bad layer 1.
    StateMap m = Sample();
    std::string error;
    EXPECT_FALSE(m.ReadJson(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(m, Sample()) << c.text;
  }
}

TEST(StateMapValidate, NamesWhatBreaksTheInvariants) {
  std::string error;
  EXPECT_TRUE(Sample().Validate(2, error)) << error;
  // Each case breaks one rule. The unchanged sample fails when given 1 name for its 2 layers.
  const struct {
    void (*change)(StateMap&);
    size_t names;
    const char* error;
  } cases[] = {
      {[](StateMap& m) { m.Width = 0; }, 2, "map size 0 x 2 is outside 1..4096"},
      {[](StateMap& m) { m.Height = 4097; }, 2, "map size 3 x 4097 is outside 1..4096"},
      {[](StateMap& m) { m.Width = -5; }, 2, "outside"},
      {[](StateMap& m) { m.Layers.clear(); }, 2, "map has no layers"},
      {[](StateMap&) {}, 1, "map has 2 layers but only 1 layer names"},
      {[](StateMap& m) { m.Layers[1].Tiles.pop_back(); }, 2,
       "layer 1 has 5 tiles, expected 6 (3 x 2)"},
      {[](StateMap& m) { m.Layers[1].Flags.push_back(TileFlags::Nothing); }, 2,
       "layer 1 has 7 flags, expected 6 (3 x 2) or none"},
  };
  for (const auto& c : cases) {
    StateMap m = Sample();
    c.change(m);
    EXPECT_FALSE(m.Validate(c.names, error)) << c.error;
    // Matching a part of the message lets a case give only the words that matter, such as
    // "outside" for width -5.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace Delve
