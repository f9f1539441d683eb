/*
 * Scans the text once from left to right and cuts it into runs of one style. `cur` is the style in
 * force, and the stack holds the styles to go back to, one for each tag still open. A tag that is
 * not accepted goes out as ordinary text in the current style. `plain` runs through the same
 * `parse`, so it drops just the tags that `parse` accepts.
 */
#include "platform/render/RichText.hpp"

#include <charconv>

namespace plat {

namespace {

enum class Tag { Color, Bold, Italic, Size };

// On the stack, `tag` names the tag that was opened, while the other fields hold the style from
// before it.
struct Style {
  Tag tag;
  Color color;
  bool bold, italic;
  float size;
};

bool sameStyle(const TextRun& r, const Style& s) {
  return r.color == s.color && r.bold == s.bold && r.italic == s.italic && r.size == s.size;
}

}  // namespace

bool RichText::parseColor(std::string_view v, Color& out) {
  // One pair of quotes is dropped. The size test keeps a lone quote from counting as both the
  // first and the last character.
  if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"')
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v.front() == '#') return Color::parseHex(std::string(v).c_str(), out);
  static const std::pair<const char*, Color> kNames[] = {
      {"red", {1, 0, 0}},           {"green", {0, 0.5f, 0}},  {"blue", {0, 0, 1}},
      {"white", {1, 1, 1}},         {"black", {0, 0, 0}},     {"yellow", {1, 0.92f, 0.016f}},
      {"cyan", {0, 1, 1}},          {"magenta", {1, 0, 1}},   {"grey", {0.5f, 0.5f, 0.5f}},
      {"gray", {0.5f, 0.5f, 0.5f}}, {"orange", {1, 0.65f, 0}}};
  for (auto& [name, c] : kNames)
    if (v == name) {
      out = c;
      return true;
    }
  return false;
}

std::vector<TextRun> RichText::parse(std::string_view text, Color base) {
  std::vector<TextRun> runs;
  std::vector<Style> stack;
  Style cur{Tag::Color, base, false, false, 0};
  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    // Joins text whose style ends up unchanged: "a<b></b>c" gives one run "ac".
    if (!runs.empty() && sameStyle(runs.back(), cur)) {
      runs.back().text += piece;
    } else {
      runs.push_back({std::string(piece), cur.color, cur.bold, cur.italic, cur.size});
    }
  };
  size_t i = 0;
  while (i < text.size()) {
    size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) {
      emit(text.substr(i));
      break;
    }
    emit(text.substr(i, lt - i));
    size_t gt = text.find('>', lt + 1);
    size_t nextLt = text.find('<', lt + 1);
    // Another '<' before the next '>' means this one opens no tag: in "1 < 2 <b>x</b>" the first
    // '<' is text and the scan goes on right after it.
    if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
      emit(text.substr(lt, 1));  // a lone '<'
      i = lt + 1;
      continue;
    }
    std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    bool ok = false;
    if (!tag.empty() && tag.front() == '/') {
      std::string_view name = tag.substr(1);
      Tag want;
      bool known = true;
      if (name == "color")
        want = Tag::Color;
      else if (name == "b")
        want = Tag::Bold;
      else if (name == "i")
        want = Tag::Italic;
      else if (name == "size")
        want = Tag::Size;
      else
        known = false;
      // Only the innermost open tag can be closed: in "<b><i>x</b>" the stack ends in Italic, so
      // "</b>" stays as text and both styles run on.
      if (known && !stack.empty() && stack.back().tag == want) {
        cur = stack.back();
        cur.tag = want;
        stack.pop_back();
        ok = true;
      }
    } else if (tag == "b" || tag == "i") {
      stack.push_back(cur);
      stack.back().tag = tag == "b" ? Tag::Bold : Tag::Italic;
      (tag == "b" ? cur.bold : cur.italic) = true;
      ok = true;
    } else if (tag.substr(0, 6) == "color=") {
      Color c;
      if (parseColor(tag.substr(6), c)) {
        stack.push_back(cur);
        stack.back().tag = Tag::Color;
        cur.color = c;
        ok = true;
      }
    } else if (tag.substr(0, 5) == "size=") {
      std::string_view v = tag.substr(5);
      float s = 0;
      auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), s);
      // The number must fill the whole value, so "12px" is refused. So is 0, which in a run stands
      // for the text's own size.
      if (ec == std::errc() && p == v.data() + v.size() && s > 0) {
        stack.push_back(cur);
        stack.back().tag = Tag::Size;
        cur.size = s;
        ok = true;
      }
    }
    if (!ok) emit(text.substr(lt, gt - lt + 1));
    i = gt + 1;
  }
  return runs;
}

std::string RichText::plain(std::string_view text) {
  std::string out;
  for (const TextRun& r : parse(text, {})) out += r.text;
  return out;
}

}  // namespace plat
