#include "platform/ui/TextFit.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/context/Context.hpp"

namespace plat {

namespace {
struct InstalledMeasure {
  const TextMeasure* measure = nullptr;
};

// Half a pixel of slack: measures are whole pixels, boxes are not.
constexpr float kSlack = 0.5f;
// Lines broken at the box's width may come out a hair wider than it: the break is decided by
// the glyphs' advances, the line's width measured with its kerning and last glyph's ink.
constexpr float kWrappedLineSlack = 0.01f;
}  // namespace

const TextMeasure* textMeasure() { return Context::current().single<InstalledMeasure>().measure; }

const TextMeasure* installTextMeasure(Context& ctx, const TextMeasure* m) {
  return std::exchange(ctx.single<InstalledMeasure>().measure, m);
}

TextFitResult fitText(const TextMeasure& m, const TextFitInput& in) {
  const float wrapWidth = in.wrap ? std::max(in.box.x, 1.0f) : 0.0f;
  const float scale = in.scale > 0 ? in.scale : 1.0f;
  auto at = [&](int size) {
    TextFitResult r;
    r.fontSize = size;
    if (!in.text.empty()) {
      // Measured in the pixels it is drawn in, back in the box's units.
      const int px = std::max(1, int(std::lround(float(size) * scale)));
      const Vec2 drawn = m.measure(in.text, px, wrapWidth * scale);
      r.needed = {drawn.x / scale, drawn.y / scale};
    }
    const float widthSlack = kSlack + (in.wrap ? in.box.x * kWrappedLineSlack : 0.0f);
    r.fits = r.needed.x <= in.box.x + widthSlack && r.needed.y <= in.box.y + kSlack;
    return r;
  };
  TextFitResult full = at(std::max(in.fontSize, 1));
  const int low = std::clamp(in.minFontSize, 1, std::max(in.fontSize, 1));
  if (full.fits || !in.bestFit || low >= full.fontSize) return full;
  // The largest fitting size, by halving: a smaller size never takes more room.
  TextFitResult best = at(low);
  if (!best.fits) return best;
  int lo = low, hi = full.fontSize;  // lo fits, hi does not
  while (hi - lo > 1) {
    const int mid = lo + (hi - lo) / 2;
    TextFitResult r = at(mid);
    if (r.fits) {
      lo = mid;
      best = r;
    } else {
      hi = mid;
    }
  }
  return best;
}

}  // namespace plat
