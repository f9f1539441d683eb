#pragma once
// The lobby controller, on the scene object named "SceneController" of the lobby scene. It holds
// every lobby panel, popup, text, button and lock image, and the sprite tables the lobby's
// screens draw from. It runs the lobby start, the lobby refresh (derived values, then the texts),
// the card refreshers, the lobby's buttons and the back-key chain, and it carries the progression
// rules of the game (trophies, hero unlocks and totals, castle values, confirmed actions, the
// daily login reward).
//
// One class for the scene (its fields and by-name methods are what the lobby scene and the other
// screens name), written by screen: SceneController.cpp holds the start, the lobby refresh, the
// button dispatch and the back-key chain; SceneControllerHome, Heroes, Lab, Shop, Trophies,
// Confirm and Developer each hold one screen's fields, buttons and refreshes, and describe that
// screen's part of the scene table. The popups reach the controller through
// LobbyControllerView, never through this header.
//
// Panels are scene objects that stay in the scene: opening one shows it, fills it and plays its
// in-animation (its PanelAnimation, when it has one); closing hides it. The lobby's cards and
// progression screens are reached through the views of lobby/LobbyViews.hpp.
//
// The object must stay active while battles run (the battle calls GameTutorialPop on it): it is
// a root of the lobby scene, with the lobby canvas below it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lobby/LobbyControllerView.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
class Image;
class Button;
class EventSystem;
}  // namespace plat

class ConfrimPopScript;

// The developer preset's formation entries: None, or hero 0-9 as 1-10.
enum class TestUnitJoin : int32_t {
  None = 0,
  Hero0, Hero1, Hero2, Hero3, Hero4, Hero5, Hero6, Hero7, Hero8, Hero9
};

class SceneController : public plat::Component, public LobbyControllerView {
  PLAT_COMPONENT(SceneController)
 public:
  static void describe(plat::Describe<SceneController>& d);

#if CASTLE_DEVELOPER
  // Developer switches, copied into the player data at every lobby start. Developer builds
  // only: a player's build has no path that wipes or overwrites the saved game at start.
  bool test_DataDelAll = false;
  bool test_SpeedMode = false;
  bool test_StatMode = false;
  bool test_Disable_Missile = false;
  int32_t test_currentLevel = 1;
  bool test_UpgradeMode = false;
  std::vector<TestUnitJoin> test_UnitJoin = std::vector<TestUnitJoin>(10, TestUnitJoin::None);
  std::vector<int32_t> test_UnitLevel = std::vector<int32_t>(10, 1);
  std::vector<int32_t> test_WeaponEquip = std::vector<int32_t>(10, 0);
  std::vector<int32_t> test_SkillLevel = std::vector<int32_t>(10, 1);
  std::vector<int32_t> test_WeaponLevel = std::vector<int32_t>(10, 1);
  std::vector<int32_t> test_WeaponCount = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  int32_t test_Coin = 0, test_BlueStone = 0, test_GreenStone = 0, test_Ruby = 0;
  int32_t test_CastleLevel = 1;
  std::vector<int32_t> test_TrophyLevel = std::vector<int32_t>(7, 0);
  int32_t test_GoldPlusLevel = 1, test_WeaponPlusLevel = 1;
  int32_t test_Old_ServerTime_yyyy = 0, test_Old_ServerTime_mm = 0, test_Old_ServerTime_dd = 0;
#endif

  // ---- Shared: panels, tutorials, the fade ----
  plat::Ref<plat::GameObject> panelFade;
  int32_t MenuState = 0;
  plat::Ref<plat::GameObject> PanelTutorial, GuideTutorial, BattlePausePop;
  static constexpr float inchToCm = 2.54f;
  plat::Ref<plat::EventSystem> eventSystem;
  float dragThresholdCM = 0.5f;
  plat::Ref<plat::GameObject> TempFpaCheck;

  // ---- Home screen: texts, buttons, locks, its popups ----
  plat::Ref<plat::Text> CoinTxt, BlueStoneTxt, GreenStoneTxt, RubyTxt, StimTxt;
  plat::Ref<plat::Text> StageTxt, HpTxt, RewardRubyTxt;
  plat::Ref<plat::Text> CoinTxt2, BlueStoneTxt2, GreenStoneTxt2, RubyTxt2, StimTxt2;
  // The menu labels 0-14; 0-13 show "menuBtn_0" ... "menuBtn_13".
  std::vector<plat::Ref<plat::Text>> menuBtnText;
  plat::Ref<plat::Text> DarkStageTxt, WalkingDeadStageTxt, DarkTitleTxt, WalkingDeadTitleTxt;
  plat::Ref<plat::Button> BtnAD, BtnDark, BtnWalkingDead, BtnRank;
  plat::Ref<plat::Image> LockImage1, LockImage2, LockImage3;
  plat::Ref<plat::Image> BtnDarkImage, BtnWalkingDeadImage, BtnRankImage;
  plat::Ref<plat::GameObject> RatingBtnObject;
  plat::Ref<plat::Button> RatingBtn;
  plat::Ref<plat::GameObject> BattleConfirmPop, ADConfirmPop, DayItemConfirmPop, SettingPanel;

