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
#include "core/SaveKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

using BattleUi::setActive;
using BattleUi::setText;
using B = BattleFinishPopScript;

GameData& data() { return GameData::getInstance(); }
std::string tr(std::string_view key) { return Localization::Get(key); }
void saveInt(std::string_view key, int32_t v) { plat::prefs().setInt(key, v); }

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

bool B::plausibleScore() {
  const GameData& gd = data();
  return gd.passedLevel <= 660 && gd.Boss_passedLevel <= 60 &&
         int64_t(gd.SurvivalTime) <= int64_t(gd.PlayTime) * 60;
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

plat::GameObject* B::slot(int i) const {
  const plat::Ref<plat::GameObject>* s[] = {&WeaponItem0, &WeaponItem1, &WeaponItem2,
                                            &WeaponItem3, &WeaponItem4};
  return s[i]->get();
}

plat::Text* B::copyText(int i) const {
  const plat::Ref<plat::Text>* t[] = {&WeaponGetTxt0, &WeaponGetTxt1, &WeaponGetTxt2,
                                      &WeaponGetTxt3, &WeaponGetTxt4};
  return t[i]->get();
}

void B::showSlots() {
  WinItemImageInit();
  const int32_t n = std::clamp(GetWeaponCount, 1, 5);
  centreSlots(n);
  for (int i = 0; i < n; ++i) BattleUi::showPanel(slot(i));
  WinWeaponImage();
}

void B::centreSlots(int n) {
  if (slotX_.empty())
    for (int i = 0; i < 5; ++i) {
      plat::GameObject* o = slot(i);
      auto* rt = o ? o->getComponent<plat::RectTransform>() : nullptr;
      if (!rt) return slotX_.clear();
      slotX_.push_back(rt->anchoredPosition.x);
    }
  // The row keeps the laid-out spacing; its middle is the five's middle, under the caption.
  const float step = slotX_[1] - slotX_[0];
  const float middle = (slotX_.front() + slotX_.back()) / 2;
  for (int i = 0; i < 5; ++i) {
    plat::GameObject* o = slot(i);
    auto* rt = o ? o->getComponent<plat::RectTransform>() : nullptr;
    if (!rt) continue;
    rt->anchoredPosition.x =
        i < n ? middle + (float(i) - float(n - 1) / 2) * step : slotX_[size_t(i)];
  }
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

void B::headTexts(const char* title, const char* start, int labels) {
  setText(BattleFinishTitleTxt, tr(title));
  setText(BattleFinishStartTxt, tr(start));
  const plat::Ref<plat::Text>* l[] = {&BattleFinishTitleItemTxt1, &BattleFinishTitleItemTxt2,
                                      &BattleFinishTitleItemTxt3};
  for (int i = 0; i < labels; ++i)
    setText(*l[i], tr("BattleFinishTitleItemTxt" + std::to_string(i + 1)));
}

void B::battleTexts(int32_t k) {
  setText(BattleFinishHomeInfoTxt, tr("BattleFinishHomeInfo"));
  setText(BattleFinishKilledTxt, std::to_string(data().EnemyStageKilled));
  setText(BattleFinishCoinTxt, "x" + std::to_string(k));
}

void B::payWin(int32_t s, int32_t c) {
  GameData& gd = data();
  BattleRules::payUpToCap(gd.BlueStone, s, gd.MaxBlueStone, SaveKeys::BlueStone);
  BattleRules::payUpToCap(gd.GreenStone, s, gd.MaxGreenStone, SaveKeys::GreenStone);
  BattleRules::payUpToCap(gd.Coin, c, gd.MaxCoin, SaveKeys::Coin);
  setText(BattleFinishBonusCoinTxt, "+" + std::to_string(c));
  setText(BattleFinishItemTxt1, std::to_string(s));
  setText(BattleFinishItemTxt2, std::to_string(s));
  setText(BattleFinishItemTxt3, "");
}

// ---- fills ---------------------------------------------------------------------------------

void B::WinTxtUpdate() {
  if (!beginSettlement()) return;
  GameData& gd = data();
  const int32_t L = gd.currentLevel;
  const int32_t k = GetCoinFuction();
  const bool speedJump = gd.test_SpeedMode && L % 10 == 1;

  headTexts("BattleFinishTitle", "BattleFinishStart", 2);
  std::string tip = tipOf(L);
  if (gd.AutoBattleflag == 1) tip += "  " + tr("StageTip_AutoStart");
  if (L + 1 > gd.MaxLevel) tip = tr("StageTip_MAX");
  setText(BattleFinishTipTxt, tip);
  setText(BattleFinishStageTxt,
          tr("BattleConfirmStage") + BattleRules::levelText(std::min(L + 1, gd.MaxLevel)));
  battleTexts(k);
  gd.OldcurrentLevel = L;
  setActive(RubyGetObject, false);

  int32_t s = std::min((L - 1) / 100 + 1, 5);
  int32_t c = gd.EnemyStageKilled * k * gd.GoldPlus / 100 + perfectBonus(k);
  if (speedJump) {
    s += 8 * s;
    c += 8 * k * gd.EnemyStageKilled + 8 * c;
  }
  payWin(s, c);

  gd.SCount += 1;
  saveInt(SaveKeys::SCount, gd.SCount);
  gd.currentLevel = std::min(L + (speedJump ? 8 : 1), gd.MaxLevel);
  saveInt(SaveKeys::currentLevel, gd.currentLevel);
  if (gd.passedLevel < gd.currentLevel) {
    gd.passedLevel = gd.currentLevel;
    saveInt(SaveKeys::passedLevel, gd.passedLevel);
    if (BattleLobbyView* c = lobbyController()) c->UnitOpen();
    LeaderBoardSave();
  }
  if (speedJump) {
    gd.Trophy2_Need_EnemyKill += 8 * gd.EnemyStageKilled;
    gd.Trophy4_Need_SkillUse += 8 * gd.SkillUseCount;
    gd.Trophy1_Need_PerfectClear += 40;
    saveInt(SaveKeys::Trophy1_Need_PerfectClear, gd.Trophy1_Need_PerfectClear);
  }
  saveInt(SaveKeys::Trophy2_Need_EnemyKill, gd.Trophy2_Need_EnemyKill);
  saveInt(SaveKeys::Trophy4_Need_SkillUse, gd.Trophy4_Need_SkillUse);
  WeaponRandomGetFunction(speedJump ? 24 : SameWeaponRandomGetFunction());
  plat::prefs().flush();
  showSlots();
  ending(gd.AutoBattleflag == 1, false);
}

void B::BossWinTxtUpdate() {
  if (!beginSettlement()) return;
  GameData& gd = data();
  const int32_t L = gd.currentLevel;
  const int32_t k = GetCoinFuction();

  headTexts("BattleFinishBossTitle", "BattleFinishStart", 3);
  setText(BattleFinishTipTxt, L + 1 > gd.MaxLevel ? tr("StageTip_MAX") : tipOf(L));
  setText(BattleFinishStageTxt,
          tr("BattleConfirmStage") + std::to_string(L / 10 + 1) + "-1");
  battleTexts(k);
  gd.OldcurrentLevel = L;
  setActive(RubyGetObject, true);
  setActive(btnAdRubyObject, true);

  int32_t s = (L - 1) / 100 + 10;
  if (gd.test_SpeedMode) s *= 2;
  const int32_t c = 200 * k + k * gd.GoldPlus / 100 + perfectBonus(k);
  payWin(s, c);
  gd.SCount += 1;
  saveInt(SaveKeys::SCount, gd.SCount);

  gd.currentLevel = L + 1;
  if (gd.currentLevel > gd.MaxLevel) {
    gd.clearFlag = 1;
    saveInt(SaveKeys::clearFlag, gd.clearFlag);
    gd.currentLevel = gd.MaxLevel;
  }
  saveInt(SaveKeys::currentLevel, gd.currentLevel);
  if (gd.passedLevel >= gd.MaxLevel || gd.passedLevel < gd.currentLevel) {
    gd.passedLevel = gd.currentLevel;
    saveInt(SaveKeys::passedLevel, gd.passedLevel);
    const int32_t r = (L - 1) / 20 + 10;
    BattleRules::payUpToCap(gd.Ruby, r, gd.MaxRuby, SaveKeys::Ruby);
    setText(BattleFinishItemTxt3, std::to_string(r));
    if (BattleLobbyView* c = lobbyController()) c->UnitOpen();
    LeaderBoardSave();
    if (gd.clearFlag == 1) {
      gd.currentLevel = gd.MaxLevel - 9;
      saveInt(SaveKeys::currentLevel, gd.currentLevel);
      setText(BattleFinishStageTxt, tr("BattleConfirmStage") + BattleRules::levelText(gd.currentLevel));
    }
  }
  saveInt(SaveKeys::Trophy2_Need_EnemyKill, gd.Trophy2_Need_EnemyKill);
  saveInt(SaveKeys::Trophy4_Need_SkillUse, gd.Trophy4_Need_SkillUse);
  saveInt(SaveKeys::Trophy3_Need_BossKill, gd.Trophy3_Need_BossKill);
  WeaponRandomGetFunction(SameWeaponRandomGetFunction());
  plat::prefs().flush();
  showSlots();
  ending(false, false);
}

void B::FailTxtUpdate() {
  if (!beginSettlement()) return;
  GameData& gd = data();
  const int32_t L = gd.currentLevel;
  const int32_t k = GetCoinFuction();
  GetWeaponCount = 0;
  WinItemImageInit();
  headTexts("BattleFinishFail", "BattleFinishRetry_2", 2);
  setText(BattleFinishTipTxt, tipOf(L));
  setText(BattleFinishStageTxt, "");
  battleTexts(k);
  setText(BattleFinishBonusCoinTxt, "+0");
  setText(BattleFinishItemTxt1, "-");
  setText(BattleFinishItemTxt2, "-");
  setActive(RubyGetObject, true);
  old_currentLevel = L;
  setText(BattleFinishItemTxt3, std::to_string(NeedRuby()));

  gd.currentLevel = std::max((L - 1) / 10 * 10 + 1, 1);
  saveInt(SaveKeys::currentLevel, gd.currentLevel);
  if (gd.passedLevel < gd.currentLevel) {
    gd.passedLevel = gd.currentLevel;
    saveInt(SaveKeys::passedLevel, gd.passedLevel);
  }
  saveInt(SaveKeys::Trophy2_Need_EnemyKill, gd.Trophy2_Need_EnemyKill);
  saveInt(SaveKeys::Trophy4_Need_SkillUse, gd.Trophy4_Need_SkillUse);
  gd.FCount += 1;
  saveInt(SaveKeys::FCount, gd.FCount);
  plat::prefs().flush();
  ending(false, true);
}

void B::BossModeWinTxtUpdate() {
  if (!beginSettlement()) return;
  GameData& gd = data();
  const int32_t Bl = gd.Boss_currentLevel;
  const int32_t k = GetCoinFuction();
  gd.OldBoss_currentLevel = Bl;
  headTexts("BattleFinishBossTitle", "BattleFinishStart", 3);
  setText(BattleFinishTipTxt,
          Bl + 1 > gd.Boss_MaxLevel ? tr("StageTip_MAX") : tr("BossStageTip_1"));
  setText(BattleFinishStageTxt,
          tr("BattleConfirmStage") + std::to_string(std::min(Bl + 1, gd.Boss_MaxLevel)));
  battleTexts(k);
  if (Bl + 1 > gd.Boss_MaxLevel) {
    gd.bossclearFlag = 1;
    saveInt(SaveKeys::bossclearFlag, gd.bossclearFlag);
  }
  setActive(RubyGetObject, true);
  setActive(btnAdRubyObject, true);

  const int32_t s = (Bl - 1) / 10 + 10;
  const int32_t c = k * gd.GoldPlus / 100;
  payWin(s, c);

  gd.Boss_currentLevel = std::min(Bl + 1, gd.Boss_MaxLevel);
  saveInt(SaveKeys::Boss_currentLevel, gd.Boss_currentLevel);
  if (gd.Boss_passedLevel < gd.Boss_currentLevel) {
    gd.Boss_passedLevel = gd.Boss_currentLevel;
    saveInt(SaveKeys::Boss_passedLevel, gd.Boss_passedLevel);
    const int32_t r = (Bl - 1) / 2 + 10;
    BattleRules::payUpToCap(gd.Ruby, r, gd.MaxRuby, SaveKeys::Ruby);
    setText(BattleFinishItemTxt3, std::to_string(r));
  }
  saveInt(SaveKeys::Trophy2_Need_EnemyKill, gd.Trophy2_Need_EnemyKill);
  saveInt(SaveKeys::Trophy4_Need_SkillUse, gd.Trophy4_Need_SkillUse);
  saveInt(SaveKeys::Trophy3_Need_BossKill, gd.Trophy3_Need_BossKill);
  WeaponRandomGetFunction(SameWeaponRandomGetFunction());  // OldBoss_currentLevel is B
  plat::prefs().flush();
  showSlots();
  ending(false, false);
}

void B::BossModeFailTxtUpdate() {
  if (!beginSettlement()) return;
  GameData& gd = data();
  const int32_t k = GetCoinFuction();
  GetWeaponCount = 0;
  WinItemImageInit();
  headTexts("BattleFinishFail", "BattleFinishRetry_2", 2);
  setText(BattleFinishTipTxt, tr("BossStageTip_1"));
  battleTexts(k);
  setText(BattleFinishBonusCoinTxt, "+0");
  setText(BattleFinishItemTxt1, "-");
  setText(BattleFinishItemTxt2, "-");
  setText(BattleFinishItemTxt3, std::to_string(NeedRuby()));
  if (gd.Boss_passedLevel < gd.Boss_currentLevel) {
    gd.Boss_passedLevel = gd.Boss_currentLevel;
    saveInt(SaveKeys::Boss_passedLevel, gd.Boss_passedLevel);
  }
  setActive(RubyGetObject, true);
  saveInt(SaveKeys::Trophy2_Need_EnemyKill, gd.Trophy2_Need_EnemyKill);
  saveInt(SaveKeys::Trophy4_Need_SkillUse, gd.Trophy4_Need_SkillUse);
  plat::prefs().flush();
  ending(false, true);
}

void B::SurvivalModeFailTxtUpdate() {
  if (!beginSettlement()) return;
  GameData& gd = data();
  const int32_t T = gd.SurvivalTime_Try;
  setText(BattleFinishTitleTxt, tr("BattleFinishFail"));
  setText(BattleFinishTitleItemTxt2, tr("BattleFinishTitleItemTxt2"));
  setText(BattleFinishTipTxt, tr("SurvivalStageTip_1"));
  setText(BattleFinishHomeInfoTxt, tr("BattleFinishHomeInfo"));
  if (T < 180) {
    GetWeaponCount = 0;
    setText(BattleFinishTitleItemTxt2, "");
    WinItemImageInit();
  } else {
    WeaponRandomGetFunction(std::min(T / 20, 20));
    plat::prefs().flush();
    showSlots();
  }
  if (T > gd.SurvivalTime) {
    gd.SurvivalTime = T;
    saveInt(SaveKeys::SurvivalTime, gd.SurvivalTime);
    LeaderBoardSave();
  }
  plat::prefs().flush();
  ending(false, true);
}

void B::PauseTxtUpdate() {
  GameData& gd = data();
  gd.isPause = true;
  setText(BattleFinishTitleTxt, tr("BattleFinishPauseTitle"));
  setText(BattleFinishHomeInfoTxt, tr("BattleFinishHomeInfo"));
  setText(BattleFinishStartTxt, tr("BattleFinishResume"));
  setText(BattleFinishStageTxt, "");
  setText(BattleFinishTipTxt, tipOf(gd.currentLevel));
  setActive(UpgradeEffectObject, false);
  plat::prefs().flush();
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

// ---- buttons -------------------------------------------------------------------------------

void B::GotoHome() {
  GameData& gd = data();
  gd.TimeStopflag = false;
  stopTimeRoutines();
  if (gd.AutoBattleflag == 1) return;
  gd.isPause = false;
  gameObject().setActive(false);
  if (::CanvasManager* cm = screens()) cm->Screen2_GameOut();
}

void B::OnClick(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  GameData& gd = data();
  const bool known = name == "btnADRuby" || name == "btnHome" || name == "btnResume" ||
                     name == "btnNext" || name == "btnTry";
  if (!known) return;
  if (name == "btnResume") playBattleMusic();
  gd.TimeStopflag = false;
  stopTimeRoutines();

  if (name == "btnHome") {
    if (gd.Auto_NextFlag) return;
    gd.isPause = false;
    gameObject().setActive(false);
    if (::CanvasManager* cm = screens()) cm->Screen2_GameOut();
  } else if (name == "btnNext") {
    if (gd.Auto_NextFlag) return;
    gd.isPause = false;
    nextBattleAfter(0.6f);
  } else if (name == "btnResume") {
    gd.isPause = false;
    gameObject().setActive(false);
    float& speed = gd.test_SpeedMode
                       ? gd.test_SpeedX
                       : gd.BattelSpeed[size_t(std::clamp(gd.BattelSpeedNo, 0, 3))];
    speed = std::clamp(speed, 1.0f, 3.0f);
    plat::time().timeScale = speed;
  } else if (name == "btnTry") {
    gd.isPause = false;
    const int32_t price = NeedRuby();
    if (gd.Ruby < price) return;
    gd.Ruby -= price;
    saveInt(SaveKeys::Ruby, gd.Ruby);
    if (gd.BattleMode == BattleModes::Stage) {
      // The paid-for level is kept on disk too, so quitting now does not lose it.
      gd.currentLevel = old_currentLevel;
      saveInt(SaveKeys::currentLevel, gd.currentLevel);
    }
    plat::prefs().flush();
    if (::CanvasManager* cm = screens()) cm->Screen2_FailRetryActive();
    gameObject().setActive(false);
    playBattleMusic();
  } else {  // btnADRuby
    int32_t s = 0, c = 0, r = 0;
    const int32_t G = gd.GoldPlus;
    const int32_t k = GetCoinFuction();
    if (gd.BattleMode == BattleModes::Stage) {
      const int32_t L = gd.OldcurrentLevel;
      const bool tenth = L % 10 == 0;
      s = tenth ? (L - 1) / 100 + 10 : std::min((L - 1) / 100 + 1, 5);
      c = (tenth ? 200 * k + k * G / 100 : gd.EnemyStageKilled * k * G / 100) + perfectBonus(k);
      r = (L - 1) / 20 + 10;
    } else if (gd.BattleMode == BattleModes::Boss) {
      const int32_t Bl = gd.OldBoss_currentLevel;
      s = (Bl - 1) / 10 + 10;
      c = gd.EnemyStageKilled * k * G / 100 + perfectBonus(k);
      r = (Bl - 1) / 2 + 10;
    }
    if (gd.BattleMode == BattleModes::Stage || gd.BattleMode == BattleModes::Boss) {
      BattleRules::payUpToCap(gd.BlueStone, s, gd.MaxBlueStone, SaveKeys::BlueStone);
      BattleRules::payUpToCap(gd.GreenStone, s, gd.MaxGreenStone, SaveKeys::GreenStone);
      BattleRules::payUpToCap(gd.Coin, c, gd.MaxCoin, SaveKeys::Coin);
      BattleRules::payUpToCap(gd.Ruby, r, gd.MaxRuby, SaveKeys::Ruby);
    }
    plat::prefs().flush();
    refreshLobbyTexts();
    setActive(btnAdRubyObject, false);
  }
}

// ---- weapon drops --------------------------------------------------------------------------

void B::WeaponRandomGetFunction(int32_t p) {
  GameData& gd = data();
  plat::Random& rnd = plat::random();
  int32_t n = gd.WeaponPlus / 100;
  if (gd.WeaponPlus % 100 >= 1 && rnd.rangeExclusive(0, 100) < gd.WeaponPlus % 100) n += 1;
  plat::log::debug("GameData.getInstance().WeaponPlus " + std::to_string(gd.WeaponPlus));
  if (gd.BattleMode == BattleModes::Survival) n = rnd.rangeInclusive(4, 5);
  n = std::clamp(n, 1, 5);

  const auto saveAll = [&gd] {
    for (int j = 0; j < 20; ++j) {
      saveInt(SaveKeys::Hero_RingCount(j), gd.Hero_RingCount[size_t(j)]);
      saveInt(SaveKeys::Hero_RingLv(j), gd.Hero_RingLv[size_t(j)]);
      for (int h = 0; h < 10; ++h) {
        saveInt(SaveKeys::HeroWeaponCount(h, j), gd.heroWeaponCount(h)[size_t(j)]);
        saveInt(SaveKeys::HeroWeaponLv(h, j), gd.heroWeaponLv(h)[size_t(j)]);
      }
    }
  };
  const auto copyTexts = [this](int32_t copies) {
    for (int i = 0; i < 5; ++i)
      if (plat::Text* t = copyText(i)) t->text = "x" + std::to_string(copies);
  };

  // A boss-kill milestone in a stage battle gives a tier-9 weapon instead of the drop.
  if (gd.BattleMode == BattleModes::Stage) {
    for (int k = 0; k < 5; ++k) {
      if (gd.Trophy3_Need_BossKill < gd.Trophy3_Need[size_t(k)]) continue;
      for (int h : {2 * k, 2 * k + 1}) {
        if (gd.heroWeaponLv(h)[9] >= 1) continue;
        gd.heroWeaponLv(h)[9] = 1;
        saveInt(SaveKeys::HeroWeaponLv(h, 9), 1);
        Random_GetWeaponNo[0] = h;
        Random_GetWeaponClass[0] = 9;
        GetWeaponCount = temp_GetWeaponCount = 1;
        copyTexts(1);
        return;
      }
    }
  }

  std::array<int32_t, 10> order{};
  order.fill(-1);
  for (int i = 0; i < 10; ++i) {
    int32_t v;
    do v = rnd.rangeInclusive(0, 9);
    while (std::find(order.begin(), order.begin() + i, v) != order.begin() + i);
    order[size_t(i)] = v;
  }
  if (gd.BattleMode == BattleModes::Boss) {
    order[0] = 10;
    n = 1;
  }
  const int32_t open = int32_t(std::count_if(gd.UnitOpen.begin(), gd.UnitOpen.end(),
                                             [](int32_t o) { return o > 0; }));
  n = std::min(n, open);
  temp_GetWeaponCount = GetWeaponCount = n;

  const auto record = [this](int32_t w, int32_t c) {
    temp_GetWeaponCount -= 1;
    Random_GetWeaponNo[size_t(temp_GetWeaponCount)] = w;
    Random_GetWeaponClass[size_t(temp_GetWeaponCount)] = c;
  };
  for (int pass = 0; pass < 5 && temp_GetWeaponCount > 0; ++pass) {
    for (int32_t e : order) {
      if (temp_GetWeaponCount <= 0) break;
      if (e == 10) {
        const size_t r = size_t(((gd.OldBoss_currentLevel - 1) % 10 + 10) % 10);
        if (gd.Hero_RingLv[r] < 1)
          gd.Hero_RingLv[r] = 1;
        else
          gd.Hero_RingCount[r] += p;
        record(10, int32_t(r));
        continue;
      }
      if (gd.UnitOpen[size_t(e)] != 1) continue;
      auto& lv = gd.heroWeaponLv(e);
      auto& count = gd.heroWeaponCount(e);
      int t = 9;
      while (t >= 0 && lv[size_t(t)] < 1) --t;
      if (t < 0) continue;
      const int32_t v = lv[size_t(t)];
      if (v <= 9) {
        count[size_t(t)] += p;
        record(e, t);
      } else if (t <= 7) {
        lv[size_t(t + 1)] = 1;
        record(e, t + 1);
      } else if (t == 8) {
        count[8] += 1;
        record(e, 8);
      } else {
        count[9] += p;
        record(e, 9);
      }
    }
  }
  saveAll();
  copyTexts(p);
}

int32_t B::SameWeaponRandomGetFunction() const {
  const GameData& gd = data();
  if (gd.BattleMode != BattleModes::Boss) return 5;
  const int32_t band = std::clamp((gd.OldBoss_currentLevel - 1) / 10, 0,
                                  int32_t(gd.RingGet.size()) - 1);
  return gd.RingGet[size_t(band)];
}

void B::WinItemImageInit() {
  for (int i = 0; i < 5; ++i)
    if (plat::GameObject* s = slot(i)) {
      s->setActive(false);
      s->sendMessage("reset", {}, plat::Send::DontRequire);
    }
}

void B::WinWeaponImage() {
  const BattleLobbyView* lobbyC = lobbyController();
  if (!lobbyC) return;
  for (int i = 0; i < GetWeaponCount && i < 5; ++i) {
    const int32_t w = Random_GetWeaponNo[size_t(i)], c = Random_GetWeaponClass[size_t(i)];
    if (w < 0 || w > 10) continue;  // not a drop record: the slot keeps its picture
    // Rings are table 0, hero w's weapons table w + 1.
    const std::vector<std::string>* table = lobbyC->weaponSprites(w == 10 ? 0 : w + 1);
    plat::Image* img = ItemImage[size_t(i)].get();
    if (img && table && c >= 0 && size_t(c) < table->size()) img->sprite = (*table)[size_t(c)];
  }
}
