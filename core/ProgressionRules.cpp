#include "core/ProgressionRules.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/LevelBand.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"

namespace {

constexpr int32_t kHeroCount = 10;
constexpr int32_t kRingCount = 10;
constexpr int32_t kTierCount = 10;
constexpr int32_t kTrophyCount = 7;
constexpr int32_t kAchievementGroups = 4;
constexpr int32_t kSteps = 5;
constexpr int32_t kHeroBands = 15;
constexpr int32_t kSkillBands = 10;
constexpr int32_t kCastleHpBands = 20;
constexpr int32_t kCastleBands = 10;

// Entry `index` of a table, or nothing when the index lies outside it.
template <class T>
std::optional<T> entry(std::span<const T> table, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(table.size())) return std::nullopt;
  return table[static_cast<size_t>(index)];
}
template <class T, size_t N>
std::optional<T> entry(const std::array<T, N>& table, int64_t index) {
  return entry(std::span<const T>(table), index);
}
// The same for a derived value: an entry outside the table adds nothing.
template <class T, size_t N>
T entryOr0(const std::array<T, N>& table, int64_t index) {
  return entry(table, index).value_or(T{});
}

// Seconds added to every stim and taken off every stim cool-down by the lab: one growth step
// per level, level 1 included.
void stimLabValues(GameData& gd) {
  gd.StimActTimePlus = gd.TrophyGrowth_StimActTime2 * static_cast<float>(gd.StimActTimeLevel - 1);
  gd.StimActTimePlus += gd.TrophyGrowth_StimActTime2;
  gd.StimCoolTimeMinus =
      gd.TrophyGrowth_StimCoolTime2 * static_cast<float>(gd.StimCoolTimeLevel - 1);
  gd.StimCoolTimeMinus += gd.TrophyGrowth_StimCoolTime2;
}

// trunc(float(trunc(percent) * base) * 0.01): a ring's whole-percent bonus on a value.
int32_t percentBonus(float percent, int32_t base) {
  const int64_t product = int64_t{static_cast<int32_t>(percent)} * int64_t{base};
  return static_cast<int32_t>(static_cast<float>(product) * 0.01f);
}

