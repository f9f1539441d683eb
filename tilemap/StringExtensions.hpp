#pragma once
#include <string>
#include <string_view>

namespace Delve {

struct StringExtensions {
  // The UTF-8 text without any white-space character (Unicode sense: spaces, tabs, line breaks,
  // no-break and ideographic spaces...). Bytes that are not valid UTF-8 are kept as they are.
  static std::string RemoveWhitespace(std::string_view input);
};

}  // namespace Delve
