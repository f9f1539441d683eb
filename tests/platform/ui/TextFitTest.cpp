// Texts shrink to fit their rectangles, wrap only where asked to, and keep their size where no
// measure is installed (headless) or no fitting is asked for.
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextFit.hpp"

using namespace plat;

namespace {

// Every glyph half its size wide, a line 1.5 sizes high (the last counted at its size); wrapping
// breaks at spaces.
struct MonoMeasure : TextMeasure {
  // Counts the calls so a test can tell a remembered size from a fresh measurement; mutable
  // because measure is const.
  mutable int calls = 0;
  Vec2 measure(const std::string& text, int size, float wrapWidth) const override {
    ++calls;
    const float glyph = float(size) * 0.5f;
    int lines = 0;
    float widest = 0;
    size_t start = 0;
    // The test is <= rather than < so that an empty text, or the empty line after a final line
    // break, still counts as a line. An empty text thus comes out zero wide and one size high. The
    // loop ends because start moves one past the end of the last line.
    while (start <= text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      // Greedy word wrap.
      float width = 0;
      size_t word = 0;
      ++lines;
      while (word < line.size()) {
        size_t sp = line.find(' ', word);
        if (sp == std::string::npos) sp = line.size();
        float w = float(sp - word) * glyph;
        // The space counts only between two words on the same line. For "abcde fghij" at size 20 a
        // glyph is 10 wide, so the second word would need 50 + 10 + 50 = 110; at a wrap width of
        // 59 it starts a new line with width 50. A first word always stays where it is, so a word
        // wider than the wrap width overflows instead of being split.
        float needed = width > 0 ? width + glyph + w : w;
        if (wrapWidth > 0 && width > 0 && needed > wrapWidth) {
          widest = std::max(widest, width);
          ++lines;
          width = w;
        } else {
          width = needed;
        }
        word = sp + 1;
      }
      widest = std::max(widest, width);
      start = end + 1;
    }
    // At least one line has been counted by now, so the height is never negative. Two lines at
    // size 16 take 24 + 16 = 40, just the box of the explicit line break case below; at 17 they
    // would take 42.5.
    return {widest, float(lines - 1) * float(size) * 1.5f + float(size)};
  }
};

// Runs one fitting with a measure of its own, and sets only the inputs the table varies; the rest
// keep their defaults.
TextFitResult fit(const std::string& text, int size, Vec2 box, bool bestFit, int minSize = 10,
                  bool wrap = false) {
  MonoMeasure m;
  TextFitInput in;
  in.text = text;
  in.fontSize = size;
  in.bestFit = bestFit;
  in.minFontSize = minSize;
  in.wrap = wrap;
  in.box = box;
  return fitText(m, in);
}

TEST(TextFit, ShrinksToTheLargestSizeThatFitsAndNoFurther) {
  struct Case {
    const char* what;
    std::string text;
    int size;
    Vec2 box;
    bool bestFit;
    int minSize;
    bool wrap;
    // The exact size, so a fitting that shrinks too far fails as well as one that stops too early.
    // In the unwrapped case 11 glyphs at 10 take 55 of the 59 available, while at 11 they would
    // take 60.5.
    int expectSize;
    // False where the text still overflows at the size given back: at the minimum of 20, ten
    // glyphs are 100 wide in a box of 50.
    bool fits;
  } cases[] = {
      // 10 glyphs: 5 × size wide.
      {"fits as it is", "abcdefghij", 40, {200, 60}, true, 10, false, 40, true},
      {"too wide: the largest size at or under 150/5", "abcdefghij", 40, {150, 60}, true, 10,
       false, 30, true},
      {"too tall: the size of the box's height", "abcdefghij", 40, {400, 25}, true, 10, false, 25,
       true},
      {"without best fit it keeps its size and overflows", "abcdefghij", 40, {150, 60}, false, 10,
       false, 40, false},
      {"never under the minimum", "abcdefghij", 40, {50, 60}, true, 20, false, 20, false},
      {"a minimum over the size is the size", "abcdefghij", 40, {150, 60}, true, 60, false, 40,
       false},
      // Two lines at 20: 20 × 1.5 + 20 = 50 high, "abcde" 50 wide.
      {"wrapping breaks at spaces before shrinking", "abcde fghij", 20, {59, 50}, true, 10, true,
       20, true},
      {"unwrapped, the same text must shrink to one line's width", "abcde fghij", 20, {59, 50},
       true, 10, false, 10, true},
      {"explicit line breaks count without wrap", "abc\ndef", 20, {100, 40}, true, 10, false, 16,
       true},
      {"an empty text fits at its size", "", 40, {1, 1}, true, 10, false, 40, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextFitResult r = fit(c.text, c.size, c.box, c.bestFit, c.minSize, c.wrap);
    EXPECT_EQ(r.fontSize, c.expectSize);
    EXPECT_EQ(r.fits, c.fits);
    // Only a text that fits has to stay inside its box. Half a unit of slack is allowed each way,
    // and a wrapped text gets another hundredth of the box's width: 59 + 0.5 + 0.59 = 60.09 in the
    // wrapping case.
    if (r.fits) {
      EXPECT_LE(r.needed.x, c.box.x + 0.5f + (c.wrap ? c.box.x * 0.01f : 0.0f));
      EXPECT_LE(r.needed.y, c.box.y + 0.5f);
    }
  }
}

// Both labels hold the same ten glyphs in the same box, 200 wide at size 40 against 150, so only
// the one with bestFit may shrink.
const char* kLabel = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Title","components":[{"type":"RectTransform","sizeDelta":[150,60]},
      {"type":"Text","text":"abcdefghij","fontSize":40,"bestFit":true,"minFontSize":12}]},
    {"name":"Plain","components":[{"type":"RectTransform","sizeDelta":[150,60]},
      {"type":"Text","text":"abcdefghij","fontSize":40,"wrap":true,"fitKeys":["Hero*"]}]}]}]})";

