// The lobby controller: its scene table (each screen describes its own part), start, the
// lobby refresh, the button dispatch and the back-key chain over all screens, the panels'
// opening and closing, and the battle tutorial. Each lobby screen's buttons and refreshes are
// in its own file (SceneControllerHome, Heroes, Lab, Shop, Trophies, Confirm, Developer).
#include "lobby/SceneController.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "lobby/LobbyViews.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/PanelAnimation.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

// Scene bindings and control flow for the lobby, where a panel's active flag tells whether it is
// open. start fills the cards while the list panels are active and then hides them; from there
// OnClick turns an object's name into a handler, and openList shows, fills and animates a list.
// blockingPanelOpen and BackFunction read the same flags, the first to refuse presses, the second
// to pick what to close. Derived values come from DataUpdate, so code that changes player data has
// to reach it before the texts are right again. The names registered here are what the scene and
// the routine calls use.
void SceneController::describe(plat::Describe<SceneController>& d) {
  using S = SceneController;
  d.field("panelFade", &S::panelFade)
      .field("PanelTutorial", &S::PanelTutorial)
      .field("GuideTutorial", &S::GuideTutorial)
      .field("BattlePausePop", &S::BattlePausePop)
      .field("eventSystem", &S::eventSystem)
      .field("dragThresholdCM", &S::dragThresholdCM)
      .field("TempFpaCheck", &S::TempFpaCheck)
      .method("DataUpdate", &S::DataUpdate)
      .method("AllUpdate", &S::AllUpdate)
      .method("GameTutorialPop", &S::GameTutorialPop)
      .method("OnClick", &S::OnClick)
      .method("CloseOnClick", &S::CloseOnClick)
      .method("BackFunction", &S::BackFunction)
      .method("FreezeFrame", &S::FreezeFrame)
      .method("fadeIn", &S::fadeIn)
      .method("MenuPanelFunction", &S::MenuPanelFunction)
      .routine("showOnStartup", &S::showOnStartup);
  describeDeveloper(d);
  describeHome(d);
  describeHeroes(d);
  describeLab(d);
  describeShop(d);
  describeTrophies(d);
  describeConfirm(d);
}

SceneController* SceneController::find() {
  plat::GameObject* obj = plat::find("SceneController");
  return obj ? obj->getComponent<SceneController>() : nullptr;
}

// ---- Panels ----

void SceneController::show(plat::GameObject* panel, bool resetAnimation) {
  // A reference the scene leaves unset arrives as null and is skipped, as in playIn and hide, so
  // callers need not test their panels first.
  if (!panel) return;
  panel->setActive(true);
  if (resetAnimation)
    if (auto* anim = panel->getComponent<plat::PanelAnimation>()) anim->reset();
}

void SceneController::playIn(plat::GameObject* panel, bool resetAnimation) {
  if (!panel) return;
  if (auto* anim = panel->getComponent<plat::PanelAnimation>()) {
    if (resetAnimation) anim->reset();
    anim->play();
  }
}

void SceneController::hide(plat::GameObject* panel) {
  if (panel) panel->setActive(false);
}

bool SceneController::shown(const plat::GameObject* panel) {
  return panel && panel->activeSelf();
}

// ---- Start ----

void SceneController::awake() {
  SetDragThreshold();
  plat::Device& device = plat::ctx().device();
  device.vSyncCount = 0;
  device.targetFrameRate = 60;
}

void SceneController::SetDragThreshold() {
  plat::EventSystem* events = eventSystem.get();
  // In awake the scene may not have set eventSystem yet; the threshold then stays as it was until
  // start calls this again.
  if (!events) return;
  const float dpi = plat::ctx().device().dpi;
  // Centimetres to pixels, truncated: 0.5 cm at 254 dpi gives 0.5 * 254 / 2.54 = 50 pixels, and at
  // 160 dpi 31.5 becomes 31.
  events->pixelDragThreshold = static_cast<int>(dragThresholdCM * dpi / inchToCm);
}

