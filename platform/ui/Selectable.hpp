#pragma once
// A control that can be switched off for input (`interactable`); canvas groups above it that
// are not interactable switch it off too.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

class Graphic;

class Selectable : public Component {
  PLAT_COMPONENT(Selectable)
 public:
  bool interactable = true;
  // The graphic that shows the control (unset: the graphic on its own object), tinted by
  // `disabledColor` while the control is not interactable.
  Ref<Graphic> targetGraphic;
  Color disabledColor{0.5f, 0.5f, 0.5f, 0.75f};

  bool isInteractable() const;
  static void describe(Describe<Selectable>& d);
};

}  // namespace plat
