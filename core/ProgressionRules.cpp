// The progression rules: the game's calls, trophies and achievements, hero totals and unlocks,
// and the castle's values. The lobby's confirmed actions are in ProgressionRulesLobbyActions.cpp,
// the daily login reward in ProgressionRulesDailyReward.cpp.
#include "core/ProgressionRules.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/LevelBand.hpp"
#include "core/ProgressionTables.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"

namespace {

using ProgressionTables::entry;
using ProgressionTables::entryOr0;
using ProgressionTables::kHeroCount;
using ProgressionTables::kRingCount;
using ProgressionTables::kTierCount;

constexpr int32_t kTrophyCount = 7;
constexpr int32_t kAchievementGroups = 4;
constexpr int32_t kSteps = 5;
// The band counts also cap growth: since band k ends at level 10k + 10, hero values stop growing
// by level 150, skill attack by 100, castle hit points by 200, and castle defence and healing by
// 100.
constexpr int32_t kHeroBands = 15;
constexpr int32_t kSkillBands = 10;
constexpr int32_t kCastleHpBands = 20;
constexpr int32_t kCastleBands = 10;

// Seconds added to every stim and taken off every stim cool-down by the lab: one growth step
// per level, level 1 included.
void stimLabValues(GameData& gd) {
  // The fields are assigned afresh, not added to, so both callers may run this as often as they
  // like. At level 3 this line gives two growth steps and the next one the third.
  gd.StimActTimePlus = gd.TrophyGrowth_StimActTime2 * static_cast<float>(gd.StimActTimeLevel - 1);
  gd.StimActTimePlus += gd.TrophyGrowth_StimActTime2;
  gd.StimCoolTimeMinus =
      gd.TrophyGrowth_StimCoolTime2 * static_cast<float>(gd.StimCoolTimeLevel - 1);
  gd.StimCoolTimeMinus += gd.TrophyGrowth_StimCoolTime2;
}

// trunc(float(trunc(percent) * base) * 0.01): a ring's whole-percent bonus on a value.
int32_t percentBonus(float percent, int32_t base) {
  // The product is taken in 64 bits so that a large base cannot overflow. The percent loses its
  // fraction first: 12.7 on 255 gives 12 * 255 = 3060, then 30.6, cut to 30.
  const int64_t product = int64_t{static_cast<int32_t>(percent)} * int64_t{base};
  return static_cast<int32_t>(static_cast<float>(product) * 0.01f);
}

}  // namespace


// ---- Calls of the game ----

void ProgressionRules::Calls::unlockAchievement(int32_t index) {
  GameManager::getInstance().UnlockAchievement(index);
}

void ProgressionRules::Calls::playSfx(std::string_view name) {
  GameManager::getInstance().playSfx(name);
}

std::string ProgressionRules::Calls::getString(std::string_view key) {
  return Localization::Get(key);
}

void ProgressionRules::Calls::quit() { plat::device().quit(); }

// Writes without flushing; the calling rule flushes when its changes are complete.
void ProgressionRules::saveInt(std::string_view key, int32_t value) { store_.setInt(key, value); }

// ---- Trophies and achievements ----

void ProgressionRules::tropyhLevelDecide() {
  // Counted from scratch on each call, so repeated calls do not inflate it. A ring or a weapon
  // tier counts from level 10 on.
  int32_t cleared = 0;
  for (int32_t r = 0; r < kRingCount; ++r)
    if (gd_.Hero_RingLv[r] > 9) ++cleared;
  for (int32_t h = 0; h < kHeroCount; ++h) {
    const auto& line = gd_.heroWeaponLv(h);
    for (int32_t t = 0; t < kTierCount; ++t)
      if (line[t] > 9) ++cleared;
  }
  gd_.Trophy0_Need_WeaponClear = cleared;

  // The order is that of the trophy numbers used by trophyNeed and trophyLevel. The values are
  // copied, so the weapon count must be stored before this line.
  const std::array<int32_t, kTrophyCount> counters = {
      gd_.Trophy0_Need_WeaponClear, gd_.Trophy1_Need_PerfectClear, gd_.Trophy2_Need_EnemyKill,
      gd_.Trophy3_Need_BossKill,    gd_.Trophy4_Need_SkillUse,     gd_.SurvivalTime,
      gd_.Trophy6_Need_ADWatch};
  for (int32_t j = 0; j < kSteps; ++j) {
    for (int32_t t = 0; t < kTrophyCount; ++t) {
      if (counters[t] >= gd_.trophyNeed(t)[j]) {
        int32_t& level = gd_.trophyLevel(t);
        // A level can rise here but not fall, even when its counter is now lower. With needs of
        // 10, 20 and 30, a counter of 25 gives level 2. The new level is kept in memory only.
        level = std::max(level, j + 1);
      }
    }
  }

  // Achievement groups have their own order, different from the trophy numbers: group 1 follows
  // the boss kills of trophy 3. Group 2 at step 3 is reported as index 2 * 5 + 3 = 13.
  const std::array<int32_t, kAchievementGroups> groupCounters = {
      gd_.Trophy0_Need_WeaponClear, gd_.Trophy3_Need_BossKill, gd_.SurvivalTime,
      gd_.Trophy2_Need_EnemyKill};
  for (int32_t j = 0; j < kSteps; ++j) {
    // The stored flags replace those in memory, so the store decides what has been reported
    // already.
    for (int32_t g = 0; g < kAchievementGroups; ++g)
      gd_.achievement(g)[j] = store_.getInt(SaveKeys::Achievement(g, j), 0);
    for (int32_t g = 0; g < kAchievementGroups; ++g) {
      int32_t& reported = gd_.achievement(g)[j];
      if (reported != 0 || groupCounters[g] < gd_.achievementNeed(g)[j]) continue;
      calls_.unlockAchievement(g * kSteps + j);
      reported = 1;
      saveInt(SaveKeys::Achievement(g, j), reported);
      // Flushed after each report, so that a step is not reported again if the process ends soon
      // afterwards.
      store_.flush();
    }
  }
}

