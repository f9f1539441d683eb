#pragma once
// How big a text comes out, and the size a Text is drawn at so that it fits its rectangle.
// The desktop backend installs a measure with the fonts it draws with; without one (headless)
// texts keep their own size.
#include <string>

#include "platform/core/Math.hpp"

namespace plat {

class Context;

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The block `text` ("\n" breaks lines) takes at `sizePx`, lines broken at `wrapWidth` when it
  // is > 0, as the drawing lays it out: its widest line, and its lines' height with the last
  // one counted at its font size.
  virtual Vec2 measure(const std::string& text, int sizePx, float wrapWidth) const = 0;
};

// The measure texts of this context are fitted with (null: none).
const TextMeasure* textMeasure();
// Installs `m` (null removes it) and returns the one it replaces.
const TextMeasure* installTextMeasure(Context& ctx, const TextMeasure* m);

struct TextFitInput {
  std::string text;  // without rich-text tags
  int fontSize = 32;
  bool bestFit = false;
  int minFontSize = 10;
  bool wrap = false;
  Vec2 box;  // the rectangle's size
  // Pixels per unit of the box as drawn: the text is laid out at its size in whole pixels, as
  // the renderer draws it, so that lines break where the window breaks them.
  float scale = 1;
};

struct TextFitResult {
  int fontSize = 0;  // the size to draw at
  Vec2 needed;       // what the text takes at that size
  bool fits = true;
};

// With `bestFit` the largest size from `fontSize` down to `minFontSize` at which the text fits
// the box (`minFontSize` when none does); else `fontSize`.
TextFitResult fitText(const TextMeasure& m, const TextFitInput& in);

}  // namespace plat
