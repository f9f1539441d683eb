#pragma once
// Pointer event interfaces that components implement, and their delivery: to one object's
// active components, or to the first object from a hit object upwards that handles the event.
// Game code adds its own interfaces the same way and sends them with `ExecuteEvents::execute`.
#include "platform/scene/GameObject.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace plat {

struct IEventSystemHandler {
  virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
  virtual void onPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
  virtual void onPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
  virtual void onPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
  virtual void onInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
  virtual void onBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
  virtual void onDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
  virtual void onEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler : virtual IEventSystemHandler {
  virtual void onScroll(PointerEventData& e, float amount) = 0;
};

class ExecuteEvents {
 public:
  // Whether an active, enabled component of `o` implements I.
  template <class I>
  static bool canHandle(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (Component* c : o.components())
      if (c->enabled() && dynamic_cast<I*>(c)) return true;
    return false;
  }
  // Calls `f(I&)` on every active, enabled component of `o` implementing I; whether any did.
  // Components destroyed or switched off by an earlier handler are skipped.
  template <class I, class F>
  static bool execute(GameObject* o, F&& f) {
    if (!o || !o->activeInHierarchy()) return false;
    std::vector<Ref<Component>> list;
    for (Component* c : o->components())
      if (dynamic_cast<I*>(c)) list.emplace_back(c);
    bool any = false;
    for (auto& r : list) {
      Component* c = r.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      f(*dynamic_cast<I*>(c));
      any = true;
    }
    return any;
  }
  // The first object from `o` upwards that handles I (null when none).
  template <class I>
  static GameObject* getEventHandler(GameObject* o) {
    for (GameObject* g = o; g;
         g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
      if (canHandle<I>(*g)) return g;
    return nullptr;
  }
  // Sends I to the first handler from `o` upwards; returns that object.
  template <class I, class F>
  static GameObject* executeHierarchy(GameObject* o, F&& f) {
    GameObject* h = getEventHandler<I>(o);
    if (h) execute<I>(h, f);
    return h;
  }
};

}  // namespace plat
