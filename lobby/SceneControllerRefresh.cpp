// The lobby controller: its refreshes and tutorials.
#include "lobby/SceneController.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "lobby/LobbyViews.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/AchievementsPanel.hpp"
#include "lobby/SettingScript.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/PanelAnimation.hpp"
#include "platform/ui/Text.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

// ---- Refreshes ----

void SceneController::DataUpdate() {
  // Trophy levels and hero unlocks are settled before the display is drawn from them.
  // LabDataUpdate writes HpTxt itself after running its rules, so the HP line is right even though
  // it comes last.
  TropyhLevelDecide();
  UnitOpen();
  DisplayDataUpdate();
  LabDataUpdate();
}

// Both ends are included: 0 and 6 redraw seven cards, and 3 and 3 redraw one. A list shorter than
// the range ends the loop early, and an object without a card view is skipped.
void SceneController::refreshCards(const std::vector<plat::Ref<plat::GameObject>>& list,
                                   size_t from, size_t to) {
  for (size_t i = from; i <= to && i < list.size(); ++i)
    if (auto* card = viewOn<LobbyCardView>(list[i])) card->DataUpdate();
}

// ---- Tutorials ----

void SceneController::GameTutorialPop() { startRoutine("showOnStartup"); }

plat::Routine SceneController::showOnStartup() {
  co_await plat::waitSeconds(1.5f);
  // Read after the wait, so a tutorial finished in the meantime is not shown again.
  if (GameData::getInstance().TutorState[0] != 0) co_return;
  if (!showTutorial(PanelTutorial.get(), 0)) co_return;
  // Time stops only once the tutorial is really up. Stopping it when showTutorial fails would
  // freeze the game with no panel to release it.
  plat::world().time().timeScale = 0;
}

void SceneController::onDestroy() {
  // The services object belongs to the context and can outlive this scene, so the link to this
  // controller's screen is cut here. For other kinds of game services the cast gives null and
  // nothing is done.
  if (auto* local = dynamic_cast<plat::LocalGameServices*>(&plat::ctx().gameServices()))
    local->achievementsScreen = nullptr;
}

