#pragma once
// A screen canvas: UI below it is laid out in canvas units, scaled to the screen from a reference
// resolution (1920×1080), blending the width and height ratios by `matchWidthOrHeight` (0: match
// the width, 1: the height). Canvases are drawn and hit in `sortingOrder`; a canvas below another
// with `overrideSorting` gets its own place in that order.
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class Graphic;

class Canvas : public Component {
  PLAT_COMPONENT(Canvas)
 public:
  Vec2 referenceResolution{1920, 1080};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  bool overrideSorting = false;
  // Pixels per canvas unit on the current screen.
  float scaleFactor() const;
  // The canvas in its own units (lower-left at the origin).
  Vec2 size() const;
  // This canvas when it is a root (or sorts itself), else the one it sorts with.
  Canvas* rootCanvas();
  bool isRoot() const;

  // Every graphic that is on, on every canvas that is on, in drawing order (bottom first):
  // canvases by sortingOrder (then creation), each one's objects depth first. The renderer draws
  // this list; the event system hits it from the top.
  static std::vector<Graphic*> graphicsInOrder();

  static void describe(Describe<Canvas>& d);
};

}  // namespace plat
