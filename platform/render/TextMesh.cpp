/*
 * Splits a text into styled runs and plain lines, and estimates the box it covers from character
 * counts alone. awake() links the text to a MeshRenderer on the same object and onDestroy() takes
 * that link away. lines() and lineHeight() feed localBounds(), which keeps its last result beside
 * the inputs it came from.
 */
#include "platform/render/TextMesh.hpp"

#include <algorithm>

#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

void TextMesh::describe(Describe<TextMesh>& d) {
  d.field("text", &TextMesh::text)
      .field("color", &TextMesh::color)
      .field("characterSize", &TextMesh::characterSize)
      .field<0, kMaxFontSize>("fontSize", &TextMesh::fontSize)
      .field("lineSpacing", &TextMesh::lineSpacing)
      .field("anchor", &TextMesh::anchor)
      .field("alignment", &TextMesh::alignment)
      .field("richText", &TextMesh::richText)
      .field("fitKeys", &TextMesh::fitKeys);
}

void TextMesh::awake() {
  auto* r = gameObject().getComponent<MeshRenderer>();
  if (!r) {
    r = &gameObject().addComponent<MeshRenderer>();
    r->autoAdded_ = true;
  }
  r->text_ = Ref<TextMesh>(*this);
}

void TextMesh::onDestroy() {
  // The link is cleared only while it still points here, as the awake() of another TextMesh on the
  // object may have taken the renderer over.
  if (auto* r = gameObject().getComponent<MeshRenderer>())
    if (r->text_.get() == this) r->text_.reset();
}

std::vector<TextRun> TextMesh::runs() const {
  if (richText) return RichText::parse(text, color);
  if (text.empty()) return {};
  return {TextRun{text, color}};
}

std::vector<std::string> TextMesh::lines() const {
  std::string flat = richText ? RichText::plain(text) : text;
  std::vector<std::string> out;
  size_t start = 0;
  // Yields at least one line: "" gives one empty line, and "a\n" gives "a" and "". localBounds()
  // relies on this, since ls.size() - 1 would wrap around for an empty list.
  for (;;) {
    size_t nl = flat.find('\n', start);
    out.push_back(flat.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

float TextMesh::lineHeight() const {
  return characterSize * (fontSize > 0 ? float(fontSize) / 10.0f : 1.0f);
}

Rect TextMesh::localBounds() const {
  // Asked every frame while the text mostly stays the same: worked out again only on a change.
  BoundsFor& b = bounds_;
  // Colour and alignment are not compared because the box does not depend on them. A new input to
  // the box must be added here and to BoundsFor, or a stale box is returned.
  if (b.valid && b.richText == richText && b.characterSize == characterSize &&
      b.lineSpacing == lineSpacing && b.fontSize == fontSize && b.anchor == anchor && b.text == text)
    return b.box;
  std::vector<std::string> ls = lines();
  size_t longest = 0;
  for (const std::string& l : ls) {
    // Count characters, not bytes (UTF-8 continuation bytes do not start one).
    size_t n = size_t(std::count_if(
        l.begin(), l.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    longest = std::max(longest, n);
  }
  float lh = lineHeight();
  float w = float(longest) * lh * 0.55f;
  float h = lh + float(ls.size() - 1) * lh * lineSpacing;
  // The anchors are numbered row by row, three to a row, so a % 3 is the column and a / 3 the row.
  // For w = 0.55, h = 0.5 and MiddleCenter (4), both are 1, giving x = -0.275 and y = -0.25. An
  // upper anchor puts the whole box below the origin.
  int a = int(anchor);
  float x = a % 3 == 0 ? 0 : (a % 3 == 1 ? -w / 2 : -w);
  float y = a / 3 == 0 ? -h : (a / 3 == 1 ? -h / 2 : 0);
  b = {text, richText, characterSize, lineSpacing, fontSize, anchor, {x, y, w, h}, true};
  return b.box;
}

}  // namespace plat
