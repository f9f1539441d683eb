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
  for (auto& r : reg->eventSystems)
    if (EventSystem* es = r.get(); es && es->isActiveAndEnabled()) return es;
  return nullptr;
}

void EventSystem::onEnable() { UiRegistry::add(UiRegistry::get().eventSystems, this); }

void EventSystem::onDisable() { UiRegistry::remove(UiRegistry::get().eventSystems, this); }

void EventSystem::addWorldRaycaster(WorldRaycaster* r) {
  auto& list = UiRegistry::get().worldRaycasters;
  if (std::find(list.begin(), list.end(), r) == list.end()) list.push_back(r);
}

void EventSystem::removeWorldRaycaster(WorldRaycaster* r) {
  if (UiRegistry* reg = world().findService<UiRegistry>()) std::erase(reg->worldRaycasters, r);
}

BaseInputModule* EventSystem::inputModule() {
  for (auto* m : gameObject().getComponents<BaseInputModule>())
    if (m->enabled()) return m;
  if (gameObject().getComponent<BaseInputModule>()) return nullptr;  // all switched off
  return &gameObject().addComponent<StandaloneInputModule>();
}

void EventSystem::tick() {
  UiRegistry::get().layoutAll();
  if (BaseInputModule* m = inputModule()) m->process();
}

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 px) const {
  std::vector<RaycastResult> ui;
  std::vector<Graphic*> order = Canvas::graphicsInOrder();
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
    for (WorldRaycaster* r : std::vector<WorldRaycaster*>(reg->worldRaycasters))
      r->raycast(px, hits);
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
      return a.distance < b.distance;
    });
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
