#include "lobby/SceneController.hpp"

#include <algorithm>
#include <array>
#include <string_view>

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

namespace {

constexpr int32_t kHeroCount = 10;
constexpr int32_t kLabCount = 7;
constexpr size_t kFirstShopCard = 12;
constexpr size_t kLastShopCard = 34;
constexpr int32_t kShopTabs = 6;
constexpr int32_t kMenuLabels = 14;  // labels 0-13 are written; 14 is the scene's own

void setText(const plat::Ref<plat::Text>& t, std::string value) {
  if (plat::Text* text = t.get()) text->text = std::move(value);
}

void drawImage(const plat::Ref<plat::Image>& image, bool on) {
  if (plat::Image* i = image.get()) i->setEnabled(on);
}

std::string amount(int32_t v) { return std::to_string(v); }

// "x" and the ad button's ruby reward: 5, one more for every 20 levels, at most 30.
int32_t adReward(int32_t currentLevel) { return std::min((currentLevel - 1) / 20 + 5, 30); }

// The lobby buttons that OnClick answers.
enum class LobbyButton {
  Exit, Battle, AdPop, LeaderBoard, Trophy, Rating, Boss, Survival, Setting,
  Menu0, Menu1, Menu2, Menu3, Help, UnitReplace, ShopTab
};

struct ButtonName {
  std::string_view name;
  LobbyButton button;
  int32_t tab = -1;  // shop tabs only
};

// The 21 names, built once.
const std::array<ButtonName, 21>& buttonNames() {
  static const std::array<ButtonName, 21> names = {{
      {"btnExit", LobbyButton::Exit},
      {"btnBattle", LobbyButton::Battle},
      {"ADPopBtn", LobbyButton::AdPop},
      {"LeaderBoardBtn", LobbyButton::LeaderBoard},
      {"TrophyBtn", LobbyButton::Trophy},
      {"RatingBtn", LobbyButton::Rating},
      {"BossBtn", LobbyButton::Boss},
      {"SurvivalBtn", LobbyButton::Survival},
      {"SettingBtn", LobbyButton::Setting},
      {"btnMenu0", LobbyButton::Menu0},
      {"btnMenu1", LobbyButton::Menu1},
      {"btnMenu2", LobbyButton::Menu2},
      {"btnMenu3", LobbyButton::Menu3},
      {"HelpBtn", LobbyButton::Help},
      {"btnUnitReplace", LobbyButton::UnitReplace},
      {"btnShopMenu0", LobbyButton::ShopTab, 0},
      {"btnShopMenu1", LobbyButton::ShopTab, 1},
      {"btnShopMenu2", LobbyButton::ShopTab, 2},
      {"btnShopMenu3", LobbyButton::ShopTab, 3},
      {"btnShopMenu4", LobbyButton::ShopTab, 4},
      {"btnShopMenu5", LobbyButton::ShopTab, 5},
  }};
  return names;
}

template <class View>
View* viewOn(const plat::Ref<plat::GameObject>& obj) {
  plat::GameObject* o = obj.get();
  return o ? o->getComponent<View>() : nullptr;
}

void clickSound() { GameManager::getInstance().playSfx("click"); }

}  // namespace

namespace {
SceneController::DeveloperStartHook developerHook = nullptr;
}  // namespace

void SceneController::setDeveloperStartHook(DeveloperStartHook hook) { developerHook = hook; }
SceneController::DeveloperStartHook SceneController::developerStartHook() { return developerHook; }

