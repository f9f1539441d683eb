/*
 * Fills the texts of the pre-battle, ad-reward and daily-reward popups and carries out what their
 * buttons ask. The text update comes first: `BattleTxtUpdate` stores the mode that `startBattle`
 * later reads. `OnClick` then goes by the name of the pressed object to the battle, the ad or a
 * close. The ad path is split in time: `watchAdForReward` asks for the video, and `payAdReward`
 * runs from its answer. `GameData` holds the state shared with the lobby, and what an ad reward
 * changes there is saved before the screens are redrawn.
 */
#include "lobby/BattleConfrimPopScript.hpp"

#include <algorithm>

#include "battle/CanvasManager.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/LobbyControllerView.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

// An empty reference is passed over, so a popup need not carry labels that only another one uses.
void setText(const plat::Ref<plat::Text>& t, std::string value) {
  if (plat::Text* text = t.get()) text->text = std::move(value);
}

// Notices of the confirm popups: no video ready, a video that failed.
constexpr int32_t kNoVideoNotice = 900;
constexpr int32_t kVideoFailedNotice = 901;

}  // namespace

void BattleConfrimPopScript::describe(plat::Describe<BattleConfrimPopScript>& d) {
  d.field("BattleConfirmTipTxt", &BattleConfrimPopScript::BattleConfirmTipTxt)
      .field("BattleConfirmBattleTxt", &BattleConfrimPopScript::BattleConfirmBattleTxt)
      .field("BattleConfirmStageTxt", &BattleConfrimPopScript::BattleConfirmStageTxt)
      .field("BattleConfirmStageTxt2", &BattleConfrimPopScript::BattleConfirmStageTxt2)
      .field("BattleConfirmStartTxt", &BattleConfrimPopScript::BattleConfirmStartTxt)
      .field("ADItem3", &BattleConfrimPopScript::ADItem3)
      .field("Title_2XTxt", &BattleConfrimPopScript::Title_2XTxt)
      .field("ItemIcon", &BattleConfrimPopScript::ItemIcon)
      .field("Itemspr", &BattleConfrimPopScript::Itemspr)
      .field("BattleIcon", &BattleConfrimPopScript::BattleIcon)
      .field("CanvasManager", &BattleConfrimPopScript::CanvasManager)
      .field("BattleMode", &BattleConfrimPopScript::BattleMode)
      .method("BattleTxtUpdate", &BattleConfrimPopScript::BattleTxtUpdate)
      .method("ADTxtUpdate", &BattleConfrimPopScript::ADTxtUpdate)
      .method("OnClick", &BattleConfrimPopScript::OnClick);
}

std::string BattleConfrimPopScript::clockText(int32_t seconds) {
  return plat::fmt::twoDigits(seconds / 60) + ":" + plat::fmt::twoDigits(seconds % 60);
}

// A mode outside the three hides all icons and leaves the stage, tip and button texts as they
// were, but it is still stored; `startBattle` then refuses it.
void BattleConfrimPopScript::BattleTxtUpdate(int32_t tmode) {
  const GameData& gd = GameData::getInstance();
  BattleMode = tmode;
  for (const auto& icon : BattleIcon)
    if (plat::Image* i = icon.get()) i->setEnabled(false);
  auto icon = [&](int32_t n) {
    if (size_t(n) < BattleIcon.size())
      if (plat::Image* i = BattleIcon[size_t(n)].get()) i->setEnabled(true);
  };
  if (tmode == BattleModes::Stage) {
    const int32_t l = gd.currentLevel;
    icon(0);
    setText(BattleConfirmStageTxt, Localization::Get("BattleConfirmStage"));
    setText(BattleConfirmStageTxt2, BattleRules::levelText(l));
    // Five levels share a tip: levels 1 to 5 give block 0, level 6 gives (6 − 1) / 5 = 1, and a
    // block beyond the table takes its last entry.
    const int32_t block = (l - 1) / 5;
    const int32_t tip = block >= 0 && size_t(block) < gd.StageTipNo.size()
                            ? gd.StageTipNo[size_t(block)]
                            : gd.StageTipNo.back();
    setText(BattleConfirmTipTxt, gd.clearFlag == 1
                                     ? Localization::Get("StageTip_MAX")
                                     : Localization::Get("StageTip_" + std::to_string(tip)));
    setText(BattleConfirmStartTxt, Localization::Get("BattleConfirmStart"));
  } else if (tmode == BattleModes::Boss) {
    icon(1);
    setText(BattleConfirmStageTxt, Localization::Get("BattleConfirmBossStage"));
    setText(BattleConfirmStageTxt2, std::to_string(gd.Boss_currentLevel));
    setText(BattleConfirmTipTxt, Localization::Get(gd.bossclearFlag == 1 ? "StageTip_MAX"
                                                                         : "BossStageTip_1"));
    setText(BattleConfirmStartTxt, Localization::Get("BattleConfirmStart"));
  } else if (tmode == BattleModes::Survival) {
    icon(2);
    setText(BattleConfirmStageTxt, Localization::Get("BattleConfirmSurvivalStage"));
    setText(BattleConfirmStageTxt2, clockText(gd.SurvivalTime));
    setText(BattleConfirmTipTxt, Localization::Get("SurvivalStageTip_1"));
    setText(BattleConfirmStartTxt, Localization::Get("BattleConfirmSurvivalStart"));
  }
  setText(Title_2XTxt, Localization::Get("Title2XTxt"));
}

