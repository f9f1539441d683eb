/*
 * Carries pointer events and code-made clicks to the calls bound in the scene and the listeners
 * added from code. A pointer click goes through press() too.
 */
#include "platform/ui/Button.hpp"

namespace plat {

void Button::describe(Describe<Button>& d) {
  d.base<Selectable>()
      .field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDownCalls)
      .field("onPointerUp", &Button::onPointerUpCalls)
      .method("press", &Button::press);
}

void Button::press() {
  if (!isInteractable()) return;
  // A bound call may destroy this button, so members are touched again only if this reference
  // still resolves.
  Ref<Component> self(this);
  invokeAll(onClick);
  if (!self.get()) return;
  // Looping over a copy lets a listener add or remove listeners.
  auto listeners = clickListeners_;
  for (auto& fn : listeners) fn();
}

void Button::onPointerDown(PointerEventData&) {
  if (!isInteractable()) return;
  pressed_ = true;
  invokeAll(onPointerDownCalls);
}

void Button::onPointerUp(PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  invokeAll(onPointerUpCalls);
}

void Button::onPointerClick(PointerEventData&) { press(); }

}  // namespace plat
