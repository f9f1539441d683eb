// The result popup: its table, the battle rules it reads, the shared steps of a fill's ending,
// and the timed routines. The fills are in BattleFinishPopSettlement.cpp, the buttons in
// BattleFinishPopButtons.cpp, the weapon drops in BattleFinishPopWeaponDrops.cpp.
#include "battle/BattleFinishPopScript.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "battle/BattleLobbyView.hpp"
#include "battle/BattleUi.hpp"
#include "battle/CanvasManager.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "platform/core/Log.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

using BattleUi::setActive;
using BattleUi::setText;
using B = BattleFinishPopScript;

GameData& data() { return GameData::getInstance(); }
std::string tr(std::string_view key) { return Localization::Get(key); }

// Seconds since 1970 of a local date and time (days by the civil calendar).
int64_t secondsOf(const plat::LocalDateTime& t) {
  int64_t y = t.year - (t.month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t m = t.month;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t.day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t days = era * 146097 + doe - 719468;
  return days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
}

}  // namespace

void B::describe(plat::Describe<B>& d) {
  d.field("BattleFinishTitleTxt", &B::BattleFinishTitleTxt)
      .field("BattleFinishTitleItemTxt1", &B::BattleFinishTitleItemTxt1)
      .field("BattleFinishTitleItemTxt2", &B::BattleFinishTitleItemTxt2)
      .field("BattleFinishTitleItemTxt3", &B::BattleFinishTitleItemTxt3)
      .field("BattleFinishKilledTxt", &B::BattleFinishKilledTxt)
      .field("BattleFinishCoinTxt", &B::BattleFinishCoinTxt)
      .field("BattleFinishBonusCoinTxt", &B::BattleFinishBonusCoinTxt)
      .field("BattleFinishItemTxt1", &B::BattleFinishItemTxt1)
      .field("BattleFinishItemTxt2", &B::BattleFinishItemTxt2)
      .field("BattleFinishItemTxt3", &B::BattleFinishItemTxt3)
      .field("BattleFinishHomeInfoTxt", &B::BattleFinishHomeInfoTxt)
      .field("BattleFinishStageTxt", &B::BattleFinishStageTxt)
      .field("BattleFinishStartTxt", &B::BattleFinishStartTxt)
      .field("BattleFinishTipTxt", &B::BattleFinishTipTxt)
      .field("WeaponGetTxt0", &B::WeaponGetTxt0)
      .field("WeaponGetTxt1", &B::WeaponGetTxt1)
      .field("WeaponGetTxt2", &B::WeaponGetTxt2)
      .field("WeaponGetTxt3", &B::WeaponGetTxt3)
      .field("WeaponGetTxt4", &B::WeaponGetTxt4)
      .field("WeaponItem0", &B::WeaponItem0)
      .field("WeaponItem1", &B::WeaponItem1)
      .field("WeaponItem2", &B::WeaponItem2)
      .field("WeaponItem3", &B::WeaponItem3)
      .field("WeaponItem4", &B::WeaponItem4)
      .field("BattleFinishItemsCaption", &B::BattleFinishItemsCaption)
      .field("BattleFinishSurvivedTxt", &B::BattleFinishSurvivedTxt)
      .field("BattleFinishBestTxt", &B::BattleFinishBestTxt)
      .field("UpgradeEffectObject", &B::UpgradeEffectObject)
      .field("CanvasManager", &B::CanvasManager)
      .field("RubyGetObject", &B::RubyGetObject)
      .field("btnAdRubyObject", &B::btnAdRubyObject)
      .field("ItemImage", &B::ItemImage)
      .field("SceneController", &B::SceneController)
      .method("WinTxtUpdate", &B::WinTxtUpdate)
      .method("BossWinTxtUpdate", &B::BossWinTxtUpdate)
      .method("FailTxtUpdate", &B::FailTxtUpdate)
      .method("BossModeWinTxtUpdate", &B::BossModeWinTxtUpdate)
      .method("BossModeFailTxtUpdate", &B::BossModeFailTxtUpdate)
      .method("SurvivalModeFailTxtUpdate", &B::SurvivalModeFailTxtUpdate)
      .method("PauseTxtUpdate", &B::PauseTxtUpdate)
      .method("OnClick", &B::OnClick)
      .method("GotoHome", &B::GotoHome)
      .method("AllCoroutineStop", &B::AllCoroutineStop)
      .routine("WinstopAll", &B::WinstopAll)
      .routine("FailstopAll", &B::FailstopAll)
      .routine("AutoExit", &B::AutoExit);
}

// ---- rules ---------------------------------------------------------------------------------

std::string B::tipOf(int32_t level) {
  const GameData& gd = data();
  const int32_t i = std::clamp((level - 1) / 5, 0, int32_t(gd.StageTipNo.size()) - 1);
  return tr("StageTip_" + std::to_string(gd.StageTipNo[size_t(i)]));
}

int32_t B::GetCoinFuction() const { return BattleRules::coinFactor(data()); }

// The price of the lost level: the loss has already moved currentLevel back.
int32_t B::NeedRuby() const { return BattleRules::continuePrice(data(), old_currentLevel); }

// A score is sent only when the saved progress could have been played: no stage or boss level
// past the last one, and a best survival time no longer than the battle time played (every
// battle adds its whole minutes, at least one, to PlayTime), the survival just ended counted
// in full (its minutes may not be added yet).
bool B::plausibleScore() {
  const GameData& gd = data();
  const int64_t justSurvived = gd.BattleMode == BattleModes::Survival ? gd.SurvivalTime_Try : 0;
  return gd.passedLevel <= gd.MaxLevel && gd.Boss_passedLevel <= gd.Boss_MaxLevel &&
         int64_t(gd.SurvivalTime) <= int64_t(gd.PlayTime) * 60 + justSurvived;
}