bool dateBefore(int32_t y, int32_t m, int32_t d, int32_t y2, int32_t m2, int32_t d2) {
  if (y != y2) return y < y2;
  if (m != m2) return m < m2;
  return d < d2;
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

void ProgressionRules::saveInt(std::string_view key, int32_t value) { store_.setInt(key, value); }

// ---- Trophies and achievements ----

void ProgressionRules::tropyhLevelDecide() {
  int32_t cleared = 0;
  for (int32_t r = 0; r < kRingCount; ++r)
    if (gd_.Hero_RingLv[r] > 9) ++cleared;
  for (int32_t h = 0; h < kHeroCount; ++h) {
    const auto& line = gd_.heroWeaponLv(h);
    for (int32_t t = 0; t < kTierCount; ++t)
      if (line[t] > 9) ++cleared;
  }
  gd_.Trophy0_Need_WeaponClear = cleared;

  const std::array<int32_t, kTrophyCount> counters = {
      gd_.Trophy0_Need_WeaponClear, gd_.Trophy1_Need_PerfectClear, gd_.Trophy2_Need_EnemyKill,
      gd_.Trophy3_Need_BossKill,    gd_.Trophy4_Need_SkillUse,     gd_.SurvivalTime,
      gd_.Trophy6_Need_ADWatch};
  for (int32_t j = 0; j < kSteps; ++j) {
    for (int32_t t = 0; t < kTrophyCount; ++t) {
      if (counters[t] >= gd_.trophyNeed(t)[j]) {
        int32_t& level = gd_.trophyLevel(t);
        level = std::max(level, j + 1);
      }
    }
  }

  const std::array<int32_t, kAchievementGroups> groupCounters = {
      gd_.Trophy0_Need_WeaponClear, gd_.Trophy3_Need_BossKill, gd_.SurvivalTime,
      gd_.Trophy2_Need_EnemyKill};
  for (int32_t j = 0; j < kSteps; ++j) {
    for (int32_t g = 0; g < kAchievementGroups; ++g)
      gd_.achievement(g)[j] = store_.getInt(SaveKeys::Achievement(g, j), 0);
    for (int32_t g = 0; g < kAchievementGroups; ++g) {
      int32_t& reported = gd_.achievement(g)[j];
      if (reported != 0 || groupCounters[g] < gd_.achievementNeed(g)[j]) continue;
      calls_.unlockAchievement(g * kSteps + j);
      reported = 1;
      saveInt(SaveKeys::Achievement(g, j), reported);
      store_.flush();
    }
  }
}

// ---- Hero totals and unlocks ----

void ProgressionRules::unitTotalStatDecide(int32_t h) {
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
  const int32_t m = S < 100 ? (S - 1) / 10 : 10;
  const float t1 = gd_.Unit_InitTable_STime[c] - static_cast<float>(m) * gd_.UnitGrowth_STime[c];

  const int32_t a = a1 + a2 + percentBonus(ring[0], a1 + a2);
  const float attackPercent = static_cast<float>(entryOr0(gd_.Trophy5_Effect, gd_.Trophy5_Level));
  gd_.TotalHeroAtk[h] = a + static_cast<int32_t>(static_cast<float>(a) * attackPercent / 100.0f);

  const int32_t intervalSteps = L < 150 ? (L - 1) / 25 : 6;
  const float t2 =
      gd_.Unit_InitTable_WTime[c] - static_cast<float>(intervalSteps) * gd_.UnitGrowth_WTime;
  gd_.TotalHeroAtkTime[h] = std::max(t2, 0.2f) - ring[2];

  const float critical = ring[4] +
                         (static_cast<float>(w) * gd_.WeaponGrowth_Critical +
                          gd_.UnitGrowth_Critical * static_cast<float>(L)) +
                         static_cast<float>(entryOr0(gd_.Trophy2_Effect, gd_.Trophy2_Level)) +
                         (L >= 150 ? 20.0f : 0.0f);
  gd_.TotalHeroAtkCri[h] = std::min(100.0f, critical);

  gd_.TotalHeroAtkPenetrate[h] =
      static_cast<int32_t>(ring[7] + static_cast<float>(w) * gd_.WeaponGrowth_Penetrate +
                           static_cast<float>(entryOr0(gd_.Trophy0_Effect, gd_.Trophy0_Level)));

  stimLabValues(gd_);
  gd_.TotalHeroStimActTime[h] = ring[6] + gd_.StimActTime[h] + gd_.StimActTimePlus;
  gd_.TotalHeroStimCoolTime[h] =
      std::max(gd_.StimCoolTime[h] - ring[5] - gd_.StimCoolTimeMinus, 12.0f);

  gd_.TotalHeroSkillAtk[h] = b1 + percentBonus(ring[1], b1);
  gd_.TotalHeroSkillTime[h] =
      std::max(t1 - ring[3] - entryOr0(gd_.Trophy4_Effect, gd_.Trophy4_Level), 0.2f);
  gd_.TotalHeroSkill_InitTime[h] = static_cast<float>(static_cast<int32_t>(ring[8]));
  gd_.TotalHeroStim_InitTime[h] = static_cast<float>(static_cast<int32_t>(ring[9]));
}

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
    if (gd_.passedLevel <= gd_.UnitOpenStage[h]) continue;
    if (!wasOpen[h]) {
      gd_.UnitOpen[h] = 1;
      saveInt(SaveKeys::UnitOpen(h), 1);
    }
    placeHero(h);
  }
  for (int32_t h = 7; h <= 9; ++h)
    if (gd_.UnitOpen[h] == 1) placeHero(h);
  store_.flush();
}

// ---- Castle values ----

void ProgressionRules::labDataUpdate() {
  const int32_t hp =
      LevelBand::grow(gd_.CastleHP_Init, gd_.CastleHPGrowth, kCastleHpBands, gd_.CastleHPLevel);
  const int64_t bonus = int64_t{hp} * entryOr0(gd_.Trophy1_Effect, gd_.Trophy1_Level) / 100;
  gd_.Castle_Hp = static_cast<float>(int64_t{hp} + bonus);
  gd_.Castle_Defence = static_cast<float>(
      LevelBand::grow(gd_.CastleDef_Init, gd_.CastleDefGrowth, kCastleBands, gd_.CastleDefLevel));
  gd_.Castle_Heal = static_cast<float>(LevelBand::grow(gd_.CastleHeal_Init, gd_.CastleHealGrowth,
                                                       kCastleBands, gd_.CastleHealLevel));
  stimLabValues(gd_);
  gd_.GoldPlus = gd_.TrophyGrowth_GoldPlus2 * (gd_.GoldPlusLevel - 1) + gd_.TrophyGrowth_GoldPlus2 +
                 entryOr0(gd_.Trophy6_Effect, gd_.Trophy6_Level);
  gd_.WeaponPlus = gd_.TrophyGrowth_WeaponInitValue +
                   gd_.TrophyGrowth_WeaponPlus2 * (gd_.WeaponPlusLevel - 1) +
                   gd_.TrophyGrowth_WeaponPlus2;
}

