/*
 * Runs the UI's input step and answers what lies under a screen point. Event systems and world
 * raycasters are kept in the world's UiRegistry, where each event system's entry carries a stamp
 * that stops matching once the system is switched off. A tick lays out first and then runs the
 * input module. Hit queries all go through raycastAll, whose order decides what counts as first.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/StandaloneInputModule.hpp"
#include "platform/ui/UiRegistry.hpp"
#include "platform/ui/WorldRaycaster.hpp"

namespace plat {

void EventSystem::describe(Describe<EventSystem>& d) {
  d.field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

EventSystem* EventSystem::current() {
  UiRegistry* reg = world().findService<UiRegistry>();
  if (!reg) return nullptr;
  // Entries stand in the order the systems were switched on, so the earliest one still on wins;
  // outdated entries are passed over.
  for (auto& e : reg->eventSystems)
    if (EventSystem* es = e.system.get();
        es && es->isCurrentEntry(e.stamp) && es->isActiveAndEnabled())
      return es;
  return nullptr;
}

void EventSystem::onEnable() {
  UiRegistry& reg = UiRegistry::get();
  if (stamp_ != 0) ++reg.staleEventSystems;  // switched on twice: the older entry goes
  // A fresh stamp for each switch-on tells the new entry from older ones of the same system.
  stamp_ = ++reg.lastEventSystemStamp;
  reg.eventSystems.push_back({Ref<EventSystem>(this), stamp_});
}

void EventSystem::onDisable() {
  if (stamp_ == 0) return;
  stamp_ = 0;
  UiRegistry* reg = world().findService<UiRegistry>();
  if (!reg) return;
  // Sweeps only when more than half the entries are outdated: of 4 entries, the first two
  // switch-offs return here (2 and 4 against 4) and the third sweeps (6).
  if (++reg->staleEventSystems * 2 <= reg->eventSystems.size()) return;
  std::erase_if(reg->eventSystems, [](const UiRegistry::EventSystemEntry& e) {
    EventSystem* es = e.system.get();
    return !es || !es->isCurrentEntry(e.stamp);
  });
  reg->staleEventSystems = 0;
}

void EventSystem::addWorldRaycaster(WorldRaycaster* r) {
  auto& list = UiRegistry::get().worldRaycasters;
  // A raycaster registered twice would report its hits twice.
  if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

void EventSystem::removeWorldRaycaster(WorldRaycaster* r) {
  if (UiRegistry* reg = world().findService<UiRegistry>()) std::erase(reg->worldRaycasters, r);
}

BaseInputModule* EventSystem::inputModule() {
  for (auto* m : gameObject().getComponents<BaseInputModule>())
    if (m->enabled()) return m;
  // Modules that are present but switched off mean no input, so the standard one is not added in
  // their place.
  if (gameObject().getComponent<BaseInputModule>()) return nullptr;  // all switched off
  return &gameObject().addComponent<StandaloneInputModule>();
}

void EventSystem::tick() {
  // Layout comes first so that pointers are tested against this frame's rectangles.
  UiRegistry::get().layoutAll();
  if (BaseInputModule* m = inputModule()) m->process();
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 px) const {
  std::vector<RaycastResult> ui;
  std::vector<Graphic*> order = Canvas::graphicsInOrder();
  // The list is bottom first, so walking it backwards gives the top-most hit first; the test
  // before the decrement also copes with an empty list.
  for (size_t i = order.size(); i-- > 0;) {
    Graphic* g = order[i];
    if (!g->raycast(px)) continue;
    RaycastResult r;
    r.object = g->gameObject();
    r.ui = true;
    Canvas* c = g->canvas();
    r.sortingOrder = c ? c->rootCanvas()->sortingOrder : 0;
    r.depth = int(i);
    ui.push_back(r);
  }
  if (UiRegistry* reg = world().findService<UiRegistry>()) {
    std::vector<RaycastResult> hits;
    // Loops over a copy, so the registered list may change during a raycast.
    for (WorldRaycaster* r : std::vector<WorldRaycaster*>(reg->worldRaycasters))
      r->raycast(px, hits);
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
      return a.distance < b.distance;
    });
    // World hits follow UI hits however near they are; isPointerOverUi relies on this when it
    // looks at the first hit alone.
    ui.insert(ui.end(), hits.begin(), hits.end());
  }
  return ui;
}

RaycastResult EventSystem::raycastFirst(Vec2 px) const {
  auto all = raycastAll(px);
  return all.empty() ? RaycastResult{} : all.front();
}

bool EventSystem::isPointerOverUi(Vec2 px) const {
  auto first = raycastFirst(px);
  return first.object && first.ui;
}

}  // namespace plat
