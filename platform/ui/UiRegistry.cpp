/*
 * Ticks the current event system and lays out the active layout groups, each in its own phase of
 * the World; the destructor takes both hooks off again, as the render one holds `this`.
 */
#include "platform/ui/UiRegistry.hpp"

#include "platform/scene/World.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/LayoutGroup.hpp"

namespace plat {

UiRegistry::UiRegistry(World& w) : world_(w) {
  eventHook_ = w.addSystem(Phase::EventSystem, [] {
    if (EventSystem* es = EventSystem::current()) es->tick();
  });
  renderHook_ = w.addSystem(Phase::Render, [this] { layoutAll(); });
}

UiRegistry::~UiRegistry() {
  world_.removeSystem(eventHook_);
  world_.removeSystem(renderHook_);
}

UiRegistry& UiRegistry::get() { return world().service<UiRegistry>(); }

void UiRegistry::layoutAll() {
  if (layouts.empty()) return;
  // The copy keeps both passes on one list even if a layout() call changes `layouts`.
  std::vector<Ref<LayoutGroup>> list = layouts;
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (LayoutGroup* g = it->get(); g && g->isActiveAndEnabled()) g->layout();
  for (auto& r : list)
    if (LayoutGroup* g = r.get(); g && g->isActiveAndEnabled()) g->layout();
}

}  // namespace plat
