#pragma once
// A button: click, pointer down and pointer up, bound by name in scene files
// ("onClick": [{"target": {"ref": "/Canvas"}, "method": "OnClick", "arg": {"ref": "."}}]) and
// from code. Down and click need the button to be interactable; up always reaches a button that
// was pressed (so a held button is let go even after it was switched off).
#include <functional>
#include <vector>

#include "platform/ui/ExecuteEvents.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiBinding.hpp"

namespace plat {

class Button : public Selectable,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
  PLAT_COMPONENT(Button)
 public:
  std::vector<UiBinding> onClick, onPointerDownCalls, onPointerUpCalls;

  // Calls from code, after the scene's bindings.
  void addClickListener(std::function<void()> fn) { clickListeners_.push_back(std::move(fn)); }
  void removeAllListeners() { clickListeners_.clear(); }
  // A click as if by a pointer (when interactable).
  void press();
  bool isPressed() const { return pressed_; }

  void onPointerDown(PointerEventData& e) override;
  void onPointerUp(PointerEventData& e) override;
  void onPointerClick(PointerEventData& e) override;
  void onDisable() override { pressed_ = false; }

  static void describe(Describe<Button>& d);

 private:
  std::vector<std::function<void()>> clickListeners_;
  bool pressed_ = false;
};

}  // namespace plat
