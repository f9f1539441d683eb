#pragma once
// The lobby controller, on the scene object named "SceneController" of the lobby scene. It holds
// every lobby panel, popup, text, button and lock image, and the sprite tables the lobby's
// screens draw from. It runs the lobby start, the lobby refresh (derived values, then the texts),
// the card refreshers, the lobby's buttons and the back-key chain, and it carries the progression
// rules of the game (trophies, hero unlocks and totals, castle values, confirmed actions, the
// daily login reward).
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

  // ---- Texts ----
  plat::Ref<plat::Text> CoinTxt, BlueStoneTxt, GreenStoneTxt, RubyTxt, StimTxt;
  plat::Ref<plat::Text> StageTxt, HpTxt, RewardRubyTxt;
  plat::Ref<plat::Text> CoinTxt2, BlueStoneTxt2, GreenStoneTxt2, RubyTxt2, StimTxt2;
  // The menu labels 0-14; 0-13 show "menuBtn_0" ... "menuBtn_13".
  std::vector<plat::Ref<plat::Text>> menuBtnText;
  plat::Ref<plat::Text> LabPanel_TitleTxt, TrophyPanel_TitleTxt;
  std::vector<plat::Ref<plat::Text>> ShopPanel_TitleTxt;  // six shop tabs
  plat::Ref<plat::Text> DarkStageTxt, WalkingDeadStageTxt, DarkTitleTxt, WalkingDeadTitleTxt;

  // ---- Panels and popups ----
  plat::Ref<plat::GameObject> panelFade;
  int32_t MenuState = 0;
  // LevelTestpanel, the developer leveling panel: a developer build's lobby start instances it
  // (with the button that opens it) when the scene names none; a player's lobby has none.
  plat::Ref<plat::GameObject> UnitScrollPanel, LabPanel, ShopPanel, TrophyPanel, LevelTestpanel;
  // The achievements the game services report, shown when the local services are asked for
  // their achievements screen.
  plat::Ref<plat::GameObject> AchievementsPanel;
  plat::Ref<plat::GameObject> SettingPanel, PanelTutorial, GuideTutorial, BattlePausePop;
  plat::Ref<plat::GameObject> UnitUpgradePop, UnitReplacePop;
  // The cards: hero cards by hero number, lab and trophy cards by number, shop cards by card
  // number (entries 12-34 are cards; the others may stay empty).
  std::vector<plat::Ref<plat::GameObject>> UnitScrollpanelItem, LabScrollpanelItem;
  std::vector<plat::Ref<plat::GameObject>> TrophyScrollpanelItem, ShopScrollpanelItem;
  plat::Ref<plat::GameObject> ConfirmPop, ConfirmPop2;
  plat::Ref<plat::GameObject> BattleConfirmPop, ADConfirmPop, DayItemConfirmPop;
  plat::Ref<plat::Button> BtnAD, BtnDark, BtnWalkingDead, BtnRank;
  plat::Ref<plat::Image> LockImage1, LockImage2, LockImage3;
  plat::Ref<plat::Image> BtnDarkImage, BtnWalkingDeadImage, BtnRankImage;
  int32_t ShopMenuState = 0;
  std::vector<plat::Ref<plat::Image>> ShopmenuCheckImage;    // six tab marks
  std::vector<plat::Ref<plat::GameObject>> ShopScrollpanel;  // the tab lists 0-5
  plat::Ref<plat::GameObject> ShopWeaponpanel;
  static constexpr float inchToCm = 2.54f;
  plat::Ref<plat::EventSystem> eventSystem;
  float dragThresholdCM = 0.5f;
  // Sprite tables (sprite names): hero pictures, skill icons by hero, ring pictures by tier
  // (Weaponspr0) and hero h's weapon pictures by tier (Weaponspr<h+1>).
  std::vector<std::string> Unitspr, Skillspr;
  std::vector<std::string> Weaponspr0, Weaponspr1, Weaponspr2, Weaponspr3, Weaponspr4,
      Weaponspr5, Weaponspr6, Weaponspr7, Weaponspr8, Weaponspr9, Weaponspr10;
  plat::Ref<plat::GameObject> TempFpaCheck;
  plat::Ref<plat::GameObject> RatingBtnObject;
  plat::Ref<plat::Button> RatingBtn;

  // ---- Start ----
  // What a developer build's tools add to the lobby at its start, when the scene names no
  // LevelTestpanel: the developer library installs its leveling panel through this hook when
  // its classes are registered (registerDevtoolsTypes), so the lobby never names the tools.
  // Process-wide, like the registered classes; none in a player's build. Setting it again
  // replaces it.
  using DeveloperStartHook = void (*)(SceneController& lobby);
  static void setDeveloperStartHook(DeveloperStartHook hook);
  static DeveloperStartHook developerStartHook();
  // Drag threshold, no vertical sync, 60 frames a second.
  void awake() override;
  // The lobby start: refresh, every card filled once, every panel hidden, the rating button,
  // then the daily login reward.
  void start() override;
  void onDestroy() override;
  // Shows the achievements panel over the lobby.
  void ShowAchievementsPanel();

  // ---- Refreshes ----
  // The lobby refresh: trophies, hero unlocks and totals, the texts, castle values.
  void DataUpdate() override;
  void AllUpdate() { DataUpdate(); }
  // Redraws the lobby's texts, locks and ad button from the player data.
  void DisplayDataUpdate() override;
  // -1: every card of the list; otherwise that card (lab: then every card's button).
  void UnitScrollpanelItemUpdateFunction(int32_t uindex) override;
  void LabpanelItemUpdateFunction(int32_t uindex) override;
  void TrophypanelItemUpdateFunction() override;
  void ShoppanelItemUpdateFunction() override;
  void SetDragThreshold();

  // ---- Tutorials ----
  // 1.5 s of game time after a battle starts: the battle tutorial, unless it was seen.
  void GameTutorialPop() override;
  plat::Routine showOnStartup();
  // 0.5 s after the hero upgrade popup opens: the upgrade tutorial, unless it was seen.
  void UpgradeTutorialPop();
  plat::Routine showOnStartup2();

  // ---- Buttons and the back key ----
  // Dispatches a lobby button by its object's name; blocked while a blocking panel is open
  // (the shop tabs excepted).
  void OnClick(plat::GameObject* g);
  // A hero card's upgrade button: the upgrade popup, or the locked-hero notice.
  void UpgradePopBtnOnClick(int32_t btnNum);
  void CloseOnClick() { MenuPanelInit(); }
  void MenuPanelInit();
  void LabCloseOnClick();
  void UnitScrollCloseOnClick();
  void UnitScrollPanelActive();
  void ShopScrollpanelInit();
  void ShopScrollpanelFunction();
  void WeaponGetchaFunction(int32_t tNum) override;
  // The back key: closes the first open panel of the chain, else asks whether to quit.
  void BackFunction();
  void HeroEquipFunction(int32_t tunit_No);
  void ShowLeaderboard();
  plat::Routine ShowLeaderboardAfterDelay();
  void FreezeFrame(int32_t etime);
  void LevelTestFuction(int32_t tlevel);
  void fadeIn(std::string cname);
  void MenuPanelFunction() {}
  // Whether a panel that blocks the lobby's main buttons is open.
  bool blockingPanelOpen() const;

  // ---- Confirm and notice popups ----
  void NetWorkError_ConfirmPop(int32_t tindex) override;
  void NetWorkError_ConfirmPop2(int32_t tindex) override;
  void AdShowError_ConfirmPop();
  void ConfirmPop_Close();
  void UnitEquip_EffectConfirmPop_Close(int32_t tUnitNo) override;
  // A hero's totals, the lobby's texts and the hero upgrade popup redrawn after a step that
  // changed that hero (the popup stays as it is).
  void RedrawHero(int32_t tUnitNo) override;
  void ADConfirmPopClose() override;
  void ADConfirmPop_Close();
  // Shows the confirm popup with a confirm number (in-animation, no reset).
  void openConfirm(int32_t tunit_No, int32_t number);

  // ---- Progression rules ----
  void TropyhLevelDecide();
  void UnitOpen() override;
  void UnitTotalStatDecide(int32_t unit_No) override;
  void LabDataUpdate();
  // The direct entry of the hero upgrade popup (10, 11, 12) and the lab cards (100-106):
  // carries the action out, then refreshes the values and screens it touched.
  void ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No, int32_t Weapon_Sel,
                             int32_t ConfirmFunctionNo) override;
  // One second after the lobby starts: the daily login reward and its popup.
  plat::Routine DayGetItem();

  // The lobby controller of the scene (the object named "SceneController"), or null. Valid
  // until that object is destroyed (the next scene load); look it up again each time.
  [[nodiscard]] static SceneController* find();
  // Weaponspr0 .. Weaponspr10 by number; null past the last.
  const std::vector<std::string>* weaponSprites(int32_t table) const override;

  // Opening a panel: show it, then (after the caller has filled it) its in-animation.
  static void show(plat::GameObject* panel, bool resetAnimation);
  static void playIn(plat::GameObject* panel, bool resetAnimation);
  static void hide(plat::GameObject* panel);
  static bool shown(const plat::GameObject* panel);

 private:
  // The fields and by-name methods of each screen, in that screen's file.
  static void describeHeroes(plat::Describe<SceneController>& d);
  static void describeHome(plat::Describe<SceneController>& d);
  static void describeTrophies(plat::Describe<SceneController>& d);
  static void describeShop(plat::Describe<SceneController>& d);
  static void describeLab(plat::Describe<SceneController>& d);
  template <class F>
  auto withRules(F&& use);
  void copyDeveloperSwitches();
  void refreshCards(const std::vector<plat::Ref<plat::GameObject>>& list, size_t from,
                    size_t to);
  ConfrimPopScript* confirmPopup() const;
  void ratingReward();
  void openBattlePopup(int32_t mode);
  void openList(plat::GameObject* panel, void (SceneController::*fill)());
  void refreshAllHeroCards();
  void refreshAllLabCards();
  void drawLabTitle();
  void fillShop();
  void drawShopTitles();
  // The lobby's buttons (OnClick), by screen.
  void askQuit();
  void openStageBattle();
  void openBossBattle();
  void openSurvivalBattle();
  void openAdPopup();
  void openLeaderboard();
  void openAchievementScreen();
  void openSettings();
  void openHelp();
  void openHeroList();
  void openFormation();
  void openLab();
  void openShop();
  void openTrophies();
  void drawModeButtons();
  void drawTrophyTitle();
  void selectShopTab(int32_t tab);
  void refreshFormation();
};