void SceneController::describe(plat::Describe<SceneController>& d) {
#if CASTLE_DEVELOPER
  d.field("test_DataDelAll", &SceneController::test_DataDelAll)
      .field("test_SpeedMode", &SceneController::test_SpeedMode)
      .field("test_StatMode", &SceneController::test_StatMode)
      .field("test_Disable_Missile", &SceneController::test_Disable_Missile)
      .field("test_currentLevel", &SceneController::test_currentLevel)
      .field("test_UpgradeMode", &SceneController::test_UpgradeMode)
      .field("test_UnitJoin", &SceneController::test_UnitJoin)
      .field("test_UnitLevel", &SceneController::test_UnitLevel)
      .field("test_WeaponEquip", &SceneController::test_WeaponEquip)
      .field("test_SkillLevel", &SceneController::test_SkillLevel)
      .field("test_WeaponLevel", &SceneController::test_WeaponLevel)
      .field("test_WeaponCount", &SceneController::test_WeaponCount)
      .field("test_Coin", &SceneController::test_Coin)
      .field("test_BlueStone", &SceneController::test_BlueStone)
      .field("test_GreenStone", &SceneController::test_GreenStone)
      .field("test_Ruby", &SceneController::test_Ruby)
      .field("test_CastleLevel", &SceneController::test_CastleLevel)
      .field("test_TrophyLevel", &SceneController::test_TrophyLevel)
      .field("test_GoldPlusLevel", &SceneController::test_GoldPlusLevel)
      .field("test_WeaponPlusLevel", &SceneController::test_WeaponPlusLevel)
      .field("test_Old_ServerTime_yyyy", &SceneController::test_Old_ServerTime_yyyy)
      .field("test_Old_ServerTime_mm", &SceneController::test_Old_ServerTime_mm)
      .field("test_Old_ServerTime_dd", &SceneController::test_Old_ServerTime_dd);
#endif
  d.field("CoinTxt", &SceneController::CoinTxt)
      .field("BlueStoneTxt", &SceneController::BlueStoneTxt)
      .field("GreenStoneTxt", &SceneController::GreenStoneTxt)
      .field("RubyTxt", &SceneController::RubyTxt)
      .field("StimTxt", &SceneController::StimTxt)
      .field("StageTxt", &SceneController::StageTxt)
      .field("HpTxt", &SceneController::HpTxt)
      .field("RewardRubyTxt", &SceneController::RewardRubyTxt)
      .field("CoinTxt2", &SceneController::CoinTxt2)
      .field("BlueStoneTxt2", &SceneController::BlueStoneTxt2)
      .field("GreenStoneTxt2", &SceneController::GreenStoneTxt2)
      .field("RubyTxt2", &SceneController::RubyTxt2)
      .field("StimTxt2", &SceneController::StimTxt2)
      .field("menuBtnText", &SceneController::menuBtnText)
      .field("LabPanel_TitleTxt", &SceneController::LabPanel_TitleTxt)
      .field("TrophyPanel_TitleTxt", &SceneController::TrophyPanel_TitleTxt)
      .field("ShopPanel_TitleTxt", &SceneController::ShopPanel_TitleTxt)
      .field("DarkStageTxt", &SceneController::DarkStageTxt)
      .field("WalkingDeadStageTxt", &SceneController::WalkingDeadStageTxt)
      .field("DarkTitleTxt", &SceneController::DarkTitleTxt)
      .field("WalkingDeadTitleTxt", &SceneController::WalkingDeadTitleTxt)
      .field("panelFade", &SceneController::panelFade)
      .field("UnitScrollPanel", &SceneController::UnitScrollPanel)
      .field("LabPanel", &SceneController::LabPanel)
      .field("ShopPanel", &SceneController::ShopPanel)
      .field("TrophyPanel", &SceneController::TrophyPanel)
      .field("AchievementsPanel", &SceneController::AchievementsPanel)
      .field("LevelTestpanel", &SceneController::LevelTestpanel)
      .field("SettingPanel", &SceneController::SettingPanel)
      .field("PanelTutorial", &SceneController::PanelTutorial)
      .field("GuideTutorial", &SceneController::GuideTutorial)
      .field("BattlePausePop", &SceneController::BattlePausePop)
      .field("UnitUpgradePop", &SceneController::UnitUpgradePop)
      .field("UnitReplacePop", &SceneController::UnitReplacePop)
      .field("UnitScrollpanelItem", &SceneController::UnitScrollpanelItem)
      .field("LabScrollpanelItem", &SceneController::LabScrollpanelItem)
      .field("TrophyScrollpanelItem", &SceneController::TrophyScrollpanelItem)
      .field("ShopScrollpanelItem", &SceneController::ShopScrollpanelItem)
      .field("ConfirmPop", &SceneController::ConfirmPop)
      .field("ConfirmPop2", &SceneController::ConfirmPop2)
      .field("BattleConfirmPop", &SceneController::BattleConfirmPop)
      .field("ADConfirmPop", &SceneController::ADConfirmPop)
      .field("DayItemConfirmPop", &SceneController::DayItemConfirmPop)
      .field("BtnAD", &SceneController::BtnAD)
      .field("BtnDark", &SceneController::BtnDark)
      .field("BtnWalkingDead", &SceneController::BtnWalkingDead)
      .field("BtnRank", &SceneController::BtnRank)
      .field("LockImage1", &SceneController::LockImage1)
      .field("LockImage2", &SceneController::LockImage2)
      .field("LockImage3", &SceneController::LockImage3)
      .field("BtnDarkImage", &SceneController::BtnDarkImage)
      .field("BtnWalkingDeadImage", &SceneController::BtnWalkingDeadImage)
      .field("BtnRankImage", &SceneController::BtnRankImage)
      .field("ShopMenuState", &SceneController::ShopMenuState)
      .field("ShopmenuCheckImage", &SceneController::ShopmenuCheckImage)
      .field("ShopScrollpanel", &SceneController::ShopScrollpanel)
      .field("ShopWeaponpanel", &SceneController::ShopWeaponpanel)
      .field("eventSystem", &SceneController::eventSystem)
      .field("dragThresholdCM", &SceneController::dragThresholdCM)
      .field("Unitspr", &SceneController::Unitspr)
      .field("Skillspr", &SceneController::Skillspr)
      .field("Weaponspr0", &SceneController::Weaponspr0)
      .field("Weaponspr1", &SceneController::Weaponspr1)
      .field("Weaponspr2", &SceneController::Weaponspr2)
      .field("Weaponspr3", &SceneController::Weaponspr3)
      .field("Weaponspr4", &SceneController::Weaponspr4)
      .field("Weaponspr5", &SceneController::Weaponspr5)
      .field("Weaponspr6", &SceneController::Weaponspr6)
      .field("Weaponspr7", &SceneController::Weaponspr7)
      .field("Weaponspr8", &SceneController::Weaponspr8)
      .field("Weaponspr9", &SceneController::Weaponspr9)
      .field("Weaponspr10", &SceneController::Weaponspr10)
      .field("TempFpaCheck", &SceneController::TempFpaCheck)
      .field("RatingBtnObject", &SceneController::RatingBtnObject)
      .field("RatingBtn", &SceneController::RatingBtn)
      .method("DataUpdate", &SceneController::DataUpdate)
      .method("AllUpdate", &SceneController::AllUpdate)
      .method("DisplayDataUpdate", &SceneController::DisplayDataUpdate)
      .method("UnitScrollpanelItemUpdateFunction",
              &SceneController::UnitScrollpanelItemUpdateFunction)
      .method("LabpanelItemUpdateFunction", &SceneController::LabpanelItemUpdateFunction)
      .method("TrophypanelItemUpdateFunction", &SceneController::TrophypanelItemUpdateFunction)
      .method("ShoppanelItemUpdateFunction", &SceneController::ShoppanelItemUpdateFunction)
      .method("GameTutorialPop", &SceneController::GameTutorialPop)
      .method("OnClick", &SceneController::OnClick)
      .method("UpgradePopBtnOnClick", &SceneController::UpgradePopBtnOnClick)
      .method("CloseOnClick", &SceneController::CloseOnClick)
      .method("LabCloseOnClick", &SceneController::LabCloseOnClick)
      .method("UnitScrollCloseOnClick", &SceneController::UnitScrollCloseOnClick)
      .method("UnitScrollPanelActive", &SceneController::UnitScrollPanelActive)
      .method("ShowAchievementsPanel", &SceneController::ShowAchievementsPanel)
      .method("ShopScrollpanelFunction", &SceneController::ShopScrollpanelFunction)
      .method("BackFunction", &SceneController::BackFunction)
      .method("HeroEquipFunction", &SceneController::HeroEquipFunction)
      .method("ShowLeaderboard", &SceneController::ShowLeaderboard)
      .method("FreezeFrame", &SceneController::FreezeFrame)
      .method("LevelTestFuction", &SceneController::LevelTestFuction)
      .method("fadeIn", &SceneController::fadeIn)
      .method("MenuPanelFunction", &SceneController::MenuPanelFunction)
      .method("NetWorkError_ConfirmPop", &SceneController::NetWorkError_ConfirmPop)
      .method("NetWorkError_ConfirmPop2", &SceneController::NetWorkError_ConfirmPop2)
      .method("AdShowError_ConfirmPop", &SceneController::AdShowError_ConfirmPop)
      .method("ConfirmPop_Close", &SceneController::ConfirmPop_Close)
      .method("UnitEquip_EffectConfirmPop_Close",
              &SceneController::UnitEquip_EffectConfirmPop_Close)
      .method("ADConfirmPopClose", &SceneController::ADConfirmPopClose)
      .method("ADConfirmPop_Close", &SceneController::ADConfirmPop_Close)
      .method("TropyhLevelDecide", &SceneController::TropyhLevelDecide)
      .method("UnitOpen", &SceneController::UnitOpen)
      .method("UnitTotalStatDecide", &SceneController::UnitTotalStatDecide)
      .method("LabDataUpdate", &SceneController::LabDataUpdate)
      .routine("DayGetItem", &SceneController::DayGetItem)
      .routine("showOnStartup", &SceneController::showOnStartup)
      .routine("showOnStartup2", &SceneController::showOnStartup2)
      .routine("ShowLeaderboard", &SceneController::ShowLeaderboardAfterDelay);
}

