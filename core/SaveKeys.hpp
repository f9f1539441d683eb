/*
 * Builds the text under which each saved value is stored. Scalars are compile-time constants,
 * while keys of array elements are put together on each call: the named helpers pass a field and
 * an index to element, and those with two numbers work the first into the field part. Nothing here
 * keeps state or touches the store. The text is what links a value to data already on a device, so
 * a changed key no longer finds what was written under the old one.
 */
#pragma once
// Keys of the saved values. Every saved field of GameData is one integer entry in the
// preferences store under the field's name; an array element under the field's name, "_" and
// the index. Writers take their keys from here only, so no key is ever misspelt:
//   gd.UnitLv[h] += 1;
//   plat::prefs().setInt(SaveKeys::UnitLv(h), gd.UnitLv[h]);
//   ...                      // the rest of the action
//   plat::prefs().flush();   // once, at the end of the action
#include <array>
#include <string>
#include <string_view>

// All members are static, so no object is needed. The scalar keys view string literals, which live
// as long as the program, so a caller may hold on to them.
struct SaveKeys {
  // Scalars.
  static constexpr std::string_view LanguageNo = "LanguageNo";
  static constexpr std::string_view firstConnect = "firstConnect";
  static constexpr std::string_view BattelSpeedNo = "BattelSpeedNo";
  static constexpr std::string_view Coin = "Coin";
  static constexpr std::string_view BlueStone = "BlueStone";
  static constexpr std::string_view GreenStone = "GreenStone";
  static constexpr std::string_view Ruby = "Ruby";
  // The date is kept as three integers. dayGetItem writes all of them before its flush, since it
  // compares them together on the next call.
  static constexpr std::string_view Old_ServerTime_yyyy = "Old_ServerTime_yyyy";
  static constexpr std::string_view Old_ServerTime_mm = "Old_ServerTime_mm";
  static constexpr std::string_view Old_ServerTime_dd = "Old_ServerTime_dd";
  static constexpr std::string_view AdDayCount = "AdDayCount";
  // Holds the streak day, which falls back to 1 when the streak breaks or reaches its maximum;
  // GetItemDayCount_Sum instead goes up by one with each daily reward granted.
  static constexpr std::string_view GetItemDayCount = "GetItemDayCount";
  static constexpr std::string_view GetItemDayCount_Sum = "GetItemDayCount_Sum";
  static constexpr std::string_view RatingRewardflag = "RatingRewardflag";
  static constexpr std::string_view AutoBattleflag = "AutoBattleflag";
  static constexpr std::string_view currentLevel = "currentLevel";
  static constexpr std::string_view passedLevel = "passedLevel";
  static constexpr std::string_view clearFlag = "clearFlag";
  static constexpr std::string_view bossclearFlag = "bossclearFlag";
  static constexpr std::string_view StimPackIn = "StimPackIn";
  // The daily reward gate compares a fifth of this value with GetItemDayCount_Sum.
  static constexpr std::string_view SCount = "SCount";
  static constexpr std::string_view FCount = "FCount";
  static constexpr std::string_view SurvivalTime = "SurvivalTime";
  static constexpr std::string_view Boss_currentLevel = "Boss_currentLevel";
  static constexpr std::string_view Boss_passedLevel = "Boss_passedLevel";
  static constexpr std::string_view PlayTime = "PlayTime";
  // This key and the six after it are the ones labLevelUp writes, in the order of the numbers 100
  // to 106.
  static constexpr std::string_view CastleHPLevel = "CastleHPLevel";
  static constexpr std::string_view CastleDefLevel = "CastleDefLevel";
  static constexpr std::string_view CastleHealLevel = "CastleHealLevel";
  static constexpr std::string_view StimActTimeLevel = "StimActTimeLevel";
  static constexpr std::string_view StimCoolTimeLevel = "StimCoolTimeLevel";
  static constexpr std::string_view GoldPlusLevel = "GoldPlusLevel";
  static constexpr std::string_view WeaponPlusLevel = "WeaponPlusLevel";
  static constexpr std::string_view Trophy0_Level = "Trophy0_Level";
  static constexpr std::string_view Trophy1_Level = "Trophy1_Level";
  static constexpr std::string_view Trophy2_Level = "Trophy2_Level";
  static constexpr std::string_view Trophy3_Level = "Trophy3_Level";
  static constexpr std::string_view Trophy4_Level = "Trophy4_Level";
  static constexpr std::string_view Trophy5_Level = "Trophy5_Level";
  static constexpr std::string_view Trophy6_Level = "Trophy6_Level";
  static constexpr std::string_view Trophy1_Need_PerfectClear = "Trophy1_Need_PerfectClear";
  static constexpr std::string_view Trophy2_Need_EnemyKill = "Trophy2_Need_EnemyKill";
  static constexpr std::string_view Trophy3_Need_BossKill = "Trophy3_Need_BossKill";
  static constexpr std::string_view Trophy4_Need_SkillUse = "Trophy4_Need_SkillUse";
  static constexpr std::string_view Trophy6_Need_ADWatch = "Trophy6_Need_ADWatch";
  static constexpr std::string_view testLevelingStage = "testLevelingStage";
  // For the two sound switches the key differs from the field's name, so a key derived from the
  // field would miss the stored value.
  static constexpr std::string_view isSoundOn = "sound";  // field isSoundOn
  static constexpr std::string_view isSfxOn = "sfx";      // field isSfxOn

