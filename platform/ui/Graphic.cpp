/*
 * Gives a graphic its final colour and decides whether a pointer hits it. Both draw on the objects
 * above as well as the graphic itself: controls for the tint, canvas groups for alpha and ray
 * blocking, masks for clipping.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectMask.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"

namespace plat {

void Graphic::describe(Describe<Graphic>& d) {
  d.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return getComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Color Graphic::drawColor() const {
  Color c = color;
  if (const Selectable* s = shownBy(); s && !s->isInteractable()) {
    const Color& tint = s->disabledColor;
    c = Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a);
  }
  // Group alpha comes on top of the tint: an alpha of 1 with a tint alpha of 0.5 in a group at 0.5
  // ends at 0.25.
  c.a *= CanvasGroup::alphaOf(gameObject());
  return c;
}

const Selectable* Graphic::shownBy() const {
  // The control on this object shows itself with its own graphic unless it names another;
  // a control further up shows this one only when it names it.
  for (const Transform* t = &gameObject().transform(); t; t = t->parent())
    if (auto* s = t->gameObject().getComponent<Selectable>()) {
      if (const Graphic* target = s->targetGraphic.get()) {
        // If the control names another graphic, the walk goes on, as a control further up may
        // still name this one.
        if (target == this) return s;
      } else if (t == &gameObject().transform()) {
        return s;
      }
    }
  return nullptr;
}

bool Graphic::raycast(Vec2 px) const {
  if (!raycastTarget || !isActiveAndEnabled()) return false;
  RectTransform* rt = rectTransform();
  // Without a RectTransform there is no area to hit.
  if (!rt || !rt->containsScreenPoint(px)) return false;
  // An empty clip sets no limit, so only an existing one can reject the point.
  if (auto clip = RectMask::clipOf(gameObject()); clip && !clip->contains(px)) return false;
  return CanvasGroup::raycastsReach(gameObject());
}

}  // namespace plat
