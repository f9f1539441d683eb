// The sprite catalog's numbers: a size or pivot that is not a finite number within reason is
// refused with the file and the entry named; the entry is left out, the rest is read.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/SpriteCatalog.hpp"
#include "platform/testing/Harness.hpp"

namespace {

using plat::SpriteCatalog;

TEST(SpriteCatalogValues, SizesAndPivotsOutOfRangeAreRefusedNamingTheEntry) {
  plat::testing::Harness h;
  ASSERT_TRUE(SpriteCatalog::get().loadText(R"({"sprites": {
      "good": {"size": [10000, 0], "pivot": [-2, 3]},
      "huge": {"size": [1e9, 1]},
      "beyondFloat": {"size": [1, 1e308]},
      "negative": {"size": [-1, 1]},
      "text": {"size": ["1", 1]},
      "farPivot": {"pivot": [0.5, 1e300]}}})",
                                            "cat.json"));
  const auto good = SpriteCatalog::get().find("good");
  EXPECT_FALSE(good->placeholder);
  EXPECT_EQ(good->size.x, 10000.0f);
  const char* refused[] = {
      "cat.json: /sprites/huge: size: expected [width, height], each from 0 to 10000, got "
      "[1000000000.0, 1]",
      "cat.json: /sprites/beyondFloat: size: expected [width, height], each from 0 to 10000, got "
      "[1, 1e+308]",
      "cat.json: /sprites/negative: size:",
      "cat.json: /sprites/text: size:",
      "cat.json: /sprites/farPivot: pivot: expected [x, y], each from -10000 to 10000",
  };
  for (const char* line : refused) EXPECT_EQ(h.log().count(line), 1) << line;
  for (const char* name : {"huge", "beyondFloat", "negative", "text", "farPivot"})
    EXPECT_TRUE(SpriteCatalog::get().find(name)->placeholder) << name;
}

}  // namespace