// The measure is destroyed before the harness in the base class, so a test that installs it must
// put the former one back before it ends.
struct TextOnCanvas : UiFixture {
  MonoMeasure measure;
  void SetUp() override { load(kLabel); }
  Text& text(const char* path) { return *obj(path).getComponent<Text>(); }
};

TEST_F(TextOnCanvas, FitsUnderTheInstalledMeasureAndFollowsItsTextAndBox) {
  Text& title = text("Canvas/Title");
  EXPECT_EQ(title.fittedFontSize(), 40) << "no measure installed: its own size";
  // The former measure is kept so the last line of the test can put it back.
  const TextMeasure* before = installTextMeasure(h.context(), &measure);
  EXPECT_EQ(title.fittedFontSize(), 30);
  // Read after the first fitting, so the next call must answer without measuring at all.
  const int calls = measure.calls;
  EXPECT_EQ(title.fittedFontSize(), 30);
  EXPECT_EQ(measure.calls, calls) << "nothing changed: not measured again";
  // Five glyphs at 40 are 100 wide and fit in 150, so the size grows back: a fitting starts from
  // fontSize, not from the last result.
  title.text = "abcde";
  EXPECT_EQ(title.fittedFontSize(), 40);
  // Counted as glyphs, the tags would make 33 of them, 198 wide even at the minimum of 12, and the
  // size would drop to that minimum.
  title.text = "<color=#ff0000>abcdefghij</color>";
  EXPECT_EQ(title.fittedFontSize(), 30) << "tags take no room";
  // Only the box changes here and no frame runs, so the next call has to notice it by itself: 100
  // / 5 = 20.
  obj("Canvas/Title").getComponent<RectTransform>()->sizeDelta = {100, 60};
  EXPECT_EQ(title.fittedFontSize(), 20);
  // Without best fit the size stays, fields read from the scene as written.
  Text& plain = text("Canvas/Plain");
  EXPECT_EQ(plain.fittedFontSize(), 40);
  EXPECT_TRUE(plain.wrap);
  // The star is kept as plain text in the field.
  EXPECT_EQ(plain.fitKeys, std::vector<std::string>{"Hero*"});
  EXPECT_FALSE(title.wrap);
  installTextMeasure(h.context(), before);
}

// A column of captions in one fit group: the long one shrinks them all to its size; hidden, it
// no longer does; a text outside the group keeps its own size.
constexpr const char* kCaptions = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"A","components":[{"type":"RectTransform","sizeDelta":[150,60]},
      {"type":"Text","text":"abc","fontSize":40,"bestFit":true,"fitGroup":"stats"}]},
    {"name":"B","components":[{"type":"RectTransform","sizeDelta":[150,60]},
      {"type":"Text","text":"abcdefghij","fontSize":40,"bestFit":true,"fitGroup":"stats"}]},
    {"name":"C","components":[{"type":"RectTransform","sizeDelta":[150,60]},
      {"type":"Text","text":"abcd","fontSize":40,"bestFit":true,"fitGroup":"stats"}]},
    {"name":"Alone","components":[{"type":"RectTransform","sizeDelta":[150,60]},
      {"type":"Text","text":"abc","fontSize":40,"bestFit":true}]}]}]})";

TEST_F(UiFixture, TextsOfOneFitGroupShrinkTogether) {
  load(kCaptions);
  MonoMeasure measure;
  const TextMeasure* before = installTextMeasure(h.context(), &measure);
  // Each text is asked on its own and no frame runs between the changes below, so the group's size
  // must be right at the moment of asking.
  auto size = [&](const char* path) { return obj(path).getComponent<Text>()->fittedFontSize(); };
  EXPECT_EQ(size("Canvas/B"), 30) << "the long caption fits at 30";
  EXPECT_EQ(size("Canvas/A"), 30) << "its neighbours are drawn at its size";
  EXPECT_EQ(size("Canvas/C"), 30);
  EXPECT_EQ(size("Canvas/Alone"), 40) << "outside the group";
  // Its own three glyphs are only 60 wide at 40; the limit of the group enters through
  // fittedFontSize alone.
  EXPECT_EQ(obj("Canvas/A").getComponent<Text>()->ownFittedFontSize(), 40);
  // A and C are left, 60 and 80 wide at 40, so nothing in the group needs to shrink any more.
  obj("Canvas/B").setActive(false);
  EXPECT_EQ(size("Canvas/A"), 40) << "a hidden member does not count";
  obj("Canvas/B").setActive(true);
  EXPECT_EQ(size("Canvas/C"), 30);
  // The measure is a local variable, so it must not stay installed after the test returns.
  installTextMeasure(h.context(), before);
}

}  // namespace