// ---- Confirmed lobby actions ----

std::string_view ProgressionRules::captionKey(int32_t number) {
  static constexpr std::array<std::string_view, 7> lab = {
      "LabLevelUpTxt_0", "LabLevelUpTxt_1", "LabLevelUpTxt_2", "LabLevelUpTxt_3",
      "LabLevelUpTxt_4", "LabLevelUpTxt_5", "LabLevelUpTxt_6"};
  switch (number) {
    case 10:
      return "UnitLevelUpBtn";
    case 11:
      return "SkillLevelUpBtn";
    case 12:
    case 13:
      return "WeaponLevelUpBtn";
    default:
      break;
  }
  if (number >= 100 && number <= 106) return lab[static_cast<size_t>(number - 100)];
  return {};
}

int32_t ProgressionRules::upgradePage(int32_t number) {
  return number >= 10 && number <= 12 ? number - 10 : -1;
}

int32_t ProgressionRules::labCard(int32_t number) {
  return number >= 100 && number <= 106 ? number - 100 : -1;
}

bool ProgressionRules::heroLevelUp(int32_t h) {
  if (h < 0 || h >= kHeroCount) return false;
  const int32_t level = gd_.UnitLv[h];
  const auto price = entry(gd_.Unit_LvUpCost, std::min(level / 5, 29));
  if (!price || level > GameData::MaxUnitLv - 1 || gd_.Coin < *price) return false;
  gd_.Coin -= *price;
  saveInt(SaveKeys::Coin, gd_.Coin);
  gd_.UnitLv[h] = level + 1;
  saveInt(SaveKeys::UnitLv(h), gd_.UnitLv[h]);
  return true;
}

bool ProgressionRules::skillLevelUp(int32_t h) {
  if (h < 0 || h >= kHeroCount) return false;
  const int32_t level = gd_.Skill_Lv[h];
  const auto price = entry(gd_.Skill_LvUpCost, level / 5);
  if (!price || level > GameData::MaxSkill_Lv - 1 || gd_.BlueStone < *price) return false;
  gd_.BlueStone -= *price;
  saveInt(SaveKeys::BlueStone, gd_.BlueStone);
  gd_.Skill_Lv[h] = level + 1;
  saveInt(SaveKeys::Skill_Lv(h), gd_.Skill_Lv[h]);
  return true;
}

bool ProgressionRules::itemLevelUp(int32_t owner, int32_t item) {
  if (owner < 0 || owner >= kHeroCount) return false;
  int32_t* level = nullptr;
  int32_t* copies = nullptr;
  std::optional<int32_t> goldPrice, copiesPrice;
  std::string levelKey, copiesKey;
  if (item >= 0 && item < kTierCount) {
    level = &gd_.heroWeaponLv(owner)[item];
    copies = &gd_.heroWeaponCount(owner)[item];
    goldPrice = entry(gd_.weaponLvUpGoldCost(item + 1), *level);
    copiesPrice = entry(gd_.Weapon_LvUpItemCost, *level);
    levelKey = SaveKeys::HeroWeaponLv(owner, item);
    copiesKey = SaveKeys::HeroWeaponCount(owner, item);
  } else if (item >= kTierCount && item < kTierCount + kRingCount) {
    const int32_t k = item - kTierCount;
    level = &gd_.Hero_RingLv[k];
    copies = &gd_.Hero_RingCount[k];
    goldPrice = entry(gd_.Weapon0_LvUpGoldCost, *level);
    copiesPrice = entry(gd_.Ring_LvUpCost, *level);
    levelKey = SaveKeys::Hero_RingLv(k);
    copiesKey = SaveKeys::Hero_RingCount(k);
  } else {
    return false;
  }
  if (!goldPrice || !copiesPrice || *level > GameData::MaxWeaponLv - 1 || gd_.Coin < *goldPrice ||
      *copies < *copiesPrice)
    return false;
  gd_.Coin -= *goldPrice;
  saveInt(SaveKeys::Coin, gd_.Coin);
  *copies -= *copiesPrice;
  saveInt(copiesKey, *copies);
  *level += 1;
  saveInt(levelKey, *level);
  return true;
}

