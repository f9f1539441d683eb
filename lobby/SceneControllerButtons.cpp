// The lobby controller: what its buttons and the back key do.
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

namespace {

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

}  // namespace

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
  BattleRules::payUpToCap(gd.Ruby, 40, gd.MaxRuby, SaveKeys::Ruby);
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