  // ---- Hero screens: the hero list, the upgrade popup, the formation editor ----
  plat::Ref<plat::GameObject> UnitScrollPanel, UnitUpgradePop, UnitReplacePop;
  // The hero cards by hero number.
  std::vector<plat::Ref<plat::GameObject>> UnitScrollpanelItem;
  // Sprite tables (sprite names): hero pictures, skill icons by hero, ring pictures by tier
  // (Weaponspr0) and hero h's weapon pictures by tier (Weaponspr<h+1>).
  std::vector<std::string> Unitspr, Skillspr;
  std::vector<std::string> Weaponspr0, Weaponspr1, Weaponspr2, Weaponspr3, Weaponspr4,
      Weaponspr5, Weaponspr6, Weaponspr7, Weaponspr8, Weaponspr9, Weaponspr10;

  // ---- Lab screen ----
  plat::Ref<plat::GameObject> LabPanel;
  plat::Ref<plat::Text> LabPanel_TitleTxt;
  std::vector<plat::Ref<plat::GameObject>> LabScrollpanelItem;  // the lab cards by number

  // ---- Shop screen ----
  plat::Ref<plat::GameObject> ShopPanel;
  std::vector<plat::Ref<plat::Text>> ShopPanel_TitleTxt;  // six shop tabs
  // The shop cards by card number (entries 12-34 are cards; the others may stay empty).
  std::vector<plat::Ref<plat::GameObject>> ShopScrollpanelItem;
  int32_t ShopMenuState = 0;
  std::vector<plat::Ref<plat::Image>> ShopmenuCheckImage;    // six tab marks
  std::vector<plat::Ref<plat::GameObject>> ShopScrollpanel;  // the tab lists 0-5
  plat::Ref<plat::GameObject> ShopWeaponpanel;

  // ---- Trophy screens ----
  plat::Ref<plat::GameObject> TrophyPanel;
  plat::Ref<plat::Text> TrophyPanel_TitleTxt;
  std::vector<plat::Ref<plat::GameObject>> TrophyScrollpanelItem;  // the trophy cards by number
  // The achievements the game services report, shown when the local services are asked for
  // their achievements screen.
  plat::Ref<plat::GameObject> AchievementsPanel;

  // ---- Confirm and notice popups ----
  plat::Ref<plat::GameObject> ConfirmPop, ConfirmPop2;

  // ---- Developer ----
  // LevelTestpanel, the developer leveling panel: a developer build's lobby start instances it
  // (with the button that opens it) when the scene names none; a player's lobby has none.
  plat::Ref<plat::GameObject> LevelTestpanel;

  // ==== SceneController.cpp: start, the lobby refresh, buttons, the back key ====
  // The lobby controller of the scene (the object named "SceneController"), or null. Valid
  // until that object is destroyed (the next scene load); look it up again each time.
  [[nodiscard]] static SceneController* find();
  // Drag threshold, no vertical sync, 60 frames a second.
  void awake() override;
  // The lobby start: refresh, every card filled once, every panel hidden, the rating button,
  // then the daily login reward.
  void start() override;
  void onDestroy() override;
  void SetDragThreshold();
  // The lobby refresh: trophies, hero unlocks and totals, the texts, castle values.
  void DataUpdate() override;
  void AllUpdate() { DataUpdate(); }
  // Dispatches a lobby button by its object's name to its screen's handler; blocked while a
  // blocking panel is open (the shop tabs excepted).
  void OnClick(plat::GameObject* g);
  void CloseOnClick() { MenuPanelInit(); }
  // Closes the list panels (a trophy hall that was open refreshes the lobby first).
  void MenuPanelInit();
  // The back key: closes the first open panel of the chain, else asks whether to quit.
  void BackFunction();
  // Whether a panel that blocks the lobby's main buttons is open.
  bool blockingPanelOpen() const;
  void FreezeFrame(int32_t etime);
  void fadeIn(std::string cname);
  void MenuPanelFunction() {}
  // 1.5 s of game time after a battle starts: the battle tutorial, unless it was seen.
  void GameTutorialPop() override;
  plat::Routine showOnStartup();

  // Opening a panel: show it, then (after the caller has filled it) its in-animation.
  static void show(plat::GameObject* panel, bool resetAnimation);
  static void playIn(plat::GameObject* panel, bool resetAnimation);
  static void hide(plat::GameObject* panel);
  static bool shown(const plat::GameObject* panel);

  // ==== SceneControllerHome.cpp ====
  // Redraws the lobby's texts, locks and ad button (and the panel titles) from the player data.
  void DisplayDataUpdate() override;
  void ShowLeaderboard();
  plat::Routine ShowLeaderboardAfterDelay();
  void ADConfirmPopClose() override;
  void ADConfirmPop_Close();
  // One second after the lobby starts: the daily login reward and its popup.
  plat::Routine DayGetItem();