// ---- Hero totals and unlocks ----

void ProgressionRules::unitTotalStatDecide(int32_t h) {
  // Recomputes every Total value of one hero from levels, equipment and trophies; a bad hero or
  // class number leaves the old totals. The class is checked against the attack table alone, so
  // the other class tables must be at least as long.
  if (h < 0 || h >= kHeroCount) return;
  const int32_t c = gd_.Unit_Class_Growth[h];
  if (c < 0 || c >= static_cast<int32_t>(gd_.Unit_InitTable_ATK.size())) return;
  const int32_t L = gd_.UnitLv[h];
  const int32_t S = gd_.Skill_Lv[h];
  const int32_t t = gd_.Weapon_Equip[h];
  const int32_t w = entryOr0(gd_.heroWeaponLv(h), t);
  const int32_t r = gd_.Ring_Equip[h];

  // The equipped ring's one effect; every other effect is 0.
  std::array<float, kRingCount> ring = {};
  // The ring number is also the effect number: 0 attack, 1 skill attack, 2 attack interval, 3
  // skill time, 4 critical, 5 stim cool-down, 6 stim duration, 7 penetration, 8 and 9 the skill
  // and stim initial times. Initial value 5 and growth 2 at level 4 give 5 + 3 * 2 = 11.
  if (r >= 0 && r < kRingCount) {
    const int32_t q = gd_.Hero_RingLv[r];
    ring[r] = gd_.Ring_InitTable[r] + static_cast<float>(q - 1) * gd_.Ring_Growth[r];
  }

  const int32_t a1 =
      LevelBand::grow(gd_.Unit_InitTable_ATK[c], gd_.unitGrowthATK(c), kHeroBands, L);
  int32_t a2 = 0;
  if (auto init = entry(gd_.weaponInitATK(c), t))
    a2 = *init + entryOr0(gd_.weaponGrowthATK(c), t) * (w - 1);
  const int32_t b1 =
      LevelBand::grow(gd_.Unit_InitTable_SATK[c], gd_.unitGrowthSATK(c), kSkillBands, S);
  // One step for every ten levels: 0 at levels 1 to 10, 9 at 91 to 99. Level 100 gets the tenth at
  // once, where the division would still give 9.
  const int32_t m = S < 100 ? (S - 1) / 10 : 10;
  const float t1 = gd_.Unit_InitTable_STime[c] - static_cast<float>(m) * gd_.UnitGrowth_STime[c];

  // The ring's percent applies to base plus weapon, and the trophy's percent to that result: 1000
  // with 10 and 5 percent becomes 1100, then 1155, not 1150.
  const int32_t a = a1 + a2 + percentBonus(ring[0], a1 + a2);
  const float attackPercent = static_cast<float>(entryOr0(gd_.Trophy5_Effect, gd_.Trophy5_Level));
  gd_.TotalHeroAtk[h] = a + static_cast<int32_t>(static_cast<float>(a) * attackPercent / 100.0f);

  // Levels 1 to 25 give no step and 126 to 149 give five; the sixth and last comes at level 150,
  // one level before the division would reach it.
  const int32_t intervalSteps = L < 150 ? (L - 1) / 25 : 6;
  const float t2 =
      gd_.Unit_InitTable_WTime[c] - static_cast<float>(intervalSteps) * gd_.UnitGrowth_WTime;
  gd_.TotalHeroAtkTime[h] = std::max(t2, 0.2f) - ring[2];

  // Level 150 adds a flat 20 on top of the growth per level, and the sum is capped at 100.
  const float critical = ring[4] +
                         (static_cast<float>(w) * gd_.WeaponGrowth_Critical +
                          gd_.UnitGrowth_Critical * static_cast<float>(L)) +
                         static_cast<float>(entryOr0(gd_.Trophy2_Effect, gd_.Trophy2_Level)) +
                         (L >= 150 ? 20.0f : 0.0f);
  gd_.TotalHeroAtkCri[h] = std::min(100.0f, critical);

  gd_.TotalHeroAtkPenetrate[h] =
      static_cast<int32_t>(ring[7] + static_cast<float>(w) * gd_.WeaponGrowth_Penetrate +
                           static_cast<float>(entryOr0(gd_.Trophy0_Effect, gd_.Trophy0_Level)));

  // Must run before the two stim totals below, which read the values it sets.
  stimLabValues(gd_);
  gd_.TotalHeroStimActTime[h] = ring[6] + gd_.StimActTime[h] + gd_.StimActTimePlus;
  // The floor applies after all the cuts: 30 - 5 - 15 = 10 becomes 12.
  gd_.TotalHeroStimCoolTime[h] =
      std::max(gd_.StimCoolTime[h] - ring[5] - gd_.StimCoolTimeMinus, 12.0f);

  gd_.TotalHeroSkillAtk[h] = b1 + percentBonus(ring[1], b1);
  gd_.TotalHeroSkillTime[h] =
      std::max(t1 - ring[3] - entryOr0(gd_.Trophy4_Effect, gd_.Trophy4_Level), 0.2f);
  gd_.TotalHeroSkill_InitTime[h] = static_cast<float>(static_cast<int32_t>(ring[8]));
  gd_.TotalHeroStim_InitTime[h] = static_cast<float>(static_cast<int32_t>(ring[9]));
}

