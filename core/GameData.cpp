/*
 * Builds the shared player data, does its currency arithmetic and maps numbers to the separately
 * named fields. Construction fills the tuning tables before anyone can read them. The lookup
 * methods all go through pick, which checks the family number and returns a reference to the real
 * member, so writes through the non-const ones change the player's data directly. Nothing here
 * writes to the store; that is left to the caller.
 */
#include "core/GameData.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/context/Context.hpp"

namespace {

// One member of a numbered family; a number outside the family is a programming error and
// throws std::out_of_range.
template <class T, size_t N>
T& pick(const std::array<T*, N>& family, int number) {
  // A negative number turns into a huge size_t, so at() rejects it as well. Only the family number
  // is checked, not the index later used inside the returned array.
  return *family.at(static_cast<size_t>(number));
}

}  // namespace

// Most tables have no initialiser in the class, so every one must be filled here; an entry left
// out would hold an indeterminate value.
GameData::GameData() {
  fillHeroTables();
  fillCastleTables();
  fillEnemyTables();
}

// The object belongs to the current context, so a context must exist before the first call.
GameData& GameData::getInstance() { return plat::Context::current().single<GameData>(); }

int32_t GameData::addSaturated(int32_t total, int32_t gain) {
  // Added in 64 bits because signed 32-bit overflow is undefined: 2147483600 + 100 is seen as too
  // large and returns 2147483647.
  const int64_t sum = int64_t{total} + int64_t{gain};
  if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(sum);
}

// The result must stay below LanguageCount, so a new language needs a case here and a higher count
// there.
int32_t GameData::GetSystemLaguage(plat::SystemLanguage systemLanguage) {
  switch (systemLanguage) {
    case plat::SystemLanguage::Korean:
      return 1;
    case plat::SystemLanguage::Japanese:
      return 2;
    case plat::SystemLanguage::ChineseSimplified:
      return 3;
    case plat::SystemLanguage::Spanish:
      return 4;
    default:
      return 0;
  }
}

void GameData::addCurrency(int32_t& total, int32_t gain) { total = addSaturated(total, gain); }

void GameData::addCurrency(int32_t& total, int32_t gain, int32_t cap) {
  // A capped gain fills up to the cap and never lowers a total that uncapped gains (the daily
  // reward, the Ruby packs) have already taken past it. A payment is not a gain: it subtracts.
  if (gain <= 0) {
    // The cap plays no part: paying 50 from 12000 under a cap of 9999 leaves 11950. There is no
    // floor at zero either, so callers check that the player can afford a price.
    total = addSaturated(total, gain);
    return;
  }
  // Without this return, the min below would cut a total of 12000 down to 9999.
  if (total >= cap) return;
  // With a cap of 9999, 9990 + 20 ends at 9999. Saturating first keeps a huge gain from wrapping
  // to a negative number that would pass under the cap.
  total = std::min(addSaturated(total, gain), cap);
}

// The array of pointers is temporary, but the reference returned is to the member itself and stays
// valid as long as the GameData object. Entries must stay in hero order, since position is the
// only link between number and field.
std::array<int32_t, 20>& GameData::heroWeaponCount(int hero) {
  return pick(
      std::array{&Hero0_WeaponCount, &Hero1_WeaponCount, &Hero2_WeaponCount, &Hero3_WeaponCount,
                 &Hero4_WeaponCount, &Hero5_WeaponCount, &Hero6_WeaponCount, &Hero7_WeaponCount,
                 &Hero8_WeaponCount, &Hero9_WeaponCount},
      hero);
}

std::array<int32_t, 20>& GameData::heroWeaponLv(int hero) {
  return pick(std::array{&Hero0_WeaponLv, &Hero1_WeaponLv, &Hero2_WeaponLv, &Hero3_WeaponLv,
                         &Hero4_WeaponLv, &Hero5_WeaponLv, &Hero6_WeaponLv, &Hero7_WeaponLv,
                         &Hero8_WeaponLv, &Hero9_WeaponLv},
              hero);
}

std::array<int32_t, 5>& GameData::achievement(int group) {
  return pick(std::array{&Achievement0, &Achievement1, &Achievement2, &Achievement3}, group);
}

