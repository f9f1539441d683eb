/*
 * Captions the offer and its notice together at start, then closes the offer on "btnNo" or
 * "btnOK"; other button names fall through without a sound.
 */
#include "lobby/templates/PanelWatchVideo.hpp"

#include "lobby/templates/TemplatePanels.hpp"
#include "platform/ui/Text.hpp"

void PanelWatchVideo::describe(plat::Describe<PanelWatchVideo>& d) {
  d.field("title", &PanelWatchVideo::title)
      .field("notCachedTitle", &PanelWatchVideo::notCachedTitle)
      .field("btnYes", &PanelWatchVideo::btnYes)
      .field("btnNo", &PanelWatchVideo::btnNo)
      .field("btnOK", &PanelWatchVideo::btnOK)
      .field("notCached", &PanelWatchVideo::notCached)
      .method("OnClick", &PanelWatchVideo::OnClick);
}

void PanelWatchVideo::start() {
  templates::caption(title, "askWatchVideo");
  templates::caption(btnYes, "btnYes");
  templates::caption(btnNo, "btnNO");
  templates::caption(btnOK, "btnOK");
  templates::caption(notCachedTitle, "videoNotReadey");
}

void PanelWatchVideo::OnClick(plat::GameObject* button) {
  if (!button) return;
  if (button->name() == "btnNo") {
    templates::sfx("click");
    gameObject().setActive(false);
  } else if (button->name() == "btnOK") {
    templates::sfx("click");
    // Hidden in its own right as well as the offer, so that showing the offer again does not bring
    // the notice back with it.
    templates::hide(notCached);
    gameObject().setActive(false);
  }
}
