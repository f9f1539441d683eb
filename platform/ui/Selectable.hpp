#pragma once
// A control that can be switched off for input (`interactable`); canvas groups above it that
// are not interactable switch it off too.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

class Graphic;

class Selectable : public Component {
  PLAT_COMPONENT(Selectable)
 public:
  bool interactable = true;
  // The graphic that shows the control (greyed when not interactable, by the renderer).
  Ref<Graphic> targetGraphic;

  bool isInteractable() const;
  static void describe(Describe<Selectable>& d);
};

}  // namespace plat
