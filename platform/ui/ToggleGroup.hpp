#pragma once
// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

class Toggle;

class ToggleGroup : public Component {
  PLAT_COMPONENT(ToggleGroup)
 public:
  bool allowSwitchOff = false;

  void registerToggle(Toggle& t);
  void unregisterToggle(Toggle& t);
  // Switches the others off (notifying them) when `t` comes on.
  void notifyToggleOn(Toggle& t);
  bool anyTogglesOn() const;
  Toggle* activeToggle() const;
  void setAllTogglesOff(bool notify = true);
  std::vector<Toggle*> toggles() const;

  static void describe(Describe<ToggleGroup>& d);

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace plat