// Gives a reference to a single level, not an array, so assigning to the result sets that trophy's
// level.
int32_t& GameData::trophyLevel(int trophy) {
  return pick(std::array{&Trophy0_Level, &Trophy1_Level, &Trophy2_Level, &Trophy3_Level,
                         &Trophy4_Level, &Trophy5_Level, &Trophy6_Level},
              trophy);
}

// Takes a growth class, not a hero number; Unit_Class_Growth turns one into the other. The same
// holds for the next three lookups.
const std::array<int32_t, 16>& GameData::unitGrowthATK(int growthClass) const {
  return pick(std::array{&UnitGrowth_Low_ATK, &UnitGrowth_Mid_ATK, &UnitGrowth_High_ATK,
                         &UnitGrowth_Top_ATK},
              growthClass);
}

const std::array<int32_t, 11>& GameData::unitGrowthSATK(int growthClass) const {
  return pick(std::array{&UnitGrowth_Low_SATK, &UnitGrowth_Mid_SATK, &UnitGrowth_High_SATK,
                         &UnitGrowth_Top_SATK},
              growthClass);
}

const std::array<int32_t, 11>& GameData::weaponInitATK(int growthClass) const {
  return pick(std::array{&Weapon_InitTable_Low_ATK, &Weapon_InitTable_Mid_ATK,
                         &Weapon_InitTable_High_ATK, &Weapon_InitTable_Top_ATK},
              growthClass);
}

const std::array<int32_t, 11>& GameData::weaponGrowthATK(int growthClass) const {
  return pick(std::array{&WeaponGrowth_Low_ATK, &WeaponGrowth_Mid_ATK, &WeaponGrowth_High_ATK,
                         &WeaponGrowth_Top_ATK},
              growthClass);
}

// Ten heroes share five tables, so the hero number must be reduced modulo 5 first: hero 7 reads
// table 2, while passing 7 itself throws.
const std::array<int32_t, 11>& GameData::weaponAttribute(int table) const {
  return pick(std::array{&WeaponAttribute_0, &WeaponAttribute_1, &WeaponAttribute_2,
                         &WeaponAttribute_3, &WeaponAttribute_4},
              table);
}

// The tables ending in _1 for heroes 7, 8 and 9 are not reachable through this lookup and have to
// be read by name.
const std::array<int32_t, 5>& GameData::uSkillAttackCount(int hero) const {
  return pick(
      std::array{&USkillAttackCount_Unit0, &USkillAttackCount_Unit1, &USkillAttackCount_Unit2,
                 &USkillAttackCount_Unit3, &USkillAttackCount_Unit4, &USkillAttackCount_Unit5,
                 &USkillAttackCount_Unit6, &USkillAttackCount_Unit7, &USkillAttackCount_Unit8,
                 &USkillAttackCount_Unit9},
      hero);
}

// Weapon tiers are shifted by one because table 0 belongs to the rings: tier 3 reads table 4.
const std::array<int32_t, 12>& GameData::weaponLvUpGoldCost(int table) const {
  return pick(std::array{&Weapon0_LvUpGoldCost, &Weapon1_LvUpGoldCost, &Weapon2_LvUpGoldCost,
                         &Weapon3_LvUpGoldCost, &Weapon4_LvUpGoldCost, &Weapon5_LvUpGoldCost,
                         &Weapon6_LvUpGoldCost, &Weapon7_LvUpGoldCost, &Weapon8_LvUpGoldCost,
                         &Weapon9_LvUpGoldCost, &Weapon10_LvUpGoldCost},
              table);
}

// Uses the same trophy numbers as trophyLevel, so the current level indexes the need for the next
// one.
const std::array<int32_t, 6>& GameData::trophyNeed(int trophy) const {
  return pick(std::array{&Trophy0_Need, &Trophy1_Need, &Trophy2_Need, &Trophy3_Need, &Trophy4_Need,
                         &Trophy5_Need, &Trophy6_Need},
              trophy);
}

// Group order matches achievement(), which lets one group number fetch both the state and its
// thresholds.
const std::array<int32_t, 6>& GameData::achievementNeed(int group) const {
  return pick(
      std::array{&Achievement0_Need, &Achievement1_Need, &Achievement2_Need, &Achievement3_Need},
      group);
}
