#pragma once
// An on/off control. A click flips it (a toggle of a group that must keep one on stays on).
// Setting the value, by click or from code, notifies `onValueChanged` only when it changes;
// `setIsOnWithoutNotify` sets it silently (a screen showing a saved setting). Bindings without
// an argument of their own pass the new value to a bool method.
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/ui/ExecuteEvents.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiBinding.hpp"

namespace plat {

class ToggleGroup;
class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
  PLAT_COMPONENT(Toggle)
 public:
  std::vector<UiBinding> onValueChanged;
  // The mark shown while the toggle is on.
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);
  void setIsOnWithoutNotify(bool on);
  ToggleGroup* group() const;
  void setGroup(ToggleGroup* g);
  void addListener(std::function<void(bool)> fn) { listeners_.push_back(std::move(fn)); }

  void onPointerClick(PointerEventData& e) override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

  static void describe(Describe<Toggle>& d);

 private:
  friend class ToggleGroup;
  void set(bool on, bool notify);
  void showGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
  std::vector<std::function<void(bool)>> listeners_;
};

}  // namespace plat
