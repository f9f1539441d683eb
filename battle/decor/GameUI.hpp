#pragma once
// A heads-up display's settings and pause buttons. On start it fades the screen in from black
// (its fade panel) and makes sure the player data exists. "btnsetting" stops game time and shows
// the settings panel (by switching on the panel's parent) with its in-animation; "btnpause"
// stops game time and shows the pause panel. Time stops before the panel animates in, which it
// does on real time. Other buttons are left to their own handlers.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class GameUI : public plat::Component {
  PLAT_COMPONENT(GameUI)
 public:
  static void describe(plat::Describe<GameUI>& d);

  plat::Ref<plat::GameObject> panelSettingbg, panelPause, panelFade;
  // Set on the display in its scenes; the buttons here do not use them.
  plat::Ref<plat::GameObject> panelShop, panelTutor;

  void OnClick(plat::GameObject* g);
  // After 1.5 s of game time, back to the player data's time scale. Nothing starts it.
  plat::Routine showOnStartup();

  void start() override;

 private:
  static void playIn(plat::GameObject& panel);
};
