#pragma once
// Something drawn on a canvas: a colour and whether pointers hit it. Its rectangle is the
// object's RectTransform.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class RectTransform;
class Canvas;
class Selectable;

class Graphic : public Component {
  PLAT_COMPONENT(Graphic)
 public:
  Color color;
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  // Colour with the alpha of the canvas groups above, tinted by the control this graphic shows
  // when that control is switched off.
  Color drawColor() const;
  // The control (button, toggle) this graphic shows, if any.
  const Selectable* shownBy() const;
  // Whether a pointer at `screenPx` hits this graphic (on, a target, inside its rectangle and
  // any mask above, not under a group that lets rays through).
  virtual bool raycast(Vec2 screenPx) const;

  static void describe(Describe<Graphic>& d);
};

}  // namespace plat
