#pragma once
// The battle's numbered kinds and the reward and price rules that more than one screen uses,
// each written once. `GameData::BattleMode` and `GameData::BattleFinishFlag` stay plain
// integers (scenes and saved logs carry them); compare them with these names, never with bare
// numbers. A rule a designer might change (how many coins a kill pays, what the ad pays, what
// a continue costs) lives here and nowhere else.
#include <cstdint>
#include <string>
#include <string_view>

class GameData;

// `GameData::BattleMode`: which kind of battle is running.
struct BattleModes {
  enum : int32_t {
    Stage = 0,     // levels shown as chapter-stage, a boss stage every tenth level
    Boss = 1,      // boss mode, with its own level counter
    Survival = 2,  // endless waves, scored by the time survived
  };
};

// `GameData::BattleFinishFlag`: how the battle ended, as the result popup reads it.
struct FinishCodes {
  enum : int32_t {
    AutoRestart = -1,    // set when an automatic battle restarts after a loss
    StageWin = 0,        // a stage won (also a tenth stage already cleared before)
    TenthFirstClear = 1, // the first clear of a tenth (boss) stage
    StageLoss = 2,
    BossWin = 3,
    BossLoss = 4,
    SurvivalEnd = 5,     // survival only ends in a loss
  };
  // The endings after which an automatic battle starts over.
  static constexpr bool isLoss(int32_t code) { return code == StageLoss || code == SurvivalEnd; }
};

namespace BattleRules {

// Level n as chapter "-" stage: chapter (n − 1) / 10 + 1, stage n mod 10 with 0 shown as 10
// (1 "1-1", 10 "1-10", 11 "2-1").
[[nodiscard]] std::string levelText(int32_t level);

// Coins per ordinary kill in a stage or boss battle, taken for the level being played:
// boss mode pays Boss_currentLevel × 10; a stage pays (currentLevel − 1) / 50 + 1, at most 8
// (from level 351 on). The result popup's coin factor is the same number.
[[nodiscard]] int32_t coinFactor(const GameData& gd);

// Coins one ordinary enemy pays when it dies: in survival SurvivalTime_Try / 30 + 1 (the
// longer the run, the more), otherwise coinFactor().
[[nodiscard]] int32_t killCoins(const GameData& gd);

// Coins a dying boss pays: coinFactor() in boss mode, otherwise 100 per started chapter
// ((currentLevel − 1) / 10 × 100 + 100).
[[nodiscard]] int32_t bossKillCoins(const GameData& gd);

// Rubies a rewarded video pays before a battle: 5, one more for every 20 levels, at most 30.
[[nodiscard]] constexpr int32_t adRubyReward(int32_t currentLevel) {
  const int32_t r = (currentLevel - 1) / 20 + 5;
  return r < 30 ? r : 30;
}

// Rubies a continue costs after a loss. `lostLevel` is the stage level that was lost (a loss
// has already moved currentLevel back): 500 for a tenth stage from 651 on, 100 for one from
// 481 on, otherwise 10 plus 5 per hundred levels. Boss mode: the boss level rounded up to a
// multiple of ten. Survival: 10 plus 5 per 200 passed levels.
[[nodiscard]] int32_t continuePrice(const GameData& gd, int32_t lostLevel);

// Adds `gain` to a currency total without overflow, keeps the total at or under `cap` (the
// surplus is lost) and writes the total under `key` in the store. The caller flushes at the end
// of its action.
void payUpToCap(int32_t& total, int32_t gain, int32_t cap, std::string_view key);

}  // namespace BattleRules