  // Trophy t's level key, t 0-6.
  static std::string_view TrophyLevel(int trophy) {
    // The position in the array is the trophy number, so the order must stay as it is.
    static constexpr std::array<std::string_view, 7> keys = {
        Trophy0_Level, Trophy1_Level, Trophy2_Level, Trophy3_Level,
        Trophy4_Level, Trophy5_Level, Trophy6_Level};
    // The checked access throws for 7 or more, and for a negative number too, since the cast turns
    // it into a huge index.
    return keys.at(static_cast<size_t>(trophy));
  }

  // Array elements: the field's name, "_" and the index.
  static std::string element(std::string_view field, int index) {
    // The text is copied into an own string, so the result doesn't depend on the view passed in.
    // Field "UnitLv" with index 3 gives "UnitLv_3"; the index is not checked, so the caller must
    // pass a valid one.
    std::string key(field);
    key += '_';
    key += std::to_string(index);
    return key;
  }
  // Indexed by slot, unlike the hero-indexed keys below.
  static std::string equip_Hero(int slot) { return element("equip_Hero", slot); }
  static std::string UnitOpen(int hero) { return element("UnitOpen", hero); }
  static std::string UnitLv(int hero) { return element("UnitLv", hero); }
  static std::string Skill_Lv(int hero) { return element("Skill_Lv", hero); }
  static std::string Weapon_Equip(int hero) { return element("Weapon_Equip", hero); }
  // The index is the hero and the stored value the ring, with -1 for none.
  static std::string Ring_Equip(int hero) { return element("Ring_Equip", hero); }
  static std::string WeaponSelectIndex(int hero) { return element("WeaponSelectIndex", hero); }
  // Indexed by ring alone, because copies and levels of rings are shared by all heroes.
  static std::string Hero_RingCount(int ring) { return element("Hero_RingCount", ring); }
  static std::string Hero_RingLv(int ring) { return element("Hero_RingLv", ring); }
  static std::string TutorState(int set) { return element("TutorState", set); }

  // Weapon lines: "Hero" + hero + "_WeaponCount_" / "_WeaponLv_" + tier.
  static std::string HeroWeaponCount(int hero, int tier) {
    // Hero 2, tier 5 gives "Hero2_WeaponCount_5".
    return element("Hero" + std::to_string(hero) + "_WeaponCount", tier);
  }
  // The hero comes first, as in HeroWeaponCount; swapped arguments would still form a valid key,
  // but that of another weapon.
  static std::string HeroWeaponLv(int hero, int tier) {
    return element("Hero" + std::to_string(hero) + "_WeaponLv", tier);
  }

  // Achievements: "Achievement" + group + "_" + step.
  static std::string Achievement(int group, int step) {
    // The underscore keeps the two numbers apart: group 1, step 12 gives "Achievement1_12", group
    // 11, step 2 "Achievement11_2".
    return element("Achievement" + std::to_string(group), step);
  }
};