  // ==== SceneControllerHeroes.cpp ====
  void UnitScrollpanelItemUpdateFunction(int32_t uindex) override;
  // A hero card's upgrade button: the upgrade popup, or the locked-hero notice.
  void UpgradePopBtnOnClick(int32_t btnNum);
  void UnitScrollCloseOnClick();
  void UnitScrollPanelActive();
  void HeroEquipFunction(int32_t tunit_No);
  // 0.5 s after the hero upgrade popup opens: the upgrade tutorial, unless it was seen.
  void UpgradeTutorialPop();
  plat::Routine showOnStartup2();
  void RedrawHero(int32_t tUnitNo) override;
  void UnitEquip_EffectConfirmPop_Close(int32_t tUnitNo) override;
  void UnitOpen() override;
  void UnitTotalStatDecide(int32_t unit_No) override;
  // Weaponspr0 .. Weaponspr10 by number; null past the last.
  const std::vector<std::string>* weaponSprites(int32_t table) const override;
  const std::vector<std::string>& skillSprites() const override { return Skillspr; }

  // ==== SceneControllerLab.cpp ====
  void LabpanelItemUpdateFunction(int32_t uindex) override;
  void LabCloseOnClick();
  void LabDataUpdate();

  // ==== SceneControllerShop.cpp ====
  void ShoppanelItemUpdateFunction() override;
  void ShopScrollpanelInit();
  void ShopScrollpanelFunction();
  void WeaponGetchaFunction(int32_t tNum) override;

  // ==== SceneControllerTrophies.cpp ====
  void TrophypanelItemUpdateFunction() override;
  // Shows the achievements panel over the lobby.
  void ShowAchievementsPanel();
  // What the local leaderboard answers, in the lobby's notice: the player's best score on the
  // board, or that none has been sent yet. Nothing while nobody is signed in (the sign-in's
  // outcome asks again, or brings the network-error notice).
  void ShowLeaderboardNotice();
  void TropyhLevelDecide();

  // ==== SceneControllerConfirm.cpp ====
  void NetWorkError_ConfirmPop(int32_t tindex) override;
  void NetWorkError_ConfirmPop2(int32_t tindex) override;
  void AdShowError_ConfirmPop();
  void ConfirmPop_Close();
  // Shows the confirm popup with a confirm number (in-animation, no reset).
  void openConfirm(int32_t tunit_No, int32_t number);
  void ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No, int32_t Weapon_Sel,
                             int32_t ConfirmFunctionNo) override;

  // ==== SceneControllerDeveloper.cpp ====
  // What a developer build's tools add to the lobby at its start, when the scene names no
  // LevelTestpanel: the developer library installs its leveling panel through this hook when
  // its classes are registered (registerDevtoolsTypes), so the lobby never names the tools.
  // Process-wide, like the registered classes; none in a player's build. Setting it again
  // replaces it.
  using DeveloperStartHook = void (*)(SceneController& lobby);
  static void setDeveloperStartHook(DeveloperStartHook hook);
  static DeveloperStartHook developerStartHook();
  void LevelTestFuction(int32_t tlevel);

 private:
  // Each screen's part of the scene table (fields and by-name methods), in that screen's file.
  static void describeHome(plat::Describe<SceneController>& d);
  static void describeHeroes(plat::Describe<SceneController>& d);
  static void describeLab(plat::Describe<SceneController>& d);
  static void describeShop(plat::Describe<SceneController>& d);
  static void describeTrophies(plat::Describe<SceneController>& d);
  static void describeConfirm(plat::Describe<SceneController>& d);
  static void describeDeveloper(plat::Describe<SceneController>& d);
  template <class F>
  auto withRules(F&& use);
  // Redraws the cards from .. to (inclusive) of a card list, each the scene sets.
  void refreshCards(const std::vector<plat::Ref<plat::GameObject>>& list, size_t from,
                    size_t to);
  void openList(plat::GameObject* panel, void (SceneController::*fill)());

  // Home: the buttons OnClick dispatches to, and the mode buttons' locks.
  void askQuit();
  void openStageBattle();
  void openBossBattle();
  void openSurvivalBattle();
  void openBattlePopup(int32_t mode);
  void openAdPopup();
  void openLeaderboard();
  void ratingReward();
  void openSettings();
  void openHelp();
  void drawModeButtons();
  // Heroes.
  void openHeroList();
  void openFormation();
  void refreshAllHeroCards();
  void refreshFormation();
  // Lab.
  void openLab();
  void refreshAllLabCards();
  void drawLabTitle();
  // Shop.
  void openShop();
  void fillShop();
  void selectShopTab(int32_t tab);
  void drawShopTitles();
  // Trophies.
  void openTrophies();
  void openAchievementScreen();
  void drawTrophyTitle();
  // Confirm popups. The popup's script, or null; it lives as long as ConfirmPop's object.
  [[nodiscard]] ConfrimPopScript* confirmPopup() const;
  // Developer: the switches and preset copied at start, the tools' panel.
  void copyDeveloperSwitches();
  void writeDeveloperPreset();
  void installDeveloperTools();
};