// Puts a hero into the first empty (negative) slot. One already placed is left where it is, and
// with no slot free nothing changes. The caller has to flush.
void ProgressionRules::placeHero(int32_t hero) {
  auto& slots = gd_.equip_Hero;
  if (std::find(slots.begin(), slots.end(), hero) != slots.end()) return;
  for (int32_t slot = 0; slot < static_cast<int32_t>(slots.size()); ++slot) {
    if (slots[slot] < 0) {
      slots[slot] = hero;
      saveInt(SaveKeys::equip_Hero(slot), hero);
      return;
    }
  }
}

void ProgressionRules::unitOpen() {
  for (int32_t h = 0; h < kHeroCount; ++h) unitTotalStatDecide(h);
  std::array<bool, kHeroCount> wasOpen{};
  for (int32_t h = 0; h < kHeroCount; ++h) wasOpen[h] = gd_.UnitOpen[h] > 0;
  for (int32_t h = 1; h <= 6; ++h) {
    // The stage must be exceeded, not just reached: an opening stage of 10 needs a passedLevel of
    // 11.
    if (gd_.passedLevel <= gd_.UnitOpenStage[h]) continue;
    if (!wasOpen[h]) {
      gd_.UnitOpen[h] = 1;
      saveInt(SaveKeys::UnitOpen(h), 1);
    }
    // Runs for heroes opened earlier as well, so any that are in no slot fill the empty ones on
    // each call.
    placeHero(h);
  }
  // These heroes are not opened by stage progress here; they are only placed once their flag is 1.
  for (int32_t h = 7; h <= 9; ++h)
    if (gd_.UnitOpen[h] == 1) placeHero(h);
  store_.flush();
}

// ---- Castle values ----

void ProgressionRules::labDataUpdate() {
  const int32_t hp =
      LevelBand::grow(gd_.CastleHP_Init, gd_.CastleHPGrowth, kCastleHpBands, gd_.CastleHPLevel);
  // Whole-number division drops the fraction: 5 percent of 1050 is 5250 / 100 = 52, giving 1102
  // hit points.
  const int64_t bonus = int64_t{hp} * entryOr0(gd_.Trophy1_Effect, gd_.Trophy1_Level) / 100;
  gd_.Castle_Hp = static_cast<float>(int64_t{hp} + bonus);
  gd_.Castle_Defence = static_cast<float>(
      LevelBand::grow(gd_.CastleDef_Init, gd_.CastleDefGrowth, kCastleBands, gd_.CastleDefLevel));
  gd_.Castle_Heal = static_cast<float>(LevelBand::grow(gd_.CastleHeal_Init, gd_.CastleHealGrowth,
                                                       kCastleBands, gd_.CastleHealLevel));
  stimLabValues(gd_);
  // Level 1 already counts as one step: growth 5 at level 4 with a trophy effect of 10 gives 15 +
  // 5 + 10 = 30. WeaponPlus below follows the same pattern, with a fixed initial value in place of
  // the trophy.
  gd_.GoldPlus = gd_.TrophyGrowth_GoldPlus2 * (gd_.GoldPlusLevel - 1) + gd_.TrophyGrowth_GoldPlus2 +
                 entryOr0(gd_.Trophy6_Effect, gd_.Trophy6_Level);
  gd_.WeaponPlus = gd_.TrophyGrowth_WeaponInitValue +
                   gd_.TrophyGrowth_WeaponPlus2 * (gd_.WeaponPlusLevel - 1) +
                   gd_.TrophyGrowth_WeaponPlus2;
}
