#pragma once
// Settings for a whole part of the UI: alpha, whether it takes input and whether it is hit at
// all. Groups stack with the groups above them unless `ignoreParentGroups` is set.
#include "platform/scene/Component.hpp"

namespace plat {

class CanvasGroup : public Component {
  PLAT_COMPONENT(CanvasGroup)
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The combined settings of every group over `o` (its own included).
  static float alphaOf(const GameObject& o);
  static bool interactableAt(const GameObject& o);
  static bool raycastsReach(const GameObject& o);

  static void describe(Describe<CanvasGroup>& d);
};

}  // namespace plat
