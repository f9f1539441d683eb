/*
 * Works out battle rewards and prices with truncating integer division, which turns levels into
 * bands. The functions only read GameData, except payUpToCap, which changes the caller's total and
 * stores it.
 */
#include "core/BattleRules.hpp"

#include "core/GameData.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"

namespace BattleRules {

std::string levelText(int32_t level) {
  // Level 20 becomes "2-10": subtracting 1 before dividing keeps a tenth stage in its own chapter.
  const int32_t stage = level % 10 == 0 ? 10 : level % 10;
  return std::to_string((level - 1) / 10 + 1) + "-" + std::to_string(stage);
}

int32_t coinFactor(const GameData& gd) {
  if (gd.BattleMode == BattleModes::Boss) return gd.Boss_currentLevel * 10;
  // The formula reaches 8 at level 351 by itself; this line stops it growing to 9 at 401.
  if (gd.currentLevel - 1 >= 350) return 8;
  return (gd.currentLevel - 1) / 50 + 1;
}

int32_t killCoins(const GameData& gd) {
  if (gd.BattleMode == BattleModes::Survival) return gd.SurvivalTime_Try / 30 + 1;
  return coinFactor(gd);
}

int32_t bossKillCoins(const GameData& gd) {
  if (gd.BattleMode == BattleModes::Boss) return coinFactor(gd);
  return (gd.currentLevel - 1) / 10 * 100 + 100;
}

int32_t continuePrice(const GameData& gd, int32_t lostLevel) {
  switch (gd.BattleMode) {
    case BattleModes::Stage:
      // The higher threshold must be tested first, or level 660 would cost 100. Level 655 is no
      // tenth stage and costs 654 / 100 * 5 + 10 = 40.
      if (lostLevel % 10 == 0 && lostLevel >= 651) return 500;
      if (lostLevel % 10 == 0 && lostLevel >= 481) return 100;
      return (lostLevel - 1) / 100 * 5 + 10;
    case BattleModes::Boss:
      // Level 10 stays 10 and level 11 gives 20.
      return (gd.Boss_currentLevel + 9) / 10 * 10;
    default:
      return (gd.passedLevel - 1) / 200 * 5 + 10;
  }
}

void payUpToCap(int32_t& total, int32_t gain, int32_t cap, std::string_view key) {
  GameData::addCurrency(total, gain, cap);
  plat::prefs().setInt(key, total);
}

}  // namespace BattleRules