SceneController* SceneController::find() {
  plat::GameObject* obj = plat::find("SceneController");
  return obj ? obj->getComponent<SceneController>() : nullptr;
}

const std::vector<std::string>* SceneController::weaponSprites(int32_t table) const {
  const std::vector<std::string>* tables[] = {&Weaponspr0, &Weaponspr1, &Weaponspr2, &Weaponspr3,
                                              &Weaponspr4, &Weaponspr5, &Weaponspr6, &Weaponspr7,
                                              &Weaponspr8, &Weaponspr9, &Weaponspr10};
  return table >= 0 && size_t(table) < std::size(tables) ? tables[table] : nullptr;
}

void SceneController::LobbyCalls::weaponGetcha(int32_t tier) {
  if (lobby_) lobby_->WeaponGetchaFunction(tier);
}

template <class F>
auto SceneController::withRules(F&& use) {
  LobbyCalls calls(this);
  ProgressionRules rules(GameData::getInstance(), plat::prefs(), calls);
  return use(rules);
}

// ---- Panels ----

void SceneController::show(plat::GameObject* panel, bool resetAnimation) {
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
  if (!events) return;
  const float dpi = plat::ctx().device().dpi;
  events->pixelDragThreshold = static_cast<int>(dragThresholdCM * dpi / inchToCm);
}

