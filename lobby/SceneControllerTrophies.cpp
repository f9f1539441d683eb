// The lobby controller's trophy screens: the trophy hall and its seven cards, the trophy levels
// the lobby refresh recomputes, and the achievements panel that stands in for the game
// services' own screen.
#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "core/GameSettings.hpp"
#include "lobby/AchievementsPanel.hpp"
#include "lobby/ConfrimPopScript2.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/services/GameServices.hpp"
#include "lobby/SceneController.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

void SceneController::describeTrophies(plat::Describe<SceneController>& d) {
  using S = SceneController;
  d.field("TrophyPanel", &S::TrophyPanel)
      .field("TrophyPanel_TitleTxt", &S::TrophyPanel_TitleTxt)
      .field("TrophyScrollpanelItem", &S::TrophyScrollpanelItem)
      .field("AchievementsPanel", &S::AchievementsPanel)
      .method("TrophypanelItemUpdateFunction", &S::TrophypanelItemUpdateFunction)
      .method("ShowAchievementsPanel", &S::ShowAchievementsPanel)
      .method("TropyhLevelDecide", &S::TropyhLevelDecide);
}

void SceneController::drawTrophyTitle() {
  // The trophy hall's title shares the lobby menu's numbered text keys, as the lab title does with
  // "menuBtn_1".
  setText(TrophyPanel_TitleTxt, Localization::Get("menuBtn_8"));
}

void SceneController::openTrophies() {
  openList(TrophyPanel.get(), &SceneController::TrophypanelItemUpdateFunction);
}

void SceneController::openAchievementScreen() { GameManager::getInstance().ShowAchievementUI(); }

void SceneController::TrophypanelItemUpdateFunction() {
  // The upper bound is included, so 0 to 6 covers the seven trophy cards.
  refreshCards(TrophyScrollpanelItem, 0, 6);
}

void SceneController::ShowAchievementsPanel() {
  plat::GameObject* panel = AchievementsPanel.get();
  if (!panel) return;
  if (shown(panel)) {
    // Asked again (a sign-in that has just succeeded): the entries may have changed.
    if (auto* view = panel->getComponent<::AchievementsPanel>()) view->Refresh();
    // Leaving here keeps a panel that is already open from playing its entry animation a second
    // time.
    return;
  }
  show(panel, false);
  playIn(panel, true);
}

void SceneController::ShowLeaderboardNotice() {
  // Only the local game services keep their best scores in memory for this notice. With any other
  // kind the cast gives null and the method ends quietly.
  auto* local = dynamic_cast<plat::LocalGameServices*>(&plat::ctx().gameServices());
  plat::GameObject* pop = ConfirmPop2.get();
  auto* notice = pop ? pop->getComponent<ConfrimPopScript2>() : nullptr;
  // Services, popup component and sign-in are all checked before anything is shown, so the popup
  // can't open with the text of an earlier notice.
  if (!local || !notice || !local->isAuthenticated()) return;
  // The score is looked up with find, so asking for it never adds an entry. A player without a
  // score gets the "LeaderboardNoScore" text, while a score of 0 that was really recorded still
  // counts as a best score and is shown.
  const auto best = local->bestScores.find(GameSettings::get().leaderboardId);
  const std::string text =
      best == local->bestScores.end()
          ? Localization::Get("LeaderboardNoScore")
          : plat::fmt::format(Localization::Get("LeaderboardBest"),
                              {plat::fmt::grouped(best->second)});
  show(pop, false);
  playIn(pop, false);
  notice->ShowNotice(text);
}

void SceneController::TropyhLevelDecide() {
  // DataUpdate calls this first, so the unlock, display and lab steps that follow work from the
  // recomputed trophy levels.
  withRules([](ProgressionRules& r) { r.tropyhLevelDecide(); });
}
