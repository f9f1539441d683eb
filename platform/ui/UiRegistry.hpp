#pragma once
// Per-world bookkeeping of the UI: the event systems and layout groups that are on, the world
// raycasters, and the frame-loop hooks that run them (step 7 and before drawing).
#include <vector>

#include "platform/scene/Ref.hpp"

namespace plat {

class World;
class EventSystem;
class LayoutGroup;
class WorldRaycaster;

class UiRegistry {
 public:
  explicit UiRegistry(World& w);
  ~UiRegistry();
  UiRegistry(const UiRegistry&) = delete;
  UiRegistry& operator=(const UiRegistry&) = delete;

  static UiRegistry& get();

  std::vector<Ref<EventSystem>> eventSystems;
  std::vector<Ref<LayoutGroup>> layouts;
  std::vector<WorldRaycaster*> worldRaycasters;

  // Lays out every layout group that is on (inner groups first, then again outer first).
  void layoutAll();

  template <class T>
  static void add(std::vector<Ref<T>>& list, T* c) {
    remove(list, c);
    list.emplace_back(c);
  }
  template <class T>
  static void remove(std::vector<Ref<T>>& list, T* c) {
    std::erase_if(list, [&](const Ref<T>& r) { return !r || r.get() == c; });
  }

 private:
  World& world_;
  int eventHook_ = 0, renderHook_ = 0;
};

}  // namespace plat