void SceneController::copyDeveloperSwitches() {
#if CASTLE_DEVELOPER
  GameData& gd = GameData::getInstance();
  plat::Prefs& store = plat::prefs();
  // The speed of the auto-test mode keeps the player data's own default.
  gd.test_DataDelAll = test_DataDelAll;
  gd.test_SpeedMode = test_SpeedMode;
  gd.test_StatMode = test_StatMode;
  gd.test_Disable_Missile = test_Disable_Missile;
  gd.test_currentLevel = test_currentLevel;
  // test_UpgradeMode has no reader in the player data; the switch stays on the controller.
  if (gd.test_DataDelAll) store.deleteAll();
  if (!gd.test_StatMode) return;
  auto save = [&](std::string_view key, int32_t& field, int32_t value) {
    field = value;
    store.setInt(key, value);
  };
  auto at = [](const std::vector<int32_t>& v, size_t i, int32_t def) {
    return i < v.size() ? v[i] : def;
  };
  save(SaveKeys::currentLevel, gd.currentLevel, test_currentLevel);
  save(SaveKeys::Boss_currentLevel, gd.Boss_currentLevel, test_currentLevel);
  save(SaveKeys::Coin, gd.Coin, test_Coin);
  save(SaveKeys::BlueStone, gd.BlueStone, test_BlueStone);
  save(SaveKeys::GreenStone, gd.GreenStone, test_GreenStone);
  save(SaveKeys::Ruby, gd.Ruby, test_Ruby);
  save(SaveKeys::CastleHPLevel, gd.CastleHPLevel, test_CastleLevel);
  save(SaveKeys::CastleDefLevel, gd.CastleDefLevel, test_CastleLevel);
  save(SaveKeys::CastleHealLevel, gd.CastleHealLevel, test_CastleLevel);
  save(SaveKeys::GoldPlusLevel, gd.GoldPlusLevel, test_GoldPlusLevel);
  save(SaveKeys::WeaponPlusLevel, gd.WeaponPlusLevel, test_WeaponPlusLevel);
  for (int t = 0; t < 7; ++t)
    save(SaveKeys::TrophyLevel(t), gd.trophyLevel(t), at(test_TrophyLevel, size_t(t), 0));
  for (int i = 0; i < kHeroCount; ++i) {
    const auto join = size_t(i) < test_UnitJoin.size() ? test_UnitJoin[size_t(i)]
                                                       : TestUnitJoin::None;
    save(SaveKeys::equip_Hero(i), gd.equip_Hero[size_t(i)], static_cast<int32_t>(join) - 1);
  }
  for (int i = 0; i < kHeroCount; ++i) {
    const int32_t h = gd.equip_Hero[size_t(i)];
    if (h < 0 || h >= kHeroCount) continue;
    save(SaveKeys::UnitOpen(h), gd.UnitOpen[size_t(h)], 1);
    save(SaveKeys::UnitLv(h), gd.UnitLv[size_t(h)], at(test_UnitLevel, size_t(h), 1));
    save(SaveKeys::Skill_Lv(h), gd.Skill_Lv[size_t(h)], at(test_SkillLevel, size_t(h), 1));
  }
  for (int j = 0; j < 10; ++j) {
    const int32_t count = at(test_WeaponCount, size_t(j), 0);
    const int32_t level = at(test_WeaponLevel, size_t(j), 1);
    save(SaveKeys::Hero_RingCount(j), gd.Hero_RingCount[size_t(j)], count);
    save(SaveKeys::Hero_RingLv(j), gd.Hero_RingLv[size_t(j)], level);
    for (int h = 0; h < kHeroCount; ++h) {
      save(SaveKeys::HeroWeaponCount(h, j), gd.heroWeaponCount(h)[size_t(j)], count);
      save(SaveKeys::HeroWeaponLv(h, j), gd.heroWeaponLv(h)[size_t(j)], level);
    }
  }
  gd.Old_ServerTime_yyyy = test_Old_ServerTime_yyyy;
  gd.Old_ServerTime_mm = test_Old_ServerTime_mm;
  gd.Old_ServerTime_dd = test_Old_ServerTime_dd;
  store.flush();
#endif
}

