/*
 * Captions the pause title and, on "btnResume", plays the click before `resumegame` restores the
 * time scale and hides the panel.
 */
#include "lobby/templates/PanelPause.hpp"

#include "lobby/templates/TemplatePanels.hpp"
#include "platform/ui/Text.hpp"

void PanelPause::describe(plat::Describe<PanelPause>& d) {
  d.field("pauseTitle", &PanelPause::pauseTitle)
      .method("OnClick", &PanelPause::OnClick)
      .method("resumegame", &PanelPause::resumegame);
}

void PanelPause::start() { templates::caption(pauseTitle, "pauseTitle"); }

void PanelPause::OnClick(plat::GameObject* button) {
  // A null button must be ruled out before its name is read.
  if (!button || button->name() != "btnResume") return;
  templates::sfx("click");
  resumegame();
}

void PanelPause::resumegame() {
  templates::setTimeScale(1);
  gameObject().setActive(false);
}
