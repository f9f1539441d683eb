// The result popup's fills, one per way a battle ends, and the pause popup: each writes the
// popup's texts and settles the battle (rewards, the mode's level, counters, saves).
#include "battle/BattleFinishPopScript.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/BattleLobbyView.hpp"
#include "battle/BattleUi.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/ui/Text.hpp"

namespace {

using BattleUi::setActive;
using BattleUi::setText;
using B = BattleFinishPopScript;

// Turns the end of a battle into popup texts and saved progress. The six end-of-battle fills first
// pass the beginSettlement gate and then work on the shared GameData. Win rewards are worked out
// from the level just played, before that level moves on, and changed fields are handed to prefs
// as they change. A win or a long enough survival run also draws weapons, flushes, and shows the
// item slots, which need the finished draw; the call to ending comes last. The pause fill skips
// the gate and pays nothing.
GameData& data() { return GameData::getInstance(); }
std::string tr(std::string_view key) { return Localization::Get(key); }
void saveInt(std::string_view key, int32_t v) { plat::prefs().setInt(key, v); }
// The next battle's name: "Stage" and its level, a space between them.
std::string stageText(const std::string& level) { return tr("BattleConfirmStage") + " " + level; }
// Minutes do not roll over into hours: 125 seconds gives 02:05, and 3725 seconds is 62 minutes and
// 5 seconds.
std::string clock(int32_t seconds) {
  return plat::fmt::twoDigits(seconds / 60) + ":" + plat::fmt::twoDigits(seconds % 60);
}

}  // namespace

// The label count must stay within 0 to 3, the size of the pointer array. With 2, the third label
// is left as it was, so the boss wins, which may pay Ruby, pass 3.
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

