#pragma once
// Per-world bookkeeping of the UI: the event systems and layout groups that are on, the world
// raycasters, and the frame-loop hooks that run them (step 7 and before drawing).
#include <cstddef>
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

  // Event systems in the order they were switched on. An entry counts while its system is on
  // and still carries the entry's stamp; switching off only clears the stamp, and the list
  // drops stale entries once they are the majority, so registering n systems costs O(n).
  struct EventSystemEntry {
    Ref<EventSystem> system;
    unsigned long long stamp = 0;
  };
  std::vector<EventSystemEntry> eventSystems;
  unsigned long long lastEventSystemStamp = 0;
  size_t staleEventSystems = 0;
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
