#pragma once
// The UI placement of an object, next to its Transform: anchors (fractions of the parent's
// rectangle), pivot (fraction of its own), size beyond the anchors' span (`sizeDelta`) and the
// pivot's offset from the anchors (`anchoredPosition`), in canvas units. The object's Transform
// adds its local position as a further offset and scales the rectangle about the pivot (what
// tweens move and punch); rotation is not applied to UI rectangles.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class Canvas;

class RectTransform : public Component {
  PLAT_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Lower-left and upper-right corners relative to the anchors' corners.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void setOffsetMin(Vec2 v);
  void setOffsetMax(Vec2 v);
  // Stretches over the whole parent.
  void stretch();

  // The rectangle in the parent's layout space (before this object's scale and offset).
  Rect layoutRect() const;
  // Size of the rectangle in canvas units (scale not applied).
  Vec2 size() const { return {layoutRect().w, layoutRect().h}; }
  // On the canvas (canvas units) and on the screen (pixels, origin lower left).
  Rect canvasRect() const;
  Rect screenRect() const;
  bool containsScreenPoint(Vec2 px) const { return screenRect().contains(px); }
  // The canvas this object lies on (null when none).
  Canvas* canvas() const;

  static void describe(Describe<RectTransform>& d);

 private:
  struct Affine {
    Vec2 a{1, 1}, b{0, 0};
    Vec2 apply(Vec2 p) const { return {a.x * p.x + b.x, a.y * p.y + b.y}; }
  };
  // Rectangle of the parent and the map from the parent's layout space to the canvas.
  void parentSpace(Rect& rect, Affine& map) const;
  // Map from this object's children's layout space to the canvas.
  Affine childMap(const Rect& own, const Affine& map) const;
  Rect rectIn(const Rect& parent) const;
};

}  // namespace plat