// Blanks the third item text, so a fill that also pays Ruby must write that text after this call.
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
  // A speed-mode win on the first level of a block of ten (1, 11, 21) counts as several battles:
  // the level moves by 8 and the rewards and counters grow to match.
  const bool speedJump = gd.test_SpeedMode && L % 10 == 1;

  headTexts("BattleFinishTitle", "BattleFinishStart", 2);
  std::string tip = tipOf(L);
  if (gd.AutoBattleflag == 1) tip += "  " + tr("StageTip_AutoStart");
  // On the top level this replaces the whole tip, the auto-start note included.
  if (L + 1 > gd.MaxLevel) tip = tr("StageTip_MAX");
  setText(BattleFinishTipTxt, tip);
  setText(BattleFinishStageTxt,
          stageText(BattleRules::levelText(std::min(L + 1, gd.MaxLevel))));
  battleTexts(k);
  gd.OldcurrentLevel = L;
  setActive(RubyGetObject, false);

  // One stone of each colour per started hundred levels, at most five: levels 1 to 100 give 1,
  // level 101 gives 2, level 401 and up give 5.
  int32_t s = std::min((L - 1) / 100 + 1, 5);
  // The product is divided by 100 last, so the whole-number division loses less than one coin.
  // With 20 kills, k = 3 and GoldPlus 150 it is 9000 / 100 = 90 coins before the bonus.
  int32_t c = gd.EnemyStageKilled * k * gd.GoldPlus / 100 + perfectBonus(k);
  if (speedJump) {
    s += 8 * s;
    // The right side still reads the old c, so the result is nine times c plus eight plain kill
    // rewards. With 20 kills, k = 3 and c = 60 it is 60 + 480 + 480 = 1020.
    c += 8 * k * gd.EnemyStageKilled + 8 * c;
  }
  payWin(s, c);

  gd.SCount += 1;
  saveInt(SaveKeys::SCount, gd.SCount);
  // A jump from level 11 lands on 19, still inside the same block of ten.
  gd.currentLevel = std::min(L + (speedJump ? 8 : 1), gd.MaxLevel);
  saveInt(SaveKeys::currentLevel, gd.currentLevel);
  // Replaying levels below the best one changes no record, so units and leaderboard are left
  // alone. UnitOpen is called before the weapon draw, which reads the open heroes from GameData.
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
  // The draw must come before showSlots, which reads its item count and records, and before the
  // flush, so that the drop is stored with the rewards.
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
  setText(BattleFinishStageTxt, stageText(std::to_string(L / 10 + 1) + "-1"));
  battleTexts(k);
  gd.OldcurrentLevel = L;
  setActive(RubyGetObject, true);
  setActive(btnAdRubyObject, true);

  // Ten stones of each colour plus one per full hundred levels: level 50 gives 10, level 150 gives
  // 11, and speed mode doubles that.
  int32_t s = (L - 1) / 100 + 10;
  if (gd.test_SpeedMode) s *= 2;
  // Kills do not count here. With k = 3 and GoldPlus 150 the sum is 600 + 450 / 100 = 604 before
  // the bonus, the division dropping the remainder.
  const int32_t c = 200 * k + k * gd.GoldPlus / 100 + perfectBonus(k);
  payWin(s, c);
  gd.SCount += 1;
  saveInt(SaveKeys::SCount, gd.SCount);

  gd.currentLevel = L + 1;
  // clearFlag is set before the level is clamped, because after the clamp a win on the top level
  // can no longer be told from one just below it.
  if (gd.currentLevel > gd.MaxLevel) {
    gd.clearFlag = 1;
    saveInt(SaveKeys::clearFlag, gd.clearFlag);
    gd.currentLevel = gd.MaxLevel;
  }
  saveInt(SaveKeys::currentLevel, gd.currentLevel);
  // Below the top, Ruby is paid just for a new best level. Once passedLevel has reached MaxLevel
  // the first test holds, so a further boss win there pays again.
  if (gd.passedLevel >= gd.MaxLevel || gd.passedLevel < gd.currentLevel) {
    gd.passedLevel = gd.currentLevel;
    saveInt(SaveKeys::passedLevel, gd.passedLevel);
    // Level 100 gives 99 / 20 + 10 = 14 Ruby.
    const int32_t r = (L - 1) / 20 + 10;
    BattleRules::payUpToCap(gd.Ruby, r, gd.MaxRuby, SaveKeys::Ruby);
    setText(BattleFinishItemTxt3, std::to_string(r));
    if (BattleLobbyView* c = lobbyController()) c->UnitOpen();
    LeaderBoardSave();
    // After the clear, play goes back to the start of the last ten levels: a MaxLevel of 500 gives
    // 491. The stage text written earlier named another level, so it is written again.
    if (gd.clearFlag == 1) {
      gd.currentLevel = gd.MaxLevel - 9;
      saveInt(SaveKeys::currentLevel, gd.currentLevel);
      setText(BattleFinishStageTxt, stageText(BattleRules::levelText(gd.currentLevel)));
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
  // A loss drops nothing. The count is zeroed because the previous battle's draw would otherwise
  // still stand in it.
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
  // Keeps the lost level for a paid continue. This and the price are taken before currentLevel
  // falls back below.
  old_currentLevel = L;
  setText(BattleFinishItemTxt3, std::to_string(NeedRuby()));

  // Back to the first level of the block of ten: 37 and 40 both give 31, while 41 stays 41.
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
  // Must be set before Boss_currentLevel moves: the weapon draw picks the ring, and its number of
  // copies, from this old level.
  gd.OldBoss_currentLevel = Bl;
  headTexts("BattleFinishBossTitle", "BattleFinishStart", 3);
  setText(BattleFinishTipTxt,
          Bl + 1 > gd.Boss_MaxLevel ? tr("StageTip_MAX") : tr("BossStageTip_1"));
  setText(BattleFinishStageTxt, stageText(std::to_string(std::min(Bl + 1, gd.Boss_MaxLevel))));
  battleTexts(k);
  if (Bl + 1 > gd.Boss_MaxLevel) {
    gd.bossclearFlag = 1;
    saveInt(SaveKeys::bossclearFlag, gd.bossclearFlag);
  }
  setActive(RubyGetObject, true);
  setActive(btnAdRubyObject, true);

  // Boss level 25 gives 24 / 10 + 10 = 12 stones of each colour.
  const int32_t s = (Bl - 1) / 10 + 10;
  const int32_t c = k * gd.GoldPlus / 100;
  payWin(s, c);

  gd.Boss_currentLevel = std::min(Bl + 1, gd.Boss_MaxLevel);
  saveInt(SaveKeys::Boss_currentLevel, gd.Boss_currentLevel);
  // Ruby is paid just when the new level beats the record. With the record already at
  // Boss_MaxLevel a repeated win pays none.
  if (gd.Boss_passedLevel < gd.Boss_currentLevel) {
    gd.Boss_passedLevel = gd.Boss_currentLevel;
    saveInt(SaveKeys::Boss_passedLevel, gd.Boss_passedLevel);
    // Boss level 25 gives 24 / 2 + 10 = 22 Ruby.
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
  // Boss_currentLevel itself stays where it is after a loss, so a retry meets the same level; here
  // the record merely catches up with it.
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
  // Runs under three minutes earn no items, so the item label just written is blanked again.
  if (T < 180) {
    GetWeaponCount = 0;
    setText(BattleFinishTitleItemTxt2, "");
    WinItemImageInit();
  } else {
    // One copy per 20 seconds survived, at most 20: 180 seconds gives 9 and 400 seconds or more
    // gives 20.
    WeaponRandomGetFunction(std::min(T / 20, 20));
    plat::prefs().flush();
    showSlots();
  }
  // The new best goes into GameData first, since the best-time text below reads it from there. An
  // equal time is no new record.
  if (T > gd.SurvivalTime) {
    gd.SurvivalTime = T;
    saveInt(SaveKeys::SurvivalTime, gd.SurvivalTime);
    LeaderBoardSave();
  }
  setText(BattleFinishSurvivedTxt, clock(T));
  setText(BattleFinishBestTxt, clock(gd.SurvivalTime));
  plat::prefs().flush();
  ending(false, true);
}

// Has no settlement gate, so it can run many times in one battle without using up that battle's
// single settlement.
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

