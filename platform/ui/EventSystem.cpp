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

PLAT_REGISTER(EventSystem)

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

namespace {

void collect(GameObject& o, bool isRoot, int order, int& depth, Vec2 px,
             std::vector<RaycastResult>& out) {
  if (!o.activeInHierarchy()) return;
  if (!isRoot)
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
  for (Graphic* g : o.getComponents<Graphic>()) {
    ++depth;
    if (g->raycast(px)) {
      RaycastResult r;
      r.object = o;
      r.ui = true;
      r.sortingOrder = order;
      r.depth = depth;
      out.push_back(r);
    }
  }
  for (Transform* ch : o.transform().children())
    collect(ch->gameObject(), false, order, depth, px, out);
}

}  // namespace

std::vector<RaycastResult> EventSystem::raycastAll(Vec2 px) const {
  std::vector<RaycastResult> ui;
  int depth = 0;
  for (Canvas* c : world().findObjectsOfType<Canvas>())
    if (c->enabled() && c->isRoot()) collect(c->gameObject(), true, c->sortingOrder, depth, px, ui);
  std::stable_sort(ui.begin(), ui.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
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
