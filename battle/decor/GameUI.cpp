/*
 * Fades the display in at the start and opens the settings or pause panel, chosen by the name of
 * the clicked object. A click first plays its sound and stops game time, then activates the panel
 * or its parent and restarts the animations below it. Nothing here starts the clock again when a
 * panel closes; only showOnStartup sets a running time scale.
 */
#include "battle/decor/GameUI.hpp"

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/PanelAnimation.hpp"

void GameUI::describe(plat::Describe<GameUI>& d) {
  d.field("panelSettingbg", &GameUI::panelSettingbg)
      .field("panelPause", &GameUI::panelPause)
      .field("panelFade", &GameUI::panelFade)
      .field("panelShop", &GameUI::panelShop)
      .field("panelTutor", &GameUI::panelTutor)
      .method("OnClick", &GameUI::OnClick)
      .routine("showOnStartup", &GameUI::showOnStartup);
}

void GameUI::start() {
  if (plat::GameObject* fade = panelFade.get()) {
    fade->setActive(true);
    fade->sendMessage("fadeOut", {}, plat::Send::DontRequire);
  }
  GameData::getInstance();
}

void GameUI::playIn(plat::GameObject& panel) {
  for (plat::PanelAnimation* anim : panel.getComponentsInChildren<plat::PanelAnimation>()) {
    // Reset comes first so that a panel opened again plays from its beginning.
    anim->reset();
    anim->play();
  }
}

void GameUI::OnClick(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  if (name == "btnsetting") {
    GameManager::getInstance().playSfx("menuup");
    plat::time().timeScale = 0;
    plat::GameObject* panel = panelSettingbg.get();
    // Time is already stopped here, even when no panel is set.
    if (!panel) return;
    if (plat::Transform* parent = panel->transform().parent()) parent->gameObject().setActive(true);
    playIn(*panel);
  } else if (name == "btnpause") {
    GameManager::getInstance().playSfx("click");
    plat::time().timeScale = 0;
    plat::GameObject* panel = panelPause.get();
    if (!panel) return;
    panel->setActive(true);
    playIn(*panel);
  }
}

plat::Routine GameUI::showOnStartup() {
  co_await plat::waitSeconds(1.5f);
  plat::time().timeScale = GameData::getInstance().timeScale;
}
