#pragma once
// The title screen of the scene "MainMenu", the first game code that runs: it shows the opened
// heroes dressed by their levels, starts the game core, selects the stored language, signs the
// player in to the game services and loads the lobby scene "LevelMenu" behind a progress bar.
// At 90 % it shows a loading tip and 0.5 s later lets the lobby replace the title on its own.
// Two mute toggles (on = muted) and a store-search link button sit on the screen.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
class Image;
class Button;
class Toggle;
class SkeletonAnimation;
class AsyncOperation;
}  // namespace plat

class PanelMain : public plat::Component {
  PLAT_COMPONENT(PanelMain)
 public:
  static void describe(plat::Describe<PanelMain>& d);

  plat::Ref<plat::Text> btnStart;
  plat::Ref<plat::Button> BtnStart;
  plat::Ref<plat::GameObject> BtnObject;
  plat::Ref<plat::GameObject> AlarmMessage;
  plat::Ref<plat::Text> loading_tip;
  plat::Ref<plat::Text> loadingTxt;
  plat::Ref<plat::Image> progressBar;
  plat::Ref<plat::Toggle> toggleMusic, toggleSFX;
  std::vector<plat::Ref<plat::GameObject>> UnitImageObject;        // by hero number
  std::vector<plat::Ref<plat::SkeletonAnimation>> skeletonGraphic;  // by hero number
  plat::Ref<plat::GameObject> panelFade;
  bool doneLoadingScenes = false;

  void start() override;
  void onApplicationFocus(bool focus) override;
  void OnClick(plat::GameObject* g);
  // Bound to the toggles' value changes; the toggles are set from the saved flags silently.
  void OnToggle(plat::GameObject* toggle);
  void SignIn();
  void SignOut();

  // The skin of a hero figure at a hero level: "p1" up to 25 ... "p6" from 150.
  static const char* skinForLevel(int32_t level);

  plat::Routine SignInWait();
  plat::Routine LoadLobby();

 private:
  std::shared_ptr<plat::AsyncOperation> load_;
};
