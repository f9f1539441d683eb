/*
 * Strips white space from UTF-8 text by decoding one sequence at a time and copying those that are
 * not white space; bytes that do not decode are copied one by one.
 */
#include "tilemap/StringExtensions.hpp"

#include <cstdint>

namespace Delve {

namespace {

bool IsWhiteSpace(uint32_t c) {
  switch (c) {
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
      return true;
    default:
      return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A);
  }
}

// Length of the well-formed UTF-8 sequence at s[i] and its code point; 0 when malformed.
size_t Decode(std::string_view s, size_t i, uint32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  size_t len;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed, so nothing past the end is
  // read.
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: C2 A0 gives 2, then 2 * 64 + 32 = 160, the no-break
    // space.
    cp = (cp << 6) | (b & 0x3F);
  }
  return len;
}

}  // namespace

std::string StringExtensions::RemoveWhitespace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  size_t i = 0;
  while (i < input.size()) {
    uint32_t cp = 0;
    const size_t len = Decode(input, i, cp);
    if (len == 0) {
      out.push_back(input[i]);
      // Moves on by a single byte, so a valid character right after a stray byte is still
      // recognised.
      ++i;
      continue;
    }
    if (!IsWhiteSpace(cp)) out.append(input.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace Delve
