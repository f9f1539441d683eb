#pragma once
// Text sizes measured with the fonts the desktop renderer draws with. The height is the lines'
// spacing for every line but the last, which counts its font size: the block's letters, without
// the leading the font adds under the last line.
#include <algorithm>

#include "platform/backend/sdl/TextRenderer.hpp"
#include "platform/ui/TextFit.hpp"

namespace plat::sdl {

class TtfTextMeasure : public TextMeasure {
 public:
  explicit TtfTextMeasure(const TextRenderer& text) : text_(text) {}
  Vec2 measure(const std::string& text, int sizePx, float wrapWidth) const override {
    int w = 0, h = 0, lineW = 0, lineH = 0;
    text_.measure({{text, Color(1, 1, 1, 1)}}, sizePx, wrapWidth, w, h);
    text_.measure({{"A", Color(1, 1, 1, 1)}}, sizePx, 0, lineW, lineH);
    return {float(w), float(std::max(h - lineH, 0) + sizePx)};
  }

 private:
  const TextRenderer& text_;
};

}  // namespace plat::sdl