void BattleConfrimPopScript::ADTxtUpdate() {
  GameData& gd = GameData::getInstance();
  if (gd.passedLevel <= 0) gd.passedLevel = 1;
  setText(BattleConfirmTipTxt, Localization::Get("ADConfirmTitleTxt"));
  setText(BattleConfirmBattleTxt, Localization::Get("ADConfirmADTxt"));
  setText(BattleConfirmStartTxt, Localization::Get("ADConfirmADStartTxt"));
  // The same rule and level as in `payAdReward`, so the amount shown is the amount paid as long as
  // `currentLevel` does not change in between.
  setText(ADItem3, "x" + std::to_string(BattleRules::adRubyReward(gd.currentLevel)));
}

void BattleConfrimPopScript::DayItemTxtUpdate(int32_t temp_index, int32_t temp_GetItem) {
  const GameData& gd = GameData::getInstance();
  // C++ keeps the sign of a remainder, so the second step lifts it into 0 to 2: 7 gives 1, and −1
  // gives −1 + 3 = 2.
  const int32_t kind = ((temp_index % 3) + 3) % 3;
  if (plat::Image* icon = ItemIcon.get())
    if (size_t(kind) < Itemspr.size()) icon->sprite = Itemspr[size_t(kind)];
  setText(BattleConfirmTipTxt, plat::fmt::format(Localization::Get("attendance_Check"),
                                                 {std::to_string(gd.GetItemDayCount)}));
  setText(BattleConfirmBattleTxt, "x" + std::to_string(temp_GetItem));
  setText(BattleConfirmStartTxt, Localization::Get("DayConfirmADStartTxt"));
}

// The object names are the contract with the scene: a button under another name does nothing here.
void BattleConfrimPopScript::OnClick(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  if (name == "btnBattle") {
    startBattle();
  } else if (name == "btnAD") {
    watchAdForReward();
  } else if (name == "btnDayItem") {
    // This button grants nothing itself; it redraws the lobby and closes the popup.
    refreshLobby();
    gameObject().setActive(false);
  } else if (name == "btnClose") {
    gameObject().setActive(false);
  }
}

// The scene is searched on each call while the field is unset, as the found object is not stored;
// null means that neither way gave one.
plat::GameObject* BattleConfrimPopScript::canvasManagerObject() {
  if (plat::GameObject* set = CanvasManager.get()) return set;
  auto* manager = plat::world().findObjectOfType<::CanvasManager>();
  return manager ? &manager->gameObject() : nullptr;
}

