#pragma once
// The template settings panel: music and effect toggles that show the player's switches (each
// an on/off pair), a resume button, a button that fades to the level menu and one that opens
// the tutorial (`panelTutor`). At start-up it reveals the screen through `panelFade` if that is
// showing. Resuming sets game time going again and hides the panel.
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
class Toggle;
}  // namespace plat

class PanelSetting : public plat::Component {
  PLAT_COMPONENT(PanelSetting)
 public:
  static void describe(plat::Describe<PanelSetting>& d);

  plat::Ref<plat::Toggle> toggleMusicOn, toggleMusicOff, toggleSFXOn, toggleSFXOff;
  plat::Ref<plat::Text> setTitle, setMusic, setSfx, setTutorial;
  plat::Ref<plat::GameObject> panelFade;
  plat::Ref<plat::GameObject> panelTutor;

  void start() override;
  // Turns on the toggle of each switch's state (a muted switch: its "off" toggle).
  void refresh();
  void OnClick(plat::GameObject* button);
  void resumegame();
};
