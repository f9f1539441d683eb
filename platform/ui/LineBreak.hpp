#pragma once
// Where a paragraph's lines break when it wraps at a width: the one rule the drawn texts and
// the text-fit measure both follow.
// - Latin and Korean break at spaces; a word breaks inside only when it alone is wider than a
//   line.
// - Japanese and Chinese break between any two characters, but closing punctuation and small
//   kana never start a line and opening brackets never end one; a last line of one or two
//   characters (closing punctuation not counted: "ます。" is two) takes characters from the line
//   before when an earlier break leaves it longer.
// Spaces at a break stay at the end of the line before and are not drawn.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace plat {

struct LineSpan {
  size_t begin = 0, end = 0;  // code point indices, [begin, end), trailing spaces left out
};

// `advances[i]` is code point i's width; `wrapWidth` <= 0 keeps the paragraph on one line.
// The paragraph holds no line feed.
std::vector<LineSpan> breakLines(const std::vector<uint32_t>& codepoints,
                                 const std::vector<float>& advances, float wrapWidth);

// Ideographs, kana and their punctuation: a line may break before and after each.
bool breaksBetweenCharacters(uint32_t cp);
// Hangul syllables and letters: words of them break at spaces, as Latin ones do.
bool isHangul(uint32_t cp);

}  // namespace plat