void BattleConfrimPopScript::startBattle() {
  static constexpr const char* kStartNames[] = {"Screen2_Active", "BossScreen2_Active",
                                                "SurvivalScreen2_Active"};
  // Checked before the popup closes; it also keeps the index into `kStartNames` at the end within
  // its three names.
  if (BattleMode < BattleModes::Stage || BattleMode > BattleModes::Survival) return;
  gameObject().setActive(false);
  // Reset before the battle screen opens, so that whatever runs on opening already sees 0.
  GameData::getInstance().BattleCount = 0;
  plat::GameObject* manager = canvasManagerObject();
  if (!manager) {
    plat::log::error("no battle screens in this scene: the battle cannot start");
    return;
  }
  if (auto* screens = manager->getComponent<::CanvasManager>()) {
    // A switch, not an index into the table of member pointers: the sanitizer build misreads
    // such an index as out of bounds and stops the game.
    switch (BattleMode) {
      case BattleModes::Stage:
        screens->Screen2_Active();
        break;
      case BattleModes::Boss:
        screens->BossScreen2_Active();
        break;
      default:
        screens->SurvivalScreen2_Active();
        break;
    }
    return;
  }
  // Another screen manager (a stand-in) answers by name.
  manager->sendMessage(kStartNames[BattleMode]);
}

// Redraws by the first way that answers: the manager's component, then a message by name, then the
// lobby view itself.
void BattleConfrimPopScript::refreshLobby() {
  plat::GameObject* manager = canvasManagerObject();
  if (auto* screens = manager ? manager->getComponent<::CanvasManager>() : nullptr) {
    screens->Data_Update();
    return;
  }
  // `DontRequire` allows the message to go unanswered; a false result leads on to the lobby below.
  if (manager && manager->sendMessage("Data_Update", {}, plat::Send::DontRequire)) return;
  // Without the battle screens the lobby refreshes itself the same way.
  if (LobbyControllerView* lobby = LobbyControllerView::find()) {
    lobby->DataUpdate();
    lobby->TrophypanelItemUpdateFunction();
  }
}

// The early exits leave the saved data alone: a used-up day closes the popup, while a video that
// is not ready only raises a notice and leaves the popup open for another try.
void BattleConfrimPopScript::watchAdForReward() {
  const GameData& gd = GameData::getInstance();
  LobbyControllerView* lobby = LobbyControllerView::find();
  if (gd.AdDayCount >= gd.AdDayMaxCount) {
    gameObject().setActive(false);
    if (lobby) lobby->DisplayDataUpdate();
    return;
  }
  plat::Ads& ads = plat::ctx().ads();
  const std::string& placement = GameSettings::get().rewardedPlacement;
  if (!ads.isReady(placement)) {
    if (lobby) lobby->NetWorkError_ConfirmPop(kNoVideoNotice);
    return;
  }
  // The answer comes frames later, perhaps after this popup's scene is gone.
  plat::Ref<BattleConfrimPopScript> self(this);
  ads.show(placement, [self](plat::AdResult result) {
    BattleConfrimPopScript* popup = self.get();
    if (!popup) return;
    // Any result besides these two pays nothing and leaves the popup as it is.
    // `ConfrimPopScript::messageFor` holds the texts for the notice codes.
    if (result == plat::AdResult::Finished) {
      popup->payAdReward();
    } else if (result == plat::AdResult::Failed) {
      if (LobbyControllerView* lobby = LobbyControllerView::find())
        lobby->NetWorkError_ConfirmPop2(kVideoFailedNotice);
    }
  });
}

void BattleConfrimPopScript::payAdReward() {
  GameData& gd = GameData::getInstance();
  LobbyControllerView* lobby = LobbyControllerView::find();
  // The day's limit is checked again: another reward may have been taken while this one played.
  if (gd.AdDayCount < gd.AdDayMaxCount) {
    plat::Prefs& store = plat::prefs();
    // The ad grants its whole amount: no currency cap applies here.
    GameData::addCurrency(gd.Ruby, BattleRules::adRubyReward(gd.currentLevel));
    // Rubies and the day's count are both set before the one flush, so the reward and the ad it
    // used up are written out together.
    store.setInt(SaveKeys::Ruby, gd.Ruby);
    gd.AdDayCount += 1;
    store.setInt(SaveKeys::AdDayCount, gd.AdDayCount);
    store.flush();
    refreshLobby();
  }
  // This runs even when the limit left nothing to pay. Closing is left to the lobby; the popup
  // hides itself only where there is none.
  if (lobby) {
    lobby->DisplayDataUpdate();
    lobby->ADConfirmPopClose();
  } else {
    gameObject().setActive(false);
  }
}
