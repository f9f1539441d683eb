#pragma once
// The UI's event system, a component on one object of the scene ("EventSystem"). Each frame at
// step 7 the first event system that is on lays out the UI's layout groups and lets its input
// module (a StandaloneInputModule on the same object, added when there is none) turn touches into
// pointer events. Hits come from the graphic raycaster (every canvas, top-most first) and then
// from the world raycasters (colliders).
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace plat {

class BaseInputModule;
class WorldRaycaster;

class EventSystem : public Component {
  PLAT_COMPONENT(EventSystem)
 public:
  // Pixels a pointer moves before a drag begins.
  int pixelDragThreshold = 10;

  static EventSystem* current();

  // Every hit at a screen point: UI graphics top-most first, then world objects nearest first.
  std::vector<RaycastResult> raycastAll(Vec2 screenPx) const;
  RaycastResult raycastFirst(Vec2 screenPx) const;
  // Whether a UI graphic is under the point (battle input ignores touches on the UI).
  bool isPointerOverUi(Vec2 screenPx) const;

  // World raycasters register themselves while they are on.
  static void addWorldRaycaster(WorldRaycaster* r);
  static void removeWorldRaycaster(WorldRaycaster* r);

  BaseInputModule* inputModule();
  // One pass: layouts, then the input module (the frame loop calls it at step 7).
  void tick();

  void onEnable() override;
  void onDisable() override;
  static void describe(Describe<EventSystem>& d);

 private:
  // The stamp of this system's entry in the registry while it is on; 0 while it is off.
  unsigned long long stamp_ = 0;
  bool isCurrentEntry(unsigned long long stamp) const { return stamp_ != 0 && stamp_ == stamp; }
};

}  // namespace plat
