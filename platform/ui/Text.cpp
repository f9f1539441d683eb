/*
 * Splits a text into lines of coloured runs, lists the fonts to try and works out the size to draw
 * at. `parse` is where tags are read; `lines` and `plainText` build on it, and the fit measures
 * the plain text. Fit groups live in the context: `onEnable` and `onDisable` keep their lists to
 * the shown texts, and `fittedFontSize` takes the smallest size needed there.
 */
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <map>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextFit.hpp"

namespace plat {

void Text::describe(Describe<Text>& d) {
  d.base<Graphic>()
      .field("text", &Text::text)
      .field("font", &Text::font)
      .field<1, kMaxFontSize>("fontSize", &Text::fontSize)
      .field("alignment", &Text::alignment)
      .field("richText", &Text::richText)
      .field("lineSpacing", &Text::lineSpacing)
      .field("wrap", &Text::wrap)
      .field("bestFit", &Text::bestFit)
      .field<1, kMaxFontSize>("minFontSize", &Text::minFontSize)
      .field("fitKeys", &Text::fitKeys)
      .field("fitGroup", &Text::fitGroup);
}

namespace {

struct FontList {
  bool read = false;
  std::vector<std::string> names;
};

// The shown texts of each fit group, by group name.
struct FitGroups {
  // Plain pointers that own nothing: a text must leave its list in `onDisable`, under the same
  // group name it joined with, so `fitGroup` has to stay unchanged while the text is enabled.
  std::map<std::string, std::vector<const Text*>, std::less<>> members;
};

// Length of a recognised tag at `s[i]` ('<'), with what it does; 0 when it is plain text.
size_t tag(const std::string& s, size_t i, bool& open, bool& isColor, Color& c) {
  size_t end = s.find('>', i);
  if (end == std::string::npos) return 0;
  std::string body = s.substr(i + 1, end - i - 1);
  open = body.empty() || body[0] != '/';
  std::string name = open ? body : body.substr(1);
  isColor = false;
  if (open && name.rfind("color=", 0) == 0) {
    std::string v = name.substr(6);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // A colour that does not parse makes the whole tag plain text, so it shows up on screen. A
    // good one returns its full length: "<color=#ff0000>" gives 15.
    if (!Color::parseHex(v.c_str(), c)) return 0;
    isColor = true;
    return end - i + 1;
  }
  if (!open && name == "color") {
    isColor = true;
    return end - i + 1;
  }
  if (name == "b" || name == "i" || (!open && name == "size") ||
      (open && name.rfind("size=", 0) == 0))
    return end - i + 1;
  return 0;
}

}  // namespace

std::vector<std::vector<TextRun>> Text::parse(const std::string& s, Color base, bool rich) {
  std::vector<std::vector<TextRun>> lines(1);
  // The base colour stays at the bottom, as a closing tag pops only above it; a stray "</color>"
  // is swallowed without effect. Line breaks leave the stack alone, so a colour can span lines.
  std::vector<Color> stack{base};
  auto put = [&](char ch) {
    auto& line = lines.back();
    // A new run starts only when the colour differs from the last run's, so "a<b>b</b>" comes out
    // as the single run "ab".
    if (line.empty() || !(line.back().color == stack.back())) line.push_back({"", stack.back()});
    line.back().text += ch;
  };
  for (size_t i = 0; i < s.size(); ++i) {
    char ch = s[i];
    if (ch == '\n') {
      lines.emplace_back();
      continue;
    }
    if (ch == '\r') continue;
    if (rich && ch == '<') {
      bool open = false, isColor = false;
      Color c;
      if (size_t n = tag(s, i, open, isColor, c)) {
        if (isColor) {
          if (open)
            stack.push_back(c);
          else if (stack.size() > 1)
            stack.pop_back();
        }
        // One less than the tag's length, since the loop's own step adds the last one.
        i += n - 1;
        continue;
      }
    }
    put(ch);
  }
  return lines;
}

std::vector<std::vector<TextRun>> Text::lines() const { return parse(text, color, richText); }

std::string Text::plainText() const {
  std::string out;
  auto ls = lines();
  for (size_t i = 0; i < ls.size(); ++i) {
    if (i) out += '\n';
    for (const auto& r : ls[i]) out += r.text;
  }
  return out;
}

const std::vector<std::string>& Text::fontFallback() {
  FontList& f = Context::current().single<FontList>();
  if (f.read) return f.names;
  // Set before loading, so a missing or unreadable list is neither tried again nor warned about
  // again in this context.
  f.read = true;
  if (auto text = Resources::loadText("project.json")) {
    Json j;
    std::string error;
    if (parseJson(*text, j, error) && j.is_object() && j.contains("uiFonts") && j["uiFonts"].is_array())
      for (const auto& n : j["uiFonts"])
        if (n.is_string()) f.names.push_back(n.get<std::string>());
  }
  if (f.names.empty()) log::warn(Resources::displayName("project.json") + ": no \"uiFonts\" list for UI texts");
  return f.names;
}

void Text::onEnable() {
  Graphic::onEnable();
  if (!fitGroup.empty()) Context::current().single<FitGroups>().members[fitGroup].push_back(this);
}

void Text::onDisable() {
  if (!fitGroup.empty()) {
    auto& groups = Context::current().single<FitGroups>().members;
    if (auto it = groups.find(fitGroup); it != groups.end()) {
      std::erase(it->second, this);
      if (it->second.empty()) groups.erase(it);
    }
  }
  Graphic::onDisable();
}

int Text::fittedFontSize() const {
  // Goes through `ownFittedFontSize` for itself and the others, because asking members for their
  // group size would recurse without end. If this text needs 28 and two `bestFit` members need 24
  // and 30, the result is 24. Members without `bestFit` do not pull the others down, but are drawn
  // at the smaller size themselves.
  const int own = ownFittedFontSize();
  if (fitGroup.empty()) return own;
  const auto& groups = Context::current().single<FitGroups>().members;
  auto it = groups.find(fitGroup);
  if (it == groups.end()) return own;
  int size = own;
  for (const Text* t : it->second)
    if (t != this && t->bestFit) size = std::min(size, t->ownFittedFontSize());
  return size;
}

int Text::ownFittedFontSize() const {
  if (!bestFit) return fontSize;
  const TextMeasure* m = textMeasure();
  RectTransform* rt = rectTransform();
  if (!m || !rt) return fontSize;
  const Vec2 box = rt->size();
  const std::string shown = plainText();
  const Canvas* canvas = this->canvas();
  const float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // Measuring is dear: the last answer holds while nothing it depends on changes.
  if (fit_.fitted > 0 && fit_.measure == m && fit_.fontSize == fontSize &&
      fit_.minFontSize == minFontSize && fit_.wrap == wrap && fit_.box == box &&
      fit_.scale == scale && fit_.text == shown)
    return fit_.fitted;
  TextFitInput in;
  in.text = shown;
  in.fontSize = fontSize;
  in.bestFit = true;
  in.minFontSize = minFontSize;
  in.wrap = wrap;
  in.box = box;
  in.scale = scale;
  // The values stand in the order of `FitMemo`'s fields. `fitText` returns 1 or more, so a
  // `fitted` of 0 marks a memo not filled yet.
  fit_ = {m, shown, fontSize, minFontSize, wrap, box, scale, fitText(*m, in).fontSize};
  return fit_.fitted;
}

std::vector<std::string> Text::fonts() const {
  std::vector<std::string> out;
  if (!font.empty()) out.push_back(font);
  for (const auto& n : fontFallback())
    if (n != font) out.push_back(n);
  return out;
}

}  // namespace plat
