// The lobby's confirmed actions: hero, skill, item and lab level-ups, equipping, the shop's
// purchases, and the confirm popup's numbers that lead to them.
#include "core/ProgressionRules.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "core/GameData.hpp"
#include "core/ProgressionTables.hpp"
#include "core/SaveKeys.hpp"

namespace {

using ProgressionTables::entry;
using ProgressionTables::kHeroCount;
using ProgressionTables::kRingCount;
using ProgressionTables::kTierCount;

}  // namespace

// ---- Confirmed lobby actions ----

std::string_view ProgressionRules::captionKey(int32_t number) {
  // The order follows the numbers 100 to 106 and has to match the rows in labLevelUp, or a caption
  // would describe another upgrade than the one bought.
  static constexpr std::array<std::string_view, 7> lab = {
      "LabLevelUpTxt_0", "LabLevelUpTxt_1", "LabLevelUpTxt_2", "LabLevelUpTxt_3",
      "LabLevelUpTxt_4", "LabLevelUpTxt_5", "LabLevelUpTxt_6"};
  switch (number) {
    case 10:
      return "UnitLevelUpBtn";
    case 11:
      return "SkillLevelUpBtn";
    // Levelling up an item and equipping it share one caption key.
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

// Buys one level for Coin. Every condition is tested before the first write, so a refusal leaves
// both the money and the level as they were.
bool ProgressionRules::heroLevelUp(int32_t h) {
  if (h < 0 || h >= kHeroCount) return false;
  const int32_t level = gd_.UnitLv[h];
  // Each price covers five levels: level 12 reads entry 2. The clamp makes levels from 150 up keep
  // using entry 29 instead of running past it.
  const auto price = entry(gd_.Unit_LvUpCost, std::min(level / 5, 29));
  // The missing-price test must come first, because the later comparison dereferences the price.
  if (!price || level > GameData::MaxUnitLv - 1 || gd_.Coin < *price) return false;
  gd_.Coin -= *price;
  saveInt(SaveKeys::Coin, gd_.Coin);
  gd_.UnitLv[h] = level + 1;
  saveInt(SaveKeys::UnitLv(h), gd_.UnitLv[h]);
  return true;
}

// Works like heroLevelUp but is paid in BlueStone, and the price index is not clamped: a level
// whose band lies past the table has no price and is refused.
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

// Items 0 to 9 are the owner's weapon tiers, 10 to 19 the rings. Ring levels and copies are not
// kept per hero, yet the owner must be valid for them too.
bool ProgressionRules::itemLevelUp(int32_t owner, int32_t item) {
  if (owner < 0 || owner >= kHeroCount) return false;
  // The pointers, prices and keys are filled in by either branch, so that weapons and rings share
  // a single check and payment below.
  int32_t* level = nullptr;
  int32_t* copies = nullptr;
  std::optional<int32_t> goldPrice, copiesPrice;
  std::string levelKey, copiesKey;
  if (item >= 0 && item < kTierCount) {
    level = &gd_.heroWeaponLv(owner)[item];
    copies = &gd_.heroWeaponCount(owner)[item];
    // Both prices are indexed by the level itself, not by bands of five as for heroes and skills.
    goldPrice = entry(gd_.weaponLvUpGoldCost(item + 1), *level);
    copiesPrice = entry(gd_.Weapon_LvUpItemCost, *level);
    levelKey = SaveKeys::HeroWeaponLv(owner, item);
    copiesKey = SaveKeys::HeroWeaponCount(owner, item);
  } else if (item >= kTierCount && item < kTierCount + kRingCount) {
    // Item 13 becomes ring 3.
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
  // Both prices must exist and both the gold and the copies must suffice before either is taken,
  // so an upgrade is never half paid.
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
    // A ring has one wearer at a time, so the present one is cleared before the new one is set. In
    // the reverse order the loop could find hero h and take the ring off again. Stopping at the
    // first match is enough while that rule holds.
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
  // Weapon tiers belong to each hero separately, so no other hero has to give one up.
  if (item >= 0 && item < kTierCount) {
    gd_.Weapon_Equip[h] = item;
    saveInt(SaveKeys::Weapon_Equip(h), item);
    return true;
  }
  return false;
}

// The number must be 100 to 106, since it indexes the rows unchecked; confirmFunctionAction tests
// the range before calling.
bool ProgressionRules::labLevelUp(int32_t number) {
  struct Row {
    int32_t* level;
    std::span<const int32_t> prices;
    std::string_view key;
    int32_t max;
  };
  // Each row ties a level to its own price table, save key and maximum, and its position is the
  // number minus 100. A new row needs the range tests, captionKey and labCard extended with it.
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
  // Five levels share a price: level 14 reads entry 2, level 15 entry 3.
  const auto price = entry(row.prices, level / 5);
  if (!price || level >= row.max || gd_.GreenStone < *price) return false;
  gd_.GreenStone -= *price;
  saveInt(SaveKeys::GreenStone, gd_.GreenStone);
  *row.level = level + 1;
  saveInt(row.key, *row.level);
  return true;
}

bool ProgressionRules::shopPurchase(int32_t number) {
  // Played before any check, so a refused purchase makes the sound too.
  calls_.playSfx("purchase5");
  // Both shop tables are indexed from 300: number 312 reads entry 12.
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
  // Looked up before Ruby is taken, so a currency pack without an amount is refused unpaid. The
  // other goods don't use the amount and may lack one.
  const auto amount = entry(gd_.ShopItemGet, number - 300);
  if (currency && !amount) return false;

  gd_.Ruby -= *price;
  saveInt(SaveKeys::Ruby, gd_.Ruby);
  if (currency) {
    GameData::addCurrency(*currency, *amount);  // packs are not capped
    saveInt(currencyKey, *currency);
  } else if (number == 334) {
    // The pack adds 3 and the total stops at 10, so 8 becomes 10 at full price.
    gd_.StimPackIn = GameData::addSaturated(gd_.StimPackIn, 3);
    if (gd_.StimPackIn >= 10) gd_.StimPackIn = 10;
    saveInt(SaveKeys::StimPackIn, gd_.StimPackIn);
  } else {
    // Numbers 325 to 333 become tiers 0 to 8; the caller lets neither 324 nor anything above 334
    // through.
    calls_.weaponGetcha(number - 325);
  }
  store_.flush();
  return true;
}

bool ProgressionRules::confirmFunctionAction(int32_t unitNo, int32_t unitWeaponNo,
                                             int32_t weaponSel, int32_t number, Entry entry) {
  // Only the hero number is clamped. The weapon owner goes on unchanged, so a negative owner is
  // refused by itemLevelUp.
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
  // The level-ups and equipping write their keys without flushing and rely on this one call, which
  // also runs after a refusal.
  store_.flush();
  return changed;
}