void SceneController::start() {
  // The game manager is made before the refresh: made in the middle of it (a lobby started
  // without the title screen), its start-up would load the saved values over the refresh.
  GameManager::getInstance();
  // The local game services have no screen of their own: this lobby's panel is theirs.
  if (auto* local = dynamic_cast<plat::LocalGameServices*>(&plat::ctx().gameServices())) {
    // The callbacks hold a Ref and test it at each call instead of keeping a raw this, because the
    // services object can outlive the lobby.
    plat::Ref<SceneController> me(this);
    local->achievementsScreen = [me] {
      if (SceneController* lobby = me.get()) lobby->ShowAchievementsPanel();
    };
    local->leaderboardScreen = [me] {
      if (SceneController* lobby = me.get()) lobby->ShowLeaderboardNotice();
    };
  }
  // Scene files set their references after creation: the drag threshold is set again here.
  SetDragThreshold();
  hide(TempFpaCheck.get());
  // The switches go into the player data before DataUpdate, so the first refresh already works
  // from them. installDeveloperTools must also run before the list array below, which reads
  // LevelTestpanel.
  copyDeveloperSwitches();
  installDeveloperTools();
  MenuState = 0;
  ShopMenuState = 0;
  DataUpdate();
  // The list panels are live while their cards are filled once.
  const std::array<plat::GameObject*, 5> lists = {UnitScrollPanel.get(), LabPanel.get(),
                                                  ShopPanel.get(), TrophyPanel.get(),
                                                  LevelTestpanel.get()};
  for (plat::GameObject* p : lists) show(p, false);
  for (plat::GameObject* p : {UnitUpgradePop.get(), ShopWeaponpanel.get(), UnitReplacePop.get(),
                              ConfirmPop.get(), ConfirmPop2.get(), BattleConfirmPop.get(),
                              ADConfirmPop.get()})
    hide(p);
  UnitScrollpanelItemUpdateFunction(-1);
  LabpanelItemUpdateFunction(-1);
  TrophypanelItemUpdateFunction();
  ShoppanelItemUpdateFunction();
  for (plat::GameObject* p : lists) hide(p);
  for (plat::GameObject* p : {SettingPanel.get(), PanelTutorial.get(), GuideTutorial.get()})
    hide(p);
  const GameData& gd = GameData::getInstance();
  if (plat::GameObject* rating = RatingBtnObject.get())
    rating->setActive(gd.RatingRewardflag == 0 && gd.currentLevel >= 21);
  startRoutine("DayGetItem");
}

void SceneController::onDestroy() {
  // Other game services fail the cast and have no callbacks to clear.
  if (auto* local = dynamic_cast<plat::LocalGameServices*>(&plat::ctx().gameServices())) {
    local->achievementsScreen = nullptr;
    local->leaderboardScreen = nullptr;
  }
}

// ---- The lobby refresh ----

void SceneController::DataUpdate() {
  // Trophy levels and hero totals are worked out before DisplayDataUpdate draws the texts; the
  // other way round the texts would show the previous values.
  TropyhLevelDecide();
  UnitOpen();
  DisplayDataUpdate();
  LabDataUpdate();
}

void SceneController::refreshCards(const std::vector<plat::Ref<plat::GameObject>>& list,
                                   size_t from, size_t to) {
  // The end is inclusive but cut to the list's size: 12 to 34 on a list of 20 redraws 12 to 19.
  // Entries without a card view are skipped.
  for (size_t i = from; i <= to && i < list.size(); ++i)
    if (auto* card = viewOn<LobbyCardView>(list[i])) card->DataUpdate();
}

// ---- Buttons and the back key ----

bool SceneController::blockingPanelOpen() const {
  // A new popup must be added here to hold back the main buttons. Panels not listed, such as
  // LevelTestpanel, do not block by themselves.
  for (const plat::Ref<plat::GameObject>* p :
       {&ConfirmPop, &ADConfirmPop, &ConfirmPop2, &GuideTutorial, &UnitReplacePop,
        &UnitScrollPanel, &UnitUpgradePop, &LabPanel, &ShopPanel, &TrophyPanel, &SettingPanel,
        &BattleConfirmPop, &AchievementsPanel})
    if (shown(p->get())) return true;
  return false;
}

void SceneController::openList(plat::GameObject* panel, void (SceneController::*fill)()) {
  if (!panel) return;
  // The panel is active before its cards are filled, as in start, and the animation begins only
  // once the content is in place.
  show(panel, false);
  (this->*fill)();
  playIn(panel, true);
}

void SceneController::OnClick(plat::GameObject* g) {
  if (!g) return;
  // The lobby's buttons by name, built once: the shop tabs (never blocked, silent) and the
  // main buttons (blocked while a blocking panel is open), each with its screen's handler.
  struct LobbyButton {
    std::string_view name;
    void (SceneController::*press)() = nullptr;
    bool sound = true;
    // -1 marks a main button, which needs a press handler; 0 or more is a shop tab, whose press
    // stays null.
    int32_t tab = -1;
  };
  using S = SceneController;
  // The size must equal the number of rows: with fewer rows the spare entries would have an empty
  // name and a null handler.
  static const std::array<LobbyButton, 21> buttons = {{
      {"btnExit", &S::askQuit, false},
      {"btnBattle", &S::openStageBattle},
      {"ADPopBtn", &S::openAdPopup},
      {"LeaderBoardBtn", &S::openLeaderboard},
      {"TrophyBtn", &S::openAchievementScreen},
      {"RatingBtn", &S::ratingReward, false},
      {"BossBtn", &S::openBossBattle},
      {"SurvivalBtn", &S::openSurvivalBattle},
      {"SettingBtn", &S::openSettings},
      {"btnMenu0", &S::openHeroList},
      {"btnMenu1", &S::openLab},
      {"btnMenu2", &S::openShop},
      {"btnMenu3", &S::openTrophies},
      {"HelpBtn", &S::openHelp},
      {"btnUnitReplace", &S::openFormation},
      {"btnShopMenu0", nullptr, false, 0},
      {"btnShopMenu1", nullptr, false, 1},
      {"btnShopMenu2", nullptr, false, 2},
      {"btnShopMenu3", nullptr, false, 3},
      {"btnShopMenu4", nullptr, false, 4},
      {"btnShopMenu5", nullptr, false, 5},
  }};
  const auto it = std::find_if(buttons.begin(), buttons.end(),
                               [&](const LobbyButton& b) { return b.name == g->name(); });
  if (it == buttons.end()) return;
  // Tabs are handled before the blocking test because ShopPanel itself blocks, which would make
  // its own tabs dead. It also keeps their null press from being called.
  if (it->tab >= 0) {
    selectShopTab(it->tab);
    return;
  }
  // Tested before the sound, so a refused press is silent.
  if (blockingPanelOpen()) return;
  if (it->sound) clickSound();
  (this->*it->press)();
}

