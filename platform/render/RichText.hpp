#pragma once
// Rich text: "<color=#rrggbb>…</color>" (also "#rrggbbaa" and the names red, green, blue,
// white, black, yellow, cyan, magenta, grey/gray, orange), "<b>…</b>", "<i>…</i>" and
// "<size=N>…</size>", nested. The text splits into runs of one style. A tag that is malformed
// or closes nothing open stays in the text as written, as does a tag left open at the end
// (its style simply runs to the end).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  bool italic = false;
  float size = 0;  // 0: the text's own size
  bool operator==(const TextRun&) const = default;
};

class RichText {
 public:
  static std::vector<TextRun> parse(std::string_view text, Color base);
  // The text without its tags.
  static std::string plain(std::string_view text);
  static bool parseColor(std::string_view value, Color& out);
};

}  // namespace plat
