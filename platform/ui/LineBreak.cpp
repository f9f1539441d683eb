#include "platform/ui/LineBreak.hpp"

#include <string_view>

namespace plat {

bool isHangul(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3130 && cp <= 0x318F) ||
         (cp >= 0xA960 && cp <= 0xA97F) || (cp >= 0xAC00 && cp <= 0xD7FF) ||
         (cp >= 0xFFA0 && cp <= 0xFFDC);
}

bool breaksBetweenCharacters(uint32_t cp) {
  return cp >= 0x2E80 && cp <= 0xFFEF && !isHangul(cp);
}

namespace {

// East Asian closing punctuation and small kana, which never start a line.
bool neverStartsALine(uint32_t cp) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；！？）」』】〕〉》ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ！），．：；？］｝";
  return kClosing.find(char32_t(cp)) != std::u32string_view::npos;
}

// East Asian opening brackets, which never end a line.
bool neverEndsALine(uint32_t cp) {
  static constexpr std::u32string_view kOpening = U"（「『【〔〈《［｛";
  return kOpening.find(char32_t(cp)) != std::u32string_view::npos;
}

bool isSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000; }

// Closing punctuation rides on the characters before it: a line of "ます。" reads as two.
bool isClosingPunctuation(uint32_t cp) {
  static constexpr std::u32string_view kPunctuation =
      U"、。，．・：；！？）」』】〕〉》！），．：；？］｝";
  return kPunctuation.find(char32_t(cp)) != std::u32string_view::npos;
}

// The characters of [begin, end) that count for a line's length.
size_t counted(const std::vector<uint32_t>& cps, size_t begin, size_t end) {
  size_t n = 0;
  for (size_t k = begin; k < end; ++k) n += isSpace(cps[k]) || isClosingPunctuation(cps[k]) ? 0 : 1;
  return n;
}

// Whether a line may break before code point i (0 < i < n).
bool mayBreakBefore(const std::vector<uint32_t>& cp, size_t i) {
  const uint32_t before = cp[i - 1], at = cp[i];
  if (isSpace(at)) return false;  // spaces stay with the line before
  if (isSpace(before)) return true;
  if (neverStartsALine(at) || neverEndsALine(before)) return false;
  return breaksBetweenCharacters(before) || breaksBetweenCharacters(at);
}

}  // namespace

std::vector<LineSpan> breakLines(const std::vector<uint32_t>& cps,
                                 const std::vector<float>& advances, float wrapWidth) {
  const size_t n = cps.size();
  auto trimmed = [&](size_t begin, size_t end) {
    while (end > begin && isSpace(cps[end - 1])) --end;
    return LineSpan{begin, end};
  };
  std::vector<LineSpan> lines;
  if (wrapWidth <= 0 || n == 0) {
    lines.push_back({0, n});
    return lines;
  }
  size_t begin = 0;
  float width = 0;
  size_t lastBreak = 0;  // the latest index after `begin` a line may break before, 0 for none
  for (size_t i = 0; i < n; ++i) {
    const float adv = i < advances.size() ? advances[i] : 0.0f;
    if (i > begin && mayBreakBefore(cps, i)) lastBreak = i;
    if (i > begin && !isSpace(cps[i]) && width + adv > wrapWidth) {
      size_t at = lastBreak > begin ? lastBreak : i;
      if (at == i && neverStartsALine(cps[i]) && i - begin > 1) at = i - 1;  // a word too wide
      lines.push_back(trimmed(begin, at));
      begin = at;
      width = 0;
      for (size_t k = begin; k < i; ++k) width += k < advances.size() ? advances[k] : 0.0f;
      lastBreak = 0;
      for (size_t k = begin + 1; k <= i; ++k)
        if (mayBreakBefore(cps, k)) lastBreak = k;
    }
    width += adv;
  }
  lines.push_back(trimmed(begin, n));

  // A short last line of characters (closing punctuation not counted): an earlier break may
  // leave it three characters or more.
  if (lines.size() >= 2) {
    LineSpan& last = lines.back();
    LineSpan& prev = lines[lines.size() - 2];
    const size_t shown = counted(cps, last.begin, last.end);
    if (shown >= 1 && shown <= 2 && breaksBetweenCharacters(cps[last.begin])) {
      float tail = 0;
      for (size_t k = last.begin; k < n; ++k) tail += k < advances.size() ? advances[k] : 0.0f;
      // The earliest break that gives the last line three characters, else the earliest one
      // the line before can spare (it keeps three of its own).
      size_t best = 0;
      for (size_t at = last.begin - 1; at > prev.begin + 1; --at) {
        tail += at < advances.size() ? advances[at] : 0.0f;
        if (tail > wrapWidth) break;
        if (!mayBreakBefore(cps, at)) continue;
        if (counted(cps, prev.begin, at) < 3) break;  // the line before would come out as short
        best = at;
        if (counted(cps, at, n) >= 3) break;
      }
      if (best > 0) {
        prev = trimmed(prev.begin, best);
        last = trimmed(best, n);
      }
    }
  }
  return lines;
}

}  // namespace plat