bool ProgressionRules::equip(int32_t h, int32_t item) {
  if (h < 0 || h >= kHeroCount) return false;
  if (item >= kTierCount && item < kTierCount + kRingCount) {
    const int32_t k = item - kTierCount;
    for (int32_t i = 0; i < kHeroCount; ++i) {
      if (gd_.Ring_Equip[i] == k) {
        gd_.Ring_Equip[i] = -1;
        saveInt(SaveKeys::Ring_Equip(i), -1);
        break;
      }
    }
    gd_.Ring_Equip[h] = k;
    saveInt(SaveKeys::Ring_Equip(h), k);
    return true;
  }
  if (item >= 0 && item < kTierCount) {
    gd_.Weapon_Equip[h] = item;
    saveInt(SaveKeys::Weapon_Equip(h), item);
    return true;
  }
  return false;
}

bool ProgressionRules::labLevelUp(int32_t number) {
  struct Row {
    int32_t* level;
    std::span<const int32_t> prices;
    std::string_view key;
    int32_t max;
  };
  const std::array<Row, 7> rows = {{
      {&gd_.CastleHPLevel, gd_.CastleHP_LvUpGreenCost, SaveKeys::CastleHPLevel,
       GameData::MaxCastleHPLevel},
      {&gd_.CastleDefLevel, gd_.CastleDef_LvUpGreenCost, SaveKeys::CastleDefLevel,
       GameData::MaxLabLevel},
      {&gd_.CastleHealLevel, gd_.CastleHeal_LvUpGreenCost, SaveKeys::CastleHealLevel,
       GameData::MaxLabLevel},
      {&gd_.StimActTimeLevel, gd_.StimActTime_LvUpGreenCost2, SaveKeys::StimActTimeLevel,
       GameData::MaxLabLevel},
      {&gd_.StimCoolTimeLevel, gd_.StimCoolTime_LvUpGreenCost2, SaveKeys::StimCoolTimeLevel,
       GameData::MaxLabLevel},
      {&gd_.GoldPlusLevel, gd_.GoldPlus_LvUpGreenCost2, SaveKeys::GoldPlusLevel,
       GameData::MaxLabLevel},
      {&gd_.WeaponPlusLevel, gd_.WeaponPlus_LvUpGreenCost2, SaveKeys::WeaponPlusLevel,
       GameData::MaxLabLevel},
  }};
  const Row& row = rows[static_cast<size_t>(number - 100)];
  const int32_t level = *row.level;
  const auto price = entry(row.prices, level / 5);
  if (!price || level >= row.max || gd_.GreenStone < *price) return false;
  gd_.GreenStone -= *price;
  saveInt(SaveKeys::GreenStone, gd_.GreenStone);
  *row.level = level + 1;
  saveInt(row.key, *row.level);
  return true;
}

bool ProgressionRules::shopPurchase(int32_t number) {
  calls_.playSfx("purchase5");
  const auto price = entry(gd_.ShopItemCost, number - 300);
  if (!price || gd_.Ruby < *price) return false;
  int32_t* currency = nullptr;
  std::string_view currencyKey;
  if (number >= 312 && number <= 315) {
    currency = &gd_.Coin;
    currencyKey = SaveKeys::Coin;
  } else if (number >= 316 && number <= 319) {
    currency = &gd_.BlueStone;
    currencyKey = SaveKeys::BlueStone;
  } else if (number >= 320 && number <= 323) {
    currency = &gd_.GreenStone;
    currencyKey = SaveKeys::GreenStone;
  }
  const auto amount = entry(gd_.ShopItemGet, number - 300);
  if (currency && !amount) return false;

  gd_.Ruby -= *price;
  saveInt(SaveKeys::Ruby, gd_.Ruby);
  if (currency) {
    GameData::addCurrency(*currency, *amount);  // packs are not capped
    saveInt(currencyKey, *currency);
  } else if (number == 334) {
    gd_.StimPackIn = GameData::addSaturated(gd_.StimPackIn, 3);
    if (gd_.StimPackIn >= 10) gd_.StimPackIn = 10;
    saveInt(SaveKeys::StimPackIn, gd_.StimPackIn);
  } else {
    calls_.weaponGetcha(number - 325);
  }
  store_.flush();
  return true;
}