void SceneController::start() {
  // The game manager is made before the refresh: made in the middle of it (a lobby started
  // without the title screen), its start-up would load the saved values over the refresh.
  GameManager::getInstance();
  // The local game services have no screen of their own: this lobby's panel is theirs.
  if (auto* local = dynamic_cast<plat::LocalGameServices*>(&plat::ctx().gameServices())) {
    plat::Ref<SceneController> me(this);
    local->achievementsScreen = [me] {
      if (SceneController* lobby = me.get()) lobby->ShowAchievementsPanel();
    };
  }
  // Scene files set their references after creation: the drag threshold is set again here.
  SetDragThreshold();
  hide(TempFpaCheck.get());
  copyDeveloperSwitches();
#if CASTLE_DEVELOPER
  // The developer leveling panel and its button: only a developer build's lobby has them.
  if (!LevelTestpanel.get())
    if (DeveloperStartHook hook = developerStartHook()) hook(*this);
#endif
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

// ---- Refreshes ----

void SceneController::DataUpdate() {
  TropyhLevelDecide();
  UnitOpen();
  DisplayDataUpdate();
  LabDataUpdate();
}

void SceneController::DisplayDataUpdate() {
  const GameData& gd = GameData::getInstance();
  hide(TempFpaCheck.get());
  auto currencies = [&](const plat::Ref<plat::Text>& coin, const plat::Ref<plat::Text>& blue,
                        const plat::Ref<plat::Text>& green, const plat::Ref<plat::Text>& ruby,
                        const plat::Ref<plat::Text>& stim) {
    setText(coin, amount(gd.Coin));
    setText(blue, amount(gd.BlueStone));
    setText(green, amount(gd.GreenStone));
    setText(ruby, amount(gd.Ruby));
    setText(stim, amount(gd.StimPackIn));
  };
  currencies(CoinTxt, BlueStoneTxt, GreenStoneTxt, RubyTxt, StimTxt);
  setText(RewardRubyTxt, "x" + amount(adReward(gd.currentLevel)));
  for (int32_t i = 0; i < kMenuLabels && size_t(i) < menuBtnText.size(); ++i)
    setText(menuBtnText[size_t(i)], Localization::Get("menuBtn_" + std::to_string(i)));
  if (gd.RatingRewardflag == 1) hide(RatingBtnObject.get());
  setText(LabPanel_TitleTxt, Localization::Get("menuBtn_1"));
  setText(TrophyPanel_TitleTxt, Localization::Get("menuBtn_8"));
  for (int32_t k = 0; k < kShopTabs && size_t(k) < ShopPanel_TitleTxt.size(); ++k)
    setText(ShopPanel_TitleTxt[size_t(k)],
            Localization::Get("ShopMenuTitleText_" + std::to_string(k)));
  setText(StageTxt, BattleConfrimPopScript::stageText(gd.currentLevel));
  setText(HpTxt, "HP " + plat::fmt::general(gd.Castle_Hp));
  currencies(CoinTxt2, BlueStoneTxt2, GreenStoneTxt2, RubyTxt2, StimTxt2);

  const bool survivalOpen = gd.passedLevel >= gd.SurvivalPossibleStage;
  drawImage(LockImage2, !survivalOpen);
  drawImage(BtnWalkingDeadImage, survivalOpen);
  setText(WalkingDeadStageTxt, survivalOpen ? Localization::Get("recordTxt") + " " +
                                                  BattleConfrimPopScript::clockText(gd.SurvivalTime)
                                            : std::string());
  const bool bossOpen = gd.passedLevel >= gd.BossPossibleStage;
  drawImage(LockImage1, !bossOpen);
  drawImage(BtnDarkImage, bossOpen);
  setText(DarkStageTxt, bossOpen ? amount(gd.Boss_currentLevel) : std::string());
  const bool rankOpen = gd.passedLevel >= gd.RankPossibleStage;
  drawImage(LockImage3, !rankOpen);
  drawImage(BtnRankImage, rankOpen);
  if (plat::Button* ad = BtnAD.get()) ad->interactable = gd.AdDayCount < gd.AdDayMaxCount;
}

void SceneController::refreshCards(const std::vector<plat::Ref<plat::GameObject>>& list,
                                   size_t from, size_t to) {
  for (size_t i = from; i <= to && i < list.size(); ++i)
    if (auto* card = viewOn<LobbyCardView>(list[i])) card->DataUpdate();
}

void SceneController::UnitScrollpanelItemUpdateFunction(int32_t uindex) {
  if (uindex < 0) {
    refreshCards(UnitScrollpanelItem, 0, kHeroCount - 1);
  } else {
    refreshCards(UnitScrollpanelItem, size_t(uindex), size_t(uindex));
  }
}

void SceneController::LabpanelItemUpdateFunction(int32_t uindex) {
  if (uindex < 0) {
    refreshCards(LabScrollpanelItem, 0, kLabCount - 1);
    return;
  }
  refreshCards(LabScrollpanelItem, size_t(uindex), size_t(uindex));
  for (size_t i = 0; i < size_t(kLabCount) && i < LabScrollpanelItem.size(); ++i)
    if (auto* card = viewOn<LabCardView>(LabScrollpanelItem[i])) card->BtnUpdate();
}

void SceneController::TrophypanelItemUpdateFunction() {
  refreshCards(TrophyScrollpanelItem, 0, 6);
}

void SceneController::ShoppanelItemUpdateFunction() {
  refreshCards(ShopScrollpanelItem, kFirstShopCard, kLastShopCard);
}

// ---- Tutorials ----

void SceneController::GameTutorialPop() { startRoutine("showOnStartup"); }

plat::Routine SceneController::showOnStartup() {
  co_await plat::waitSeconds(1.5f);
  if (GameData::getInstance().TutorState[0] != 0) co_return;
  plat::GameObject* pop = PanelTutorial.get();
  if (!pop) co_return;
  show(pop, true);
  playIn(pop, false);
  if (auto* tutorial = pop->getComponent<::PanelTutorial>()) tutorial->DataUpdate(0);
  plat::world().time().timeScale = 0;
}

void SceneController::UpgradeTutorialPop() { startRoutine("showOnStartup2"); }

plat::Routine SceneController::showOnStartup2() {
  co_await plat::waitSeconds(0.5f);
  if (GameData::getInstance().TutorState[1] != 0) co_return;
  plat::GameObject* pop = GuideTutorial.get();
  if (!pop) co_return;
  show(pop, true);
  playIn(pop, false);
  if (auto* tutorial = pop->getComponent<::PanelTutorial>()) tutorial->DataUpdate(1);
}

void SceneController::onDestroy() {
  if (auto* local = dynamic_cast<plat::LocalGameServices*>(&plat::ctx().gameServices()))
    local->achievementsScreen = nullptr;
}

void SceneController::ShowAchievementsPanel() {
  plat::GameObject* panel = AchievementsPanel.get();
  if (!panel) return;
  if (shown(panel)) {
    // Asked again (a sign-in that has just succeeded): the entries may have changed.
    if (auto* view = panel->getComponent<::AchievementsPanel>()) view->Refresh();
    return;
  }
  show(panel, false);
  playIn(panel, true);
}

// ---- Buttons ----

bool SceneController::blockingPanelOpen() const {
  for (const plat::Ref<plat::GameObject>* p :
       {&ConfirmPop, &ADConfirmPop, &ConfirmPop2, &GuideTutorial, &UnitReplacePop,
        &UnitScrollPanel, &UnitUpgradePop, &LabPanel, &ShopPanel, &TrophyPanel, &SettingPanel,
        &BattleConfirmPop, &AchievementsPanel})
    if (shown(p->get())) return true;
  return false;
}

ConfrimPopScript* SceneController::confirmPopup() const {
  plat::GameObject* pop = ConfirmPop.get();
  return pop ? pop->getComponent<ConfrimPopScript>() : nullptr;
}

void SceneController::openConfirm(int32_t tunit_No, int32_t number) {
  plat::GameObject* pop = ConfirmPop.get();
  if (!pop) return;
  show(pop, false);
  if (ConfrimPopScript* confirm = confirmPopup()) confirm->TxtUpdate(tunit_No, 0, 0, number);
  playIn(pop, false);
}

void SceneController::openBattlePopup(int32_t mode) {
  plat::GameObject* pop = BattleConfirmPop.get();
  if (!pop) return;
  show(pop, false);
  if (auto* battle = pop->getComponent<BattleConfrimPopScript>()) battle->BattleTxtUpdate(mode);
  playIn(pop, true);
}

void SceneController::openList(plat::GameObject* panel, void (SceneController::*fill)()) {
  if (!panel) return;
  show(panel, false);
  (this->*fill)();
  playIn(panel, true);
}

void SceneController::OnClick(plat::GameObject* g) {
  if (!g) return;
  const auto& names = buttonNames();
  const auto it = std::find_if(names.begin(), names.end(),
                               [&](const ButtonName& n) { return n.name == g->name(); });
  if (it == names.end()) return;
  if (it->button == LobbyButton::ShopTab) {
    if (ShopMenuState != it->tab) {
      ShopMenuState = it->tab;
      ShopScrollpanelFunction();
    }
    return;
  }
  if (blockingPanelOpen()) return;
  GameData& gd = GameData::getInstance();
  switch (it->button) {
    case LobbyButton::Exit:
      openConfirm(0, 99);
      return;
    case LobbyButton::Rating:
      ratingReward();
      return;
    default:
      break;
  }
  clickSound();
  switch (it->button) {
    case LobbyButton::Battle:
      openBattlePopup(0);
      break;
    case LobbyButton::AdPop:
      if (plat::GameObject* pop = ADConfirmPop.get()) {
        show(pop, false);
        if (auto* ad = pop->getComponent<BattleConfrimPopScript>()) ad->ADTxtUpdate();
        playIn(pop, true);
      }
      break;
    case LobbyButton::LeaderBoard:
      if (gd.test_SpeedMode || gd.passedLevel >= gd.RankPossibleStage)
        GameManager::getInstance().ShowLeaderboardUI();
      else
        openConfirm(0, 402);
      break;
    case LobbyButton::Trophy:
      GameManager::getInstance().ShowAchievementUI();
      break;
    case LobbyButton::Boss:
      if (gd.test_SpeedMode || gd.passedLevel >= gd.BossPossibleStage)
        openBattlePopup(1);
      else
        openConfirm(0, 401);
      break;
    case LobbyButton::Survival:
      if (gd.test_SpeedMode || gd.passedLevel >= gd.SurvivalPossibleStage)
        openBattlePopup(2);
      else
        openConfirm(0, 400);
      break;
    case LobbyButton::Setting:
      if (plat::GameObject* panel = SettingPanel.get()) {
        show(panel, false);
        if (auto* settings = panel->getComponent<SettingScript>()) {
          settings->Old_LanguageNo = gd.LanguageNo;
          settings->DataUpdate();
        }
        playIn(panel, true);
      }
      break;
    case LobbyButton::Menu0:
      gd.DataUpdateFlag = false;
      openList(UnitScrollPanel.get(), &SceneController::refreshAllHeroCards);
      break;
    case LobbyButton::Menu1:
      gd.DataUpdateFlag = false;
      openList(LabPanel.get(), &SceneController::refreshAllLabCards);
      break;
    case LobbyButton::Menu2:
      openList(ShopPanel.get(), &SceneController::openShop);
      break;
    case LobbyButton::Menu3:
      openList(TrophyPanel.get(), &SceneController::TrophypanelItemUpdateFunction);
      break;
    case LobbyButton::Help:
      if (plat::GameObject* help = GuideTutorial.get()) {
        show(help, true);
        playIn(help, false);
        if (auto* tutorial = help->getComponent<::PanelTutorial>()) tutorial->DataUpdate(2);
      }
      break;
    case LobbyButton::UnitReplace:
      openList(UnitReplacePop.get(), &SceneController::refreshFormation);
      break;
    default:
      break;
  }
}

void SceneController::refreshAllHeroCards() { UnitScrollpanelItemUpdateFunction(-1); }
void SceneController::refreshAllLabCards() { LabpanelItemUpdateFunction(-1); }
void SceneController::openShop() {
  ShopScrollpanelFunction();
  ShoppanelItemUpdateFunction();
}
void SceneController::refreshFormation() {
  if (auto* formation = viewOn<FormationView>(UnitReplacePop)) formation->DataUpdate();
}

void SceneController::ratingReward() {
  GameData& gd = GameData::getInstance();
  if (gd.RatingRewardflag != 0) return;
  plat::Prefs& store = plat::prefs();
  gd.RatingRewardflag = 1;
  store.setInt(SaveKeys::RatingRewardflag, 1);
  gd.Ruby = GameData::addSaturated(gd.Ruby, 40);
  if (gd.Ruby >= gd.MaxRuby) gd.Ruby = gd.MaxRuby;
  store.setInt(SaveKeys::Ruby, gd.Ruby);
  store.flush();
  const std::string& link = GameSettings::get().ratingUrl;
  if (!link.empty()) plat::ctx().device().openUrl(link);
  if (plat::Button* button = RatingBtn.get()) button->interactable = false;
  hide(RatingBtnObject.get());
  DisplayDataUpdate();
}

void SceneController::UpgradePopBtnOnClick(int32_t btnNum) {
  clickSound();
  GameData& gd = GameData::getInstance();
  gd.UnitUpgradeUpdateFlag = false;
  if (btnNum < 0 || btnNum >= kHeroCount) return;
  if (gd.UnitOpen[size_t(btnNum)] != 0) {
    plat::GameObject* pop = UnitUpgradePop.get();
    show(pop, true);
    playIn(pop, false);
    if (auto* upgrade = viewOn<UpgradePopView>(UnitUpgradePop)) {
      upgrade->SetWeaponMenuSelectIndex(btnNum + 1);
      upgrade->AllDataUpdate(btnNum);
    }
    hide(UnitScrollPanel.get());
    UpgradeTutorialPop();
  } else {
    openConfirm(btnNum, 0);
  }
}

void SceneController::MenuPanelInit() {
  hide(UnitScrollPanel.get());
  hide(LabPanel.get());
  hide(ShopPanel.get());
  if (shown(TrophyPanel.get())) DataUpdate();
  hide(TrophyPanel.get());
  hide(LevelTestpanel.get());
}

namespace {
// Closing the hero list or the lab after upgrades recomputes the lobby once.
bool consumeUpdateFlag() {
  GameData& gd = GameData::getInstance();
  if (!gd.DataUpdateFlag) return false;
  gd.DataUpdateFlag = false;
  return true;
}
}  // namespace

void SceneController::LabCloseOnClick() {
  hide(LabPanel.get());
  if (consumeUpdateFlag()) DataUpdate();
}

void SceneController::UnitScrollCloseOnClick() {
  hide(UnitScrollPanel.get());
  if (consumeUpdateFlag()) DataUpdate();
}

void SceneController::UnitScrollPanelActive() { show(UnitScrollPanel.get(), false); }

void SceneController::ShopScrollpanelInit() {
  for (const auto& list : ShopScrollpanel) hide(list.get());
  hide(ShopWeaponpanel.get());
}

void SceneController::ShopScrollpanelFunction() {
  ShopScrollpanelInit();
  for (int32_t k = 0; k < kShopTabs && size_t(k) < ShopmenuCheckImage.size(); ++k)
    if (plat::Image* mark = ShopmenuCheckImage[size_t(k)].get())
      mark->gameObject().setActive(k == ShopMenuState);
  if (ShopMenuState < 0 || ShopMenuState >= kShopTabs ||
      size_t(ShopMenuState) >= ShopScrollpanel.size())
    return;
  plat::GameObject* list = ShopScrollpanel[size_t(ShopMenuState)].get();
  show(list, false);
  playIn(list, true);
}

void SceneController::WeaponGetchaFunction(int32_t tNum) {
  plat::GameObject* panel = ShopWeaponpanel.get();
  if (!panel) return;
  show(panel, false);
  playIn(panel, true);
  if (auto* pack = viewOn<WeaponPackView>(ShopWeaponpanel)) pack->TxtUpdate(tNum);
}

void SceneController::BackFunction() {
  GameData& gd = GameData::getInstance();
  auto close = [](const plat::Ref<plat::GameObject>& p) {
    if (!shown(p.get())) return false;
    hide(p.get());
    return true;
  };
  if (close(ConfirmPop) || close(ADConfirmPop) || close(ConfirmPop2)) return;
  if (shown(GuideTutorial.get())) {
    plat::world().time().timeScale = 1;
    hide(GuideTutorial.get());
    return;
  }
  if (close(UnitUpgradePop)) {
    if (gd.UnitUpgradeUpdateFlag) {
      gd.UnitUpgradeUpdateFlag = false;
      const int32_t hero = gd.UnitUpgradeUpdateNo;
      UnitScrollpanelItemUpdateFunction(hero >= 0 && hero < kHeroCount ? hero : -1);
    }
    UnitScrollPanelActive();
    return;
  }
  if (close(ShopWeaponpanel) || close(UnitReplacePop)) return;
  if (close(UnitScrollPanel) || close(LabPanel)) {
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
  openConfirm(0, 99);
}

void SceneController::HeroEquipFunction(int32_t tunit_No) {
  GameData& gd = GameData::getInstance();
  if (tunit_No < 0 || tunit_No >= kHeroCount) return;
  // A hero stands in one slot at most.
  if (std::find(gd.equip_Hero.begin(), gd.equip_Hero.end(), tunit_No) != gd.equip_Hero.end())
    return;
  for (int32_t slot : {1, 3, 0, 4}) {
    if (gd.equip_Hero[size_t(slot)] >= 0) continue;
    gd.equip_Hero[size_t(slot)] = tunit_No;
    plat::prefs().setInt(SaveKeys::equip_Hero(slot), tunit_No);
    plat::prefs().flush();
    return;
  }
}

void SceneController::ShowLeaderboard() { startRoutine("ShowLeaderboard"); }

plat::Routine SceneController::ShowLeaderboardAfterDelay() {
  co_await plat::waitSeconds(0.5f);
  GameManager::getInstance().ShowLeaderboardUI();
}

void SceneController::FreezeFrame(int32_t etime) {
  startRoutine("FreezeFrame", [](int32_t e) -> plat::Routine {
    co_await plat::endOfFrame();
    if (e != 0) plat::world().time().timeScale = 0;
  }(etime));
}

void SceneController::LevelTestFuction(int32_t tlevel) {
  GameData& gd = GameData::getInstance();
  gd.isFail = false;
  gd.passedLevel = tlevel;
  fadeIn("Game");
}

void SceneController::fadeIn(std::string cname) {
  plat::GameObject* fade = panelFade.get();
  if (!fade) return;
  fade->setActive(true);
  fade->sendMessage("fadeIn", cname);
}

// ---- Confirm and notice popups ----

void SceneController::NetWorkError_ConfirmPop(int32_t tindex) { openConfirm(0, tindex); }

void SceneController::NetWorkError_ConfirmPop2(int32_t tindex) {
  plat::GameObject* pop = ConfirmPop2.get();
  if (!pop) return;
  show(pop, false);
  playIn(pop, false);
  if (auto* notice = pop->getComponent<ConfrimPopScript2>()) notice->TxtUpdate(tindex);
}

void SceneController::AdShowError_ConfirmPop() { openConfirm(0, 901); }

void SceneController::ConfirmPop_Close() {
  DataUpdate();
  hide(ConfirmPop.get());
}

void SceneController::UnitEquip_EffectConfirmPop_Close(int32_t tUnitNo) {
  RedrawHero(tUnitNo);
  hide(ConfirmPop.get());
}

void SceneController::RedrawHero(int32_t tUnitNo) {
  UnitTotalStatDecide(tUnitNo);
  DisplayDataUpdate();
  if (auto* upgrade = viewOn<UpgradePopView>(UnitUpgradePop)) upgrade->AllDataUpdate(tUnitNo);
}

void SceneController::ADConfirmPopClose() {
  if (shown(ADConfirmPop.get())) hide(ADConfirmPop.get());
}

void SceneController::ADConfirmPop_Close() { hide(ADConfirmPop.get()); }

// ---- Progression rules ----

void SceneController::TropyhLevelDecide() {
  withRules([](ProgressionRules& r) { r.tropyhLevelDecide(); });
}

void SceneController::UnitOpen() {
  withRules([](ProgressionRules& r) { r.unitOpen(); });
}

void SceneController::UnitTotalStatDecide(int32_t unit_No) {
  withRules([&](ProgressionRules& r) { r.unitTotalStatDecide(unit_No); });
}

void SceneController::LabDataUpdate() {
  withRules([](ProgressionRules& r) { r.labDataUpdate(); });
  setText(HpTxt, "HP " + plat::fmt::general(GameData::getInstance().Castle_Hp));
}

void SceneController::ConfirmFunctionAction(int32_t unit_No, int32_t UnitWeapon_No,
                                            int32_t Weapon_Sel, int32_t ConfirmFunctionNo) {
  const int32_t hero = unit_No < 0 ? 0 : unit_No;
  const int32_t page = ProgressionRules::upgradePage(ConfirmFunctionNo);
  const int32_t card = ProgressionRules::labCard(ConfirmFunctionNo);
  if (page < 0 && card < 0) return;
  withRules([&](ProgressionRules& r) {
    return r.confirmFunctionAction(hero, UnitWeapon_No, Weapon_Sel, ConfirmFunctionNo,
                                   ProgressionRules::Entry::Direct);
  });
  if (page >= 0) {
    UnitTotalStatDecide(hero);
    DisplayDataUpdate();
    if (auto* upgrade = viewOn<UpgradePopView>(UnitUpgradePop)) upgrade->DataUpdate(hero, page);
  } else {
    LabDataUpdate();
    DisplayDataUpdate();
    LabpanelItemUpdateFunction(card);
  }
}

plat::Routine SceneController::DayGetItem() {
  co_await plat::waitSeconds(1);
  const auto reward = withRules([](ProgressionRules& r) { return r.dayGetItem(); });
  if (!reward) co_return;
  plat::GameObject* pop = DayItemConfirmPop.get();
  if (!pop) co_return;
  show(pop, true);
  playIn(pop, false);
  if (auto* daily = pop->getComponent<BattleConfrimPopScript>())
    daily->DayItemTxtUpdate(reward->day, reward->amount);
}
