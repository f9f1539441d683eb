/*
 * Answers whether a control takes input right now: its own switch, its active and enabled state
 * and the canvas groups above it must all agree.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"

namespace plat {

void Selectable::describe(Describe<Selectable>& d) {
  d.field("interactable", &Selectable::interactable)
      .field("targetGraphic", &Selectable::targetGraphic)
      .field("disabledColor", &Selectable::disabledColor);
}

bool Selectable::isInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::interactableAt(gameObject());
}

}  // namespace plat
