#pragma once
// The lobby's settings panel: music and sound-effect switches, the language (five choices) and
// the battle speed (four choices), the version line and the credits line. Every change is saved
// and flushed at once; closing the panel after a language change redraws the whole lobby.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
class Toggle;
class ToggleGroup;
}  // namespace plat

class SettingScript : public plat::Component {
  PLAT_COMPONENT(SettingScript)
 public:
  static void describe(plat::Describe<SettingScript>& d);

  plat::Ref<plat::Toggle> toggleMusic, toggleSFX, toggleEffect;
  plat::Ref<plat::ToggleGroup> toggleLangGroup;
  std::vector<plat::Ref<plat::Toggle>> toggleLang;  // languages 0-4
  plat::Ref<plat::ToggleGroup> toggleSpeedGroup;
  std::vector<plat::Ref<plat::Toggle>> toggleSpeed;  // battle speeds 0-3
  plat::Ref<plat::Text> VerTxt, ThanksTxt;
  // The language when the panel was opened (set by the lobby's settings button).
  int32_t Old_LanguageNo = 0;
  // The lobby controller's object; found by name when not set.
  plat::Ref<plat::GameObject> SceneController;

  void awake() override;
  // Sets every toggle from the player data (their handlers save what they now show) and writes
  // the version and credits lines.
  void DataUpdate();
  // A toggle's value changed: dispatched by its object's name, then the store is flushed. A
  // language shows at once in the panel and in the lobby behind it.
  void OnToggle(plat::GameObject* toggle);
  // "btnClose": redraws the lobby when the language changed since it last did, then hides the
  // panel.
  void OnClick(plat::GameObject* g);

 private:
  // The lobby's texts and lists in the language now chosen.
  void refreshLobby();
};