void SceneController::MenuPanelInit() {
  hide(UnitScrollPanel.get());
  hide(LabPanel.get());
  hide(ShopPanel.get());
  // The test has to come before the hide, which clears the flag it reads.
  if (shown(TrophyPanel.get())) DataUpdate();
  hide(TrophyPanel.get());
  hide(LevelTestpanel.get());
}

void SceneController::BackFunction() {
  GameData& gd = GameData::getInstance();
  // Returns true only when it hid an open panel, so a chain of || stops at the first one and each
  // key press closes a single panel.
  auto close = [](const plat::Ref<plat::GameObject>& p) {
    if (!shown(p.get())) return false;
    hide(p.get());
    return true;
  };
  if (close(ConfirmPop) || close(ADConfirmPop) || close(ConfirmPop2)) return;
  if (shown(GuideTutorial.get())) {
    // Time runs at normal speed again as the guide closes, so a pause cannot outlast it.
    plat::world().time().timeScale = 1;
    hide(GuideTutorial.get());
    return;
  }
  if (close(UnitUpgradePop)) {
    if (gd.UnitUpgradeUpdateFlag) {
      // Cleared before the redraw, so one upgrade causes one redraw. A hero number outside 0 to
      // kHeroCount - 1 becomes -1, which names no single card.
      gd.UnitUpgradeUpdateFlag = false;
      const int32_t hero = gd.UnitUpgradeUpdateNo;
      UnitScrollpanelItemUpdateFunction(hero >= 0 && hero < kHeroCount ? hero : -1);
    }
    UnitScrollPanelActive();
    return;
  }
  if (close(ShopWeaponpanel) || close(UnitReplacePop)) return;
  if (close(UnitScrollPanel) || close(LabPanel)) {
    // The full refresh runs only when a change was flagged; just looking at the list costs
    // nothing.
    if (consumeUpdateFlag()) DataUpdate();
    return;
  }
  if (shown(ShopPanel.get())) {
    hide(ShopWeaponpanel.get());
    hide(ShopPanel.get());
    return;
  }
  if (close(TrophyPanel) || close(AchievementsPanel)) return;
  if (shown(SettingPanel.get())) {
    DataUpdate();
    hide(SettingPanel.get());
    return;
  }
  if (close(BattleConfirmPop) || close(LevelTestpanel)) return;
  // Reached only when no panel of the chain was open, so a press that closed something never also
  // asks to quit.
  openConfirm(0, 99);
}

// ---- Scene bindings and the battle tutorial ----

void SceneController::fadeIn(std::string cname) {
  plat::GameObject* fade = panelFade.get();
  if (!fade) return;
  fade->setActive(true);
  fade->sendMessage("fadeIn", cname);
}

void SceneController::FreezeFrame(int32_t etime) {
  // etime is passed as a parameter, not captured: a coroutine keeps copies of its parameters,
  // while captures would die with the temporary lambda before it resumes.
  startRoutine("FreezeFrame", [](int32_t e) -> plat::Routine {
    co_await plat::endOfFrame();
    // Any non-zero value freezes time; it is not a duration. Waiting for the end of the frame lets
    // the current one finish first.
    if (e != 0) plat::world().time().timeScale = 0;
  }(etime));
}

void SceneController::GameTutorialPop() { startRoutine("showOnStartup"); }

plat::Routine SceneController::showOnStartup() {
  co_await plat::waitSeconds(1.5f);
  // Read after the wait, so a tutorial recorded as seen in those 1.5 seconds is not shown again.
  if (GameData::getInstance().TutorState[0] != 0) co_return;
  // Time stops only once the panel is really shown; otherwise the battle would stand still with no
  // tutorial to close and set it going again.
  if (!showTutorial(PanelTutorial.get(), 0)) co_return;
  plat::world().time().timeScale = 0;
}