void B::LeaderBoardSave() {
  const GameData& gd = data();
  if (gd.passedLevel < gd.RankPossibleStage) return;
  if (!plausibleScore()) {
    plat::log::warn("Leaderboard score not sent: implausible progress (passed " +
                    std::to_string(gd.passedLevel) + ", boss " +
                    std::to_string(gd.Boss_passedLevel) + ", survival " +
                    std::to_string(gd.SurvivalTime) + " s)");
    return;
  }
  GameManager::getInstance().ReportScore((gd.passedLevel + gd.Boss_passedLevel) * 1000 +
                                         gd.SurvivalTime);
}

// ---- helpers -------------------------------------------------------------------------------

void B::onEnable() { settled_ = false; }

bool B::beginSettlement() {
  if (settled_) return false;
  settled_ = true;
  return true;
}

int32_t B::perfectBonus(int32_t k) const {
  const GameData& gd = data();
  if (!(gd.Castle_Hp >= 0.8f * gd.Castle_MaxHp)) return 0;
  return int32_t(0.3f * float(gd.EnemyStageKilled * k));
}

void B::stopTimeRoutines() {
  stopRoutine("WinstopAll");
  stopRoutine("AutoExit");
}

BattleLobbyView* B::lobbyController() const {
  if (plat::GameObject* o = SceneController.get())
    if (auto* c = o->getComponent<BattleLobbyView>()) return c;
  plat::GameObject* o = plat::find(BattleLobbyView::kObjectName);
  return o ? o->getComponent<BattleLobbyView>() : nullptr;
}

::CanvasManager* B::screens() const {
  plat::GameObject* o = CanvasManager.get();
  if (!o) o = plat::find("CanvasManager");
  return o ? o->getComponent<::CanvasManager>() : nullptr;
}

void B::refreshLobbyTexts() {
  if (BattleLobbyView* c = lobbyController()) c->DisplayDataUpdate();
}

void B::nextBattleAfter(float seconds) {
  if (::CanvasManager* cm = screens()) cm->Screen2_GameOut_NextActive(seconds);
}

void B::ending(bool autoMove, bool lost) {
  GameData& gd = data();
  endRealTime_ = plat::time().realtimeSinceStartup;
  setActive(UpgradeEffectObject, false);
  refreshLobbyTexts();
  gd.TimeStopflag = true;
  stopRoutine("WinstopAll");
  stopRoutine("FailstopAll");
  stopRoutine("AutoExit");
  if (autoMove) {
    NextWaitCount = 4;
    startRoutine("AutoExit");
  } else {
    startRoutine(lost ? "FailstopAll" : "WinstopAll");
  }
}

void B::playBattleMusic() {
  const GameData& gd = data();
  const bool boss = gd.BattleMode == BattleModes::Boss || (gd.BattleMode == BattleModes::Stage && gd.currentLevel % 10 == 0);
  GameManager::getInstance().playMusic(boss ? 3 : 2);
}

// ---- timed routines ------------------------------------------------------------------------

void B::AllCoroutineStop() {
  stopRoutine("WinstopAll");
  stopRoutine("FailstopAll");
  stopRoutine("AutoExit");
}

plat::Routine B::WinstopAll() {
  co_await plat::waitSeconds(2);
  if (data().TimeStopflag) plat::time().timeScale = 0;
}

plat::Routine B::FailstopAll() {
  co_await plat::waitSeconds(0.5f);
  if (data().TimeStopflag) plat::time().timeScale = 0;
}

plat::Routine B::AutoExit() {
  GameData& gd = data();
  co_await plat::waitSeconds(1);
  for (;;) {
    NextWaitCount -= 1;
    setText(BattleFinishTipTxt, tipOf(gd.currentLevel) + "  " + tr("StageTip_AutoStart") + "  " +
                                    std::to_string(NextWaitCount));
    if (NextWaitCount <= 0) {
      gd.Auto_NextFlag = true;
      // The move is asked before the popup goes: hiding it ends this routine.
      nextBattleAfter(0.6f);
      gameObject().setActive(false);
      co_return;
    }
    co_await plat::waitSeconds(1);
  }
}

double B::secondsSinceEnd() const {
  // The device clock counts whole seconds; within a second of what it says, the real-time
  // clock gives the fraction, so the countdown reads 5, 4, 3, 2, 1 on the second. A clock set
  // backwards or forwards wins: it delays the move or starts it at once.
  const double clock = double(secondsOf(plat::device().now()) - secondsOf(data().lastDateTime));
  const double real = plat::time().realtimeSinceStartup - endRealTime_;
  return std::abs(clock - real) <= 1.5 ? real : clock;
}

void B::update() {
  GameData& gd = data();
  if (gd.AutoBattleflag != 1 || !gd.TimeStopflag) return;
  if (!FinishCodes::isLoss(gd.BattleFinishFlag)) return;
  const double t = secondsSinceEnd();
  setText(BattleFinishTipTxt,
          tr("StageTip_AutoStart2") + "  " + std::to_string(int32_t(6 - t)));
  if (t > 5) {
    gd.BattleFinishFlag = FinishCodes::AutoRestart;
    gd.Auto_NextFlag = true;
    nextBattleAfter(2);
    gameObject().setActive(false);
  }
}

