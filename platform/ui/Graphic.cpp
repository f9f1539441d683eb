#include "platform/ui/Graphic.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"

namespace plat {

void Graphic::describe(Describe<Graphic>& d) {
  d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
  Color c = color;
  c.a *= CanvasGroup::alphaOf(gameObject());
  return c;
}

bool Graphic::raycast(Vec2 px) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  RectTransform* rt = rectTransform();
  if (!rt || !rt->containsScreenPoint(px)) return false;
  return CanvasGroup::raycastsReach(gameObject());
}

}  // namespace plat