bool ProgressionRules::confirmFunctionAction(int32_t unitNo, int32_t unitWeaponNo,
                                             int32_t weaponSel, int32_t number, Entry entry) {
  const int32_t h = std::max(unitNo, 0);
  const bool popup = entry == Entry::Popup;
  bool changed = false;
  if (number == 10) {
    changed = heroLevelUp(h);
  } else if (number == 11) {
    changed = skillLevelUp(h);
  } else if (number == 12) {
    changed = itemLevelUp(unitWeaponNo, weaponSel);
  } else if (number == 13 && popup) {
    calls_.playSfx("equipped5");
    changed = equip(h, weaponSel);
  } else if (number == 99 && popup) {
    calls_.quit();
    return false;
  } else if (number >= 100 && number <= 106) {
    changed = labLevelUp(number);
  } else if (popup && ((number >= 312 && number <= 323) || (number >= 325 && number <= 334))) {
    return shopPurchase(number);  // flushes only what it bought
  } else {
    return false;  // notices and numbers without an action
  }
  store_.flush();
  return changed;
}

// ---- Daily login reward ----

std::optional<ProgressionRules::DayReward> ProgressionRules::dayGetItem() {
  const int32_t y = gd_.ServerTime_yyyy, m = gd_.ServerTime_mm, d = gd_.ServerTime_dd;
  const int32_t oy = gd_.Old_ServerTime_yyyy, om = gd_.Old_ServerTime_mm,
                od = gd_.Old_ServerTime_dd;
  const int64_t dy = int64_t{y} - oy, dm = int64_t{m} - om, dd = int64_t{d} - od;
  plat::log::debug("ServerTime_def " + std::to_string(dy) + ":" + std::to_string(dm) + ":" +
                   std::to_string(dd));
  if (dateBefore(y, m, d, gd_.publish_ServerTime_yyyy, gd_.publish_ServerTime_mm,
                 gd_.publish_ServerTime_dd))
    return std::nullopt;

  // A later year, else a later month, else a later day is a new day; each of the three keeps
  // the streak only across its own kind of boundary.
  bool streak = false;
  if (y > oy) {
    streak = dy == 1 && om == 12 && od == 31;
  } else if (m > om) {
    streak = dy == 0 && dm == 1 && (od == 31 || od == 30);
  } else if (d > od) {
    streak = dy == 0 && dm == 0 && dd == 1;
  } else {
    return std::nullopt;
  }
  gd_.Old_ServerTime_yyyy = y;
  gd_.Old_ServerTime_mm = m;
  gd_.Old_ServerTime_dd = d;
  saveInt(SaveKeys::Old_ServerTime_yyyy, y);
  saveInt(SaveKeys::Old_ServerTime_mm, m);
  saveInt(SaveKeys::Old_ServerTime_dd, d);
  gd_.AdDayCount = 0;
  saveInt(SaveKeys::AdDayCount, 0);

  if (!(gd_.GetItemDayCount_Sum <= 10 || gd_.GetItemDayCount_Sum >= gd_.SCount / 5)) {
    store_.flush();
    return std::nullopt;
  }
  gd_.GetItemDayCount = streak ? GameData::addSaturated(gd_.GetItemDayCount, 1) : 1;
  if (gd_.GetItemDayCount >= gd_.GetItemDayMaxCount) gd_.GetItemDayCount = 1;
  saveInt(SaveKeys::GetItemDayCount, gd_.GetItemDayCount);

  const int32_t day = std::max(gd_.GetItemDayCount, 0);
  const int32_t amount = std::max(entryOr0(gd_.DayGetItem, day), 5);
  switch (day % 3) {
    case 0:
      GameData::addCurrency(gd_.BlueStone, amount);
      saveInt(SaveKeys::BlueStone, gd_.BlueStone);
      break;
    case 1:
      GameData::addCurrency(gd_.GreenStone, amount);
      saveInt(SaveKeys::GreenStone, gd_.GreenStone);
      break;
    default:
      GameData::addCurrency(gd_.Ruby, amount);
      saveInt(SaveKeys::Ruby, gd_.Ruby);
      break;
  }
  gd_.GetItemDayCount_Sum = GameData::addSaturated(gd_.GetItemDayCount_Sum, 1);
  saveInt(SaveKeys::GetItemDayCount_Sum, gd_.GetItemDayCount_Sum);
  store_.flush();
  return DayReward{day, amount};
}
