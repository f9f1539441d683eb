/*
 * Tracks the toggles that register themselves here and switches the others off when one comes on.
 * The switching goes through `Toggle::set`, which in turn reads `allowSwitchOff` and the list.
 */
#include "platform/ui/ToggleGroup.hpp"

#include <algorithm>

#include "platform/ui/Toggle.hpp"

namespace plat {

void ToggleGroup::describe(Describe<ToggleGroup>& d) {
  d.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

void ToggleGroup::registerToggle(Toggle& t) {
  for (auto& r : toggles_)
    if (r.get() == &t) return;
  toggles_.emplace_back(&t);
}

void ToggleGroup::unregisterToggle(Toggle& t) {
  // References whose toggle is gone are dropped along the way.
  std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get()) out.push_back(t);
  return out;
}

void ToggleGroup::notifyToggleOn(Toggle& on) {
  for (Toggle* t : toggles())
    if (t != &on && t->isOn()) t->set(false, true);
}

bool ToggleGroup::anyTogglesOn() const { return activeToggle() != nullptr; }

Toggle* ToggleGroup::activeToggle() const {
  for (Toggle* t : toggles())
    if (t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::setAllTogglesOff(bool notify) {
  bool keep = allowSwitchOff;
  // Lifted for the loop, since otherwise the last toggle on would refuse to go off.
  allowSwitchOff = true;
  for (Toggle* t : toggles()) t->set(false, notify);
  allowSwitchOff = keep;
}

}  // namespace plat
