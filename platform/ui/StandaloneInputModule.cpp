/*
 * Turns the frame's wheel and touch input into events on UI handlers. A finger keeps one entry in
 * `pointers_` from its press to its release, and `press`, `drag` and `release` share their state
 * through it: the press picks the press target and the drag target, and later steps send to those,
 * not to whatever lies under the finger by then. Handlers run in the middle of these steps, so
 * targets are read again from their references after such calls.
 */
#include "platform/ui/StandaloneInputModule.hpp"

#include "platform/context/Context.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/ExecuteEvents.hpp"

namespace plat {

EventSystem* BaseInputModule::eventSystem() const { return getComponent<EventSystem>(); }

void StandaloneInputModule::process() {
  preProcess();
  // `preProcess` may have switched this module off, in which case `onDisable` has let the fingers
  // go and they must not be pressed again.
  if (!isActiveAndEnabled()) return;
  processTouches();
}

const PointerEventData* StandaloneInputModule::pointer(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void StandaloneInputModule::processTouches() {
  EventSystem* es = eventSystem();
  if (!es) es = EventSystem::current();
  if (!es) return;
  // The mouse wheel scrolls what is under the mouse.
  if (float wheel = input().mouseWheel(); wheel != 0) {
    PointerEventData w;
    w.pointerId = -1;
    w.position = input().mousePosition();
    w.pointerCurrentRaycast = es->raycastFirst(w.position);
    ExecuteEvents::executeHierarchy<IScrollHandler>(
        w.pointerCurrentRaycast.object.get(), [&](IScrollHandler& h) { h.onScroll(w, wheel); });
  }
  const auto touches = input().touches();
  for (const Touch& t : touches) {
    auto it = pointers_.find(t.fingerId);
    // A finger not seen before counts as a press whatever its phase. One that begins while its id
    // is still held first ends the old press, so the old target gets its pointer up.
    if (t.phase == TouchPhase::Began || it == pointers_.end()) {
      if (it != pointers_.end()) release(*es, it->second, false);
      PointerEventData p;
      p.pointerId = t.fingerId;
      p.position = p.pressPosition = t.position;
      pointers_[t.fingerId] = p;
      press(*es, pointers_[t.fingerId]);
      // A new finger is done for this frame, unless it is already ending: then it goes on to the
      // release below and gets down and up in one pass.
      if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) continue;
      it = pointers_.find(t.fingerId);
    }
    PointerEventData& p = it->second;
    p.delta = t.position - p.position;
    p.position = t.position;
    if (p.delta.x != 0 || p.delta.y != 0) {
      p.pointerCurrentRaycast = es->raycastFirst(p.position);
      drag(*es, p);
    }
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      release(*es, p, t.phase == TouchPhase::Canceled);
      pointers_.erase(t.fingerId);
    }
  }
  // A finger that went without an end of its own (down and up within one frame) is released.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    bool live = false;
    for (const Touch& t : touches) live = live || t.fingerId == it->first;
    if (live) {
      ++it;
      continue;
    }
    release(*es, it->second, false);
    it = pointers_.erase(it);
  }
}

void StandaloneInputModule::press(EventSystem& es, PointerEventData& p) {
  p.delta = {};
  p.eligibleForClick = true;
  p.dragging = false;
  p.useDragThreshold = true;
  p.pointerCurrentRaycast = p.pointerPressRaycast = es.raycastFirst(p.position);
  GameObject* hit = p.pointerCurrentRaycast.object.get();
  GameObject* pressed = ExecuteEvents::executeHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.onPointerDown(p); });
  // With no pointer-down handler on the way up, the nearest click handler counts as pressed, so a
  // control that only handles clicks can still be clicked.
  if (!pressed) pressed = ExecuteEvents::getEventHandler<IPointerClickHandler>(hit);
  p.pointerPress = pressed;
  p.rawPointerPress = hit;
  p.clickTime = world().time().unscaledTime;
  GameObject* dragTarget = ExecuteEvents::getEventHandler<IDragHandler>(hit);
  p.pointerDrag = dragTarget;
  // Sent at the press, before any movement, so the handler can clear `useDragThreshold` and have
  // the drag begin with the first move.
  if (dragTarget)
    ExecuteEvents::execute<IInitializePotentialDragHandler>(
        dragTarget, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(p); });
}

void StandaloneInputModule::drag(EventSystem& es, PointerEventData& p) {
  GameObject* target = p.pointerDrag.get();
  if (!target) return;
  if (!p.dragging) {
    float moved = (p.position - p.pressPosition).length();
    // Measured from the press position, not from the last frame, so slow movement adds up. With a
    // threshold of 10, a finger 6 across and 8 down has moved 10 and begins the drag.
    if (p.useDragThreshold && moved < float(es.pixelDragThreshold)) return;
    ExecuteEvents::execute<IBeginDragHandler>(target,
                                              [&](IBeginDragHandler& h) { h.onBeginDrag(p); });
    p.dragging = true;
    // A press on something that is not the dragged object ends with the drag's start.
    if (GameObject* pressed = p.pointerPress.get(); pressed && pressed != target) {
      ExecuteEvents::execute<IPointerUpHandler>(pressed,
                                                [&](IPointerUpHandler& h) { h.onPointerUp(p); });
      p.eligibleForClick = false;
      p.pointerPress.reset();
      p.rawPointerPress.reset();
    }
  }
  if (GameObject* t = p.pointerDrag.get())
    ExecuteEvents::execute<IDragHandler>(t, [&](IDragHandler& h) { h.onDrag(p); });
}

void StandaloneInputModule::release(EventSystem& es, PointerEventData& p, bool canceled) {
  // Cast again because a finger that did not move keeps its old hit while the UI under it may have
  // changed.
  p.pointerCurrentRaycast = es.raycastFirst(p.position);
  GameObject* pressed = p.pointerPress.get();
  if (pressed)
    ExecuteEvents::execute<IPointerUpHandler>(pressed,
                                              [&](IPointerUpHandler& h) { h.onPointerUp(p); });
  GameObject* over =
      ExecuteEvents::getEventHandler<IPointerClickHandler>(p.pointerCurrentRaycast.object.get());
  pressed = p.pointerPress.get();
  // Both ends are compared as handlers, not as hit objects: pressing a button's label and
  // releasing on its icon still clicks the button. A pressed object that is not itself the nearest
  // click handler under the release gets no click.
  if (!canceled && pressed && pressed == over && p.eligibleForClick) {
    ++p.clickCount;
    ExecuteEvents::execute<IPointerClickHandler>(
        pressed, [&](IPointerClickHandler& h) { h.onPointerClick(p); });
  }
  if (GameObject* d = p.pointerDrag.get(); d && p.dragging)
    ExecuteEvents::execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.onEndDrag(p); });
  p.pointerPress.reset();
  p.rawPointerPress.reset();
  p.pointerDrag.reset();
  p.dragging = false;
  p.eligibleForClick = false;
}

void StandaloneInputModule::onDisable() {
  // Fingers down while the module goes off are let go without a click.
  if (EventSystem* es = eventSystem() ? eventSystem() : EventSystem::current())
    for (auto& [id, p] : pointers_) release(*es, p, true);
  pointers_.clear();
}

}  // namespace plat
