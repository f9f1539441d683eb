// Rich-text runs and the layout box of world texts.
#include <gtest/gtest.h>

#include "platform/render/RichText.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};

TEST(RenderText, RichTextRuns) {
  struct Case {
    const char* text;
    // Expected runs in text order: text, colour, bold, italic, size. Trailing values left out keep
    // the defaults of TextRun.
    std::vector<TextRun> runs;
  };
  const Case cases[] = {
      {"", {}},
      {"plain 12", {{"plain 12", kWhite}}},
      {"<color=#ff0000>99</color>", {{"99", kRed}}},
      {"a<color=#ff0000>b</color>c", {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
      {"<color=#FFFF00>x<color=red>y</color>z</color>",
       {{"x", kYellow}, {"y", kRed}, {"z", kYellow}}},
      {"<color=#ff000080>h</color>", {{"h", {1, 0, 0, 128.0f / 255}}}},
      {"<b>B</b><i>I</i>", {{"B", kWhite, true}, {"I", kWhite, false, true}}},
      {"<size=40>big</size>", {{"big", kWhite, false, false, 40}}},
      // Malformed or unmatched tags stay as text; an open tag runs to the end.
      {"<color=#zz0000>q</color>", {{"<color=#zz0000>q</color>", kWhite}}},
      {"1 < 2 </b>", {{"1 < 2 </b>", kWhite}}},
      {"<color=#ff0000>open", {{"open", kRed}}},
      {"<color=#ff0000>a</b>b</color>", {{"a</b>b", kRed}}},
  };
  // White is passed as the base colour, so text outside any colour tag must come back white, and
  // closing a nested tag returns to the enclosing colour.
  for (const Case& c : cases) EXPECT_EQ(RichText::parse(c.text, kWhite), c.runs) << c.text;
  EXPECT_EQ(RichText::plain("<color=#ff0000>-</color>12<b>!</b>"), "-12!");
}

TEST(RenderText, TextMeshRunsLinesAndBounds) {
  plat::testing::Harness h;
  auto& t = h.make("num").addComponent<TextMesh>();
  t.color = kYellow;
  t.text = "<color=#ff0000>CRI</color>\n1234";
  ASSERT_EQ(t.runs().size(), 2u);
  // Runs break at tags, not at lines: the newline stays at the head of the second run, which takes
  // the component's own colour.
  EXPECT_EQ(t.runs()[1], (TextRun{"\n1234", kYellow}));
  EXPECT_EQ(t.lines(), (std::vector<std::string>{"CRI", "1234"}));
  t.characterSize = 1;
  t.anchor = TextAnchor::LowerLeft;
  Rect b = t.localBounds();
  // The widest line sets the width and tags take no room: "1234" is 4 characters of 0.55, so 2.2.
  EXPECT_NEAR(b.w, 4 * 0.55f, 1e-6);
  EXPECT_NEAR(b.h, 2, 1e-6);
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, 0);
  t.anchor = TextAnchor::MiddleCenter;
  // Centring shifts the origin by half the box: 2.2 / 2 across and 2 / 2 up.
  EXPECT_NEAR(t.localBounds().x, -2 * 0.55f, 1e-6);
  EXPECT_NEAR(t.localBounds().y, -1, 1e-6);
  t.richText = false;
  EXPECT_EQ(t.runs().size(), 1u);
  EXPECT_EQ(t.lines()[0], "<color=#ff0000>CRI</color>");
  // The box follows every change made after it was read.
  EXPECT_NEAR(t.localBounds().w, 26 * 0.55f, 1e-5);
  t.text = "12";
  EXPECT_NEAR(t.localBounds().w, 2 * 0.55f, 1e-6);
  EXPECT_NEAR(t.localBounds().h, 1, 1e-6);
  t.text = "12\n3";
  t.lineSpacing = 2;
  // Line spacing applies only between lines: 1 for the first plus 2 for the second.
  EXPECT_NEAR(t.localBounds().h, 3, 1e-6);
  t.fontSize = 20;
  // Font size 20 doubles the box, from 3 to 6.
  EXPECT_NEAR(t.localBounds().h, 6, 1e-6);
  t.characterSize = 0.5f;
  // Both sizes multiply: 2 characters * 0.55 * 2 from the font size * 0.5 = 1.1.
  EXPECT_NEAR(t.localBounds().w, 2 * 0.55f, 1e-6);
}

}  // namespace
