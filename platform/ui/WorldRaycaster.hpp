#pragma once
// Finds world objects under a screen point for the event system (after the UI).
#include <vector>

#include "platform/ui/PointerEventData.hpp"

namespace plat {

class WorldRaycaster {
 public:
  virtual ~WorldRaycaster() = default;
  // Appends the hits at `screenPx`, nearest first.
  virtual void raycast(Vec2 screenPx, std::vector<RaycastResult>& out) = 0;
};

}  // namespace plat
