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

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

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
  d.field("panelFade", &SceneController::panelFade)
      .field("LevelTestpanel", &SceneController::LevelTestpanel)
      .field("PanelTutorial", &SceneController::PanelTutorial)
      .field("GuideTutorial", &SceneController::GuideTutorial)
      .field("BattlePausePop", &SceneController::BattlePausePop)
      .field("ConfirmPop", &SceneController::ConfirmPop)
      .field("ConfirmPop2", &SceneController::ConfirmPop2)
      .field("eventSystem", &SceneController::eventSystem)
      .field("dragThresholdCM", &SceneController::dragThresholdCM)
      .field("TempFpaCheck", &SceneController::TempFpaCheck)
      .method("DataUpdate", &SceneController::DataUpdate)
      .method("AllUpdate", &SceneController::AllUpdate)
      .method("GameTutorialPop", &SceneController::GameTutorialPop)
      .method("OnClick", &SceneController::OnClick)
      .method("CloseOnClick", &SceneController::CloseOnClick)
      .method("BackFunction", &SceneController::BackFunction)
      .method("FreezeFrame", &SceneController::FreezeFrame)
      .method("LevelTestFuction", &SceneController::LevelTestFuction)
      .method("fadeIn", &SceneController::fadeIn)
      .method("MenuPanelFunction", &SceneController::MenuPanelFunction)
      .method("NetWorkError_ConfirmPop", &SceneController::NetWorkError_ConfirmPop)
      .method("NetWorkError_ConfirmPop2", &SceneController::NetWorkError_ConfirmPop2)
      .method("AdShowError_ConfirmPop", &SceneController::AdShowError_ConfirmPop)
      .method("ConfirmPop_Close", &SceneController::ConfirmPop_Close)
      .routine("showOnStartup", &SceneController::showOnStartup);
  describeHeroes(d);
  describeHome(d);
  describeTrophies(d);
  describeShop(d);
  describeLab(d);
}

SceneController* SceneController::find() {
  plat::GameObject* obj = plat::find("SceneController");
  return obj ? obj->getComponent<SceneController>() : nullptr;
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
