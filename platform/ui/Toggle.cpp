/*
 * Switches an on/off value and keeps its mark, its group and its listeners in step. Clicks, code
 * and the group all go through `set`, which checks the group's rule, stores the value, shows the
 * mark, lets the group switch the others off and only then notifies.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace plat {

void Toggle::describe(Describe<Toggle>& d) {
  d.base<Selectable>()
      .field("isOn", &Toggle::isOn_)
      .field("group", &Toggle::group_)
      .field("graphic", &Toggle::graphic)
      .field("onValueChanged", &Toggle::onValueChanged)
      .method("setIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) { set(on, true); }

void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  // A group that must keep one on does not let its last one go off.
  if (!on && isOn_ && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    bool otherOn = false;
    for (Toggle* t : g->toggles()) otherOn = otherOn || (t != this && t->isOn_);
    if (!otherOn) return;
  }
  if (on == isOn_) return;
  // Stored before the group is told: the toggle going off looks for another one that is on, and
  // would refuse without finding this one.
  isOn_ = on;
  showGraphic();
  if (on && g && isActiveAndEnabled()) g->notifyToggleOn(*this);
  if (!notify) return;
  // A bound method may destroy this toggle, so the reference is checked before `listeners_` is
  // touched.
  Ref<Component> self(this);
  invokeAll(onValueChanged, Arg(on));
  if (!self.get()) return;
  // Copied so that a listener may add another during the loop.
  auto ls = listeners_;
  for (auto& fn : ls) fn(on);
}

void Toggle::showGraphic() {
  if (Graphic* gr = graphic.get()) gr->setEnabled(isOn_);
}

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::setGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->unregisterToggle(*this);
  group_ = g;
  if (g && isActiveAndEnabled()) {
    g->registerToggle(*this);
    if (isOn_) g->notifyToggleOn(*this);
  }
}

void Toggle::onEnable() {
  if (ToggleGroup* g = group_.get()) {
    g->registerToggle(*this);
    if (isOn_) g->notifyToggleOn(*this);
  }
}

void Toggle::onDisable() {
  if (ToggleGroup* g = group_.get()) g->unregisterToggle(*this);
}

void Toggle::start() { showGraphic(); }

void Toggle::onPointerClick(PointerEventData&) {
  if (!isInteractable()) return;
  setIsOn(!isOn_);
}

}  // namespace plat
