/*
 * Drives the settings panel: at start it captions the labels and sets the toggles from the
 * switches in `GameData`, and later it tells clicks apart by the button's name. Data flows one way
 * here, from `GameData` to the toggles; nothing in this code writes the switches back. The resume
 * and tutorial buttons share `resumegame` as their way of closing the panel.
 */
#include "lobby/templates/PanelSetting.hpp"

#include <string>

#include "core/GameData.hpp"
#include "lobby/templates/TemplatePanels.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace {

void turnOn(const plat::Ref<plat::Toggle>& t) {
  // Only ever switches a toggle on and leaves its partner in the pair alone; an unset reference is
  // skipped.
  if (plat::Toggle* toggle = t.get()) toggle->setIsOn(true);
}

}  // namespace

void PanelSetting::describe(plat::Describe<PanelSetting>& d) {
  d.field("toggleMusicOn", &PanelSetting::toggleMusicOn)
      .field("toggleMusicOff", &PanelSetting::toggleMusicOff)
      .field("toggleSFXOn", &PanelSetting::toggleSFXOn)
      .field("toggleSFXOff", &PanelSetting::toggleSFXOff)
      .field("setTitle", &PanelSetting::setTitle)
      .field("setMusic", &PanelSetting::setMusic)
      .field("setSfx", &PanelSetting::setSfx)
      .field("setTutorial", &PanelSetting::setTutorial)
      .field("panelFade", &PanelSetting::panelFade)
      .field("panelTutor", &PanelSetting::panelTutor)
      .method("refresh", &PanelSetting::refresh)
      .method("OnClick", &PanelSetting::OnClick)
      .method("resumegame", &PanelSetting::resumegame);
}

void PanelSetting::start() {
  // Only a fade already showing answers; a hidden one stays hidden.
  if (plat::GameObject* fade = panelFade.get())
    fade->sendMessage("fadeOut", {}, plat::Send::DontRequire);
  templates::caption(setTitle, "setting");
  templates::caption(setMusic, "setMusic");
  templates::caption(setSfx, "setSfx");
  templates::caption(setTutorial, "btnTutorial");
  refresh();
}

void PanelSetting::refresh() {
  const GameData& gd = GameData::getInstance();
  turnOn(gd.isSoundOn ? toggleMusicOff : toggleMusicOn);
  turnOn(gd.isSfxOn ? toggleSFXOff : toggleSFXOn);
}

void PanelSetting::OnClick(plat::GameObject* button) {
  if (!button) return;
  const std::string& name = button->name();
  if (name == "btnResume") {
    templates::sfx("menuclose");
    resumegame();
  } else if (name == "btnLevel") {
    templates::sfx("click");
    // This branch does not hide the panel or touch the time scale itself; it only starts the fade.
    templates::fadeTo(panelFade, "LevelMenu");
  } else if (name == "btnTutor") {
    templates::sfx("menuclose");
    resumegame();
    // Comes after `resumegame`, so the tutorial opens with this panel hidden and the time scale
    // back at 1.
    templates::show(panelTutor);
  }
}

void PanelSetting::resumegame() {
  templates::setTimeScale(1);
  gameObject().setActive(false);
}
