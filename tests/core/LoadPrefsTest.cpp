// Loading the saved values: defaults of an empty store, the first-run language, every key
// family's round trip, and stored values outside their ranges.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "CoreFixture.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "platform/testing/Harness.hpp"

namespace {

using plat::SystemLanguage;
using LoadPrefs = CoreFixture;

// Compares loadPrefs' defaults field by field, then the whole store. The absent LanguageNo is the
// one value worked out from the device; the other fields checked take defaults that no stored
// entry replaces.
TEST_F(LoadPrefs, EmptyStoreLoadsTheDefaultsAndWritesOnlyTheLanguage) {
  // Set before the load, because a first run derives LanguageNo from it: English gives 0, the
  // number expected in the store below.
  device().language = SystemLanguage::English;
  GameManager::loadPrefs();
  const GameData& gd = GameData::getInstance();

  // A GameData that has not been through loadPrefs holds Coin 100, as the title screen test shows,
  // so 500 proves that the load applied its own default.
  EXPECT_EQ(gd.Coin, 500);
  EXPECT_EQ(gd.BlueStone, 20);
  EXPECT_EQ(gd.GreenStone, 20);
  EXPECT_EQ(gd.Ruby, 80);
  EXPECT_EQ(gd.StimPackIn, 6);
  EXPECT_EQ(gd.BattelSpeedNo, 2);
  EXPECT_EQ(gd.currentLevel, 1);
  EXPECT_EQ(gd.passedLevel, 1);
  EXPECT_EQ(gd.Boss_currentLevel, 1);
  EXPECT_EQ(gd.Old_ServerTime_yyyy, 2020);
  EXPECT_EQ(gd.Old_ServerTime_mm, 5);
  EXPECT_EQ(gd.Old_ServerTime_dd, 13);
  EXPECT_EQ(gd.GetItemDayCount, 0);
  EXPECT_EQ(gd.GetItemDayCount_Sum, 1);
  // Heroes 0, 7, 8 and 9 start open, so the default of a missing entry depends on its index.
  EXPECT_EQ(gd.UnitOpen, (std::array<int32_t, 10>{1, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
  // Slot 0 defaults to 0 and the other nine to -1. One shared default for the family would break
  // either slot 0 or the rest.
  EXPECT_EQ(gd.equip_Hero, (std::array<int32_t, 10>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(gd.Ring_Equip[3], -1);
  EXPECT_EQ(gd.CastleHPLevel, 1);
  EXPECT_EQ(gd.WeaponPlusLevel, 1);
  EXPECT_EQ(gd.testLevelingStage, 1);
  for (int h = 0; h < 10; ++h) {
    // heroWeaponLv(h) picks a hero's array by number. The first level defaults to 1 and every
    // later one to 0, checked up to the array's own size rather than just the ten tiers the round
    // trip writes.
    auto& line = GameData::getInstance().heroWeaponLv(h);
    EXPECT_EQ(line[0], 1) << "hero " << h;
    for (size_t t = 1; t < line.size(); ++t) EXPECT_EQ(line[t], 0);
  }

  // The whole store is compared, so a load that wrote any other default back, say Coin, would add
  // a second pair and fail here. entries() gives the number as text, hence "0".
  const std::vector<std::pair<std::string, std::string>> written = {{"LanguageNo", "0"}};
  EXPECT_EQ(store().entries(), written);
  // The language is flushed as part of the load, so it survives even if the process stops right
  // after its first start.
  EXPECT_EQ(store().flushCount(), 1);
}

// Four system languages have a number of their own, 1 to 4, and the others tried here fall back to
// 0. Traditional and unspecified Chinese count among those others: only the simplified form gives
// 3.
TEST_F(LoadPrefs, FirstRunLanguageFollowsTheSystemLanguage) {
  const std::pair<SystemLanguage, int> cases[] = {
      {SystemLanguage::Korean, 1},
      {SystemLanguage::Japanese, 2},
      {SystemLanguage::ChineseSimplified, 3},
      {SystemLanguage::Spanish, 4},
      {SystemLanguage::ChineseTraditional, 0},
      {SystemLanguage::Chinese, 0},
      {SystemLanguage::French, 0},
      {SystemLanguage::English, 0},
      {SystemLanguage::Unknown, 0},
  };
  for (const auto& [language, number] : cases) {
    // Declared inside the loop so that each case starts with an empty store. With one shared store
    // the Korean case would save 1, and the later cases would load that 1 instead of following
    // their own system language.
    plat::testing::Harness process;  // a first run on a device set to `language`
    plat::MemoryPrefs& fresh = process.prefs();
    process.device().language = language;

    // The mapping is checked by itself before the load uses it, so a failure shows whether the
    // mapping or loadPrefs is at fault.
    EXPECT_EQ(GameData::GetSystemLaguage(language), number) << static_cast<int>(language);
    GameManager::loadPrefs();
    EXPECT_EQ(GameData::getInstance().LanguageNo, number) << static_cast<int>(language);
    fresh.simulateRestart();  // what was flushed survives
    // The fallback is -1 because no language has that number. With a fallback of 0 the English
    // case would pass even if nothing had been saved.
    EXPECT_EQ(fresh.getInt("LanguageNo", -1), number) << static_cast<int>(language);
  }
}

TEST_F(LoadPrefs, StoredLanguageWinsOverTheSystemLanguage) {
  // Spanish gives 4, which differs from the 0 stored later, so the last check can tell which of
  // the two sources won.
  device().language = SystemLanguage::Spanish;
  GameManager::loadPrefs();
  EXPECT_EQ(GameData::getInstance().LanguageNo, 4);

  // The player picks language 0 in the settings; the next start keeps it.
  store().setInt(SaveKeys::LanguageNo, 0);
  // Only flushed values outlive the restart. Without this call the store would go back to the 4
  // saved by the first load.
  store().flush();
  store().simulateRestart();
  // Counted right before the second load, so that the comparison below measures that load alone.
  const int flushes = store().flushCount();
  GameManager::loadPrefs();
  EXPECT_EQ(GameData::getInstance().LanguageNo, 0);
  EXPECT_EQ(store().flushCount(), flushes);  // nothing written on a later run
}

// A stored 0 is a value, not a missing entry. A loader that took 0 to mean "absent" would put the
// default 1 into both the weapon level and the day sum.
TEST_F(LoadPrefs, StoredZeroBeatsADefaultOfOne) {
  store().setInt(SaveKeys::HeroWeaponLv(4, 0), 0);
  store().setInt(SaveKeys::GetItemDayCount_Sum, 0);
  store().setInt(SaveKeys::equip_Hero(1), 5);  // slot 0 has no entry
  GameManager::loadPrefs();
  const GameData& gd = GameData::getInstance();
  EXPECT_EQ(gd.Hero4_WeaponLv[0], 0);
  // Hero 3 has no entry and keeps the default 1 beside hero 4's stored 0, so the two heroes' keys
  // are not mixed up.
  EXPECT_EQ(gd.Hero3_WeaponLv[0], 1);
  EXPECT_EQ(gd.GetItemDayCount_Sum, 0);
  // Each slot is looked up by itself: slot 1 has the stored 5, while slots 0 and 2 on either side
  // keep their different defaults, 0 and -1.
  EXPECT_EQ(gd.equip_Hero[0], 0);
  EXPECT_EQ(gd.equip_Hero[1], 5);
  EXPECT_EQ(gd.equip_Hero[2], -1);
}

// Writes a distinct value under every key of every family, as the game's writers would, and
// checks that a later start loads each one into its field.
TEST_F(LoadPrefs, EveryKeyFamilyRoundTrips) {
  // One row ties a key to its field, so the same table drives both the writes before the restart
  // and the checks after it. A value must lie within its field's range, or the load clamps it and
  // the check fails.
  struct Scalar {
    std::string_view key;
    // A pointer to member names the field without an instance, so the table can be built before
    // the load and applied to GameData afterwards.
    int32_t GameData::*field;
    int32_t value;
  };
  // Several values sit exactly on the limits that OutOfRangeValuesLoadClamped expects, such as
  // CastleHPLevel 200, GetItemDayCount 29 and PlayTime 99999999. An upper bound set one too low
  // would therefore fail here.
  const Scalar scalars[] = {
      {SaveKeys::LanguageNo, &GameData::LanguageNo, 3},
      {SaveKeys::firstConnect, &GameData::firstConnect, 1},
      {SaveKeys::BattelSpeedNo, &GameData::BattelSpeedNo, 3},
      {SaveKeys::Coin, &GameData::Coin, 123456},
      {SaveKeys::BlueStone, &GameData::BlueStone, 321},
      {SaveKeys::GreenStone, &GameData::GreenStone, 432},
      {SaveKeys::Ruby, &GameData::Ruby, 15000},  // above the cap: uncapped gains exist
      {SaveKeys::Old_ServerTime_yyyy, &GameData::Old_ServerTime_yyyy, 2026},
      {SaveKeys::Old_ServerTime_mm, &GameData::Old_ServerTime_mm, 12},
      {SaveKeys::Old_ServerTime_dd, &GameData::Old_ServerTime_dd, 18},
      {SaveKeys::AdDayCount, &GameData::AdDayCount, 4},
      {SaveKeys::GetItemDayCount, &GameData::GetItemDayCount, 29},
      {SaveKeys::GetItemDayCount_Sum, &GameData::GetItemDayCount_Sum, 77},
      {SaveKeys::RatingRewardflag, &GameData::RatingRewardflag, 1},
      {SaveKeys::AutoBattleflag, &GameData::AutoBattleflag, 1},
      {SaveKeys::currentLevel, &GameData::currentLevel, 651},
      {SaveKeys::passedLevel, &GameData::passedLevel, 660},
      {SaveKeys::clearFlag, &GameData::clearFlag, 1},
      {SaveKeys::bossclearFlag, &GameData::bossclearFlag, 1},
      {SaveKeys::StimPackIn, &GameData::StimPackIn, 10},
      {SaveKeys::SCount, &GameData::SCount, 900},
      {SaveKeys::FCount, &GameData::FCount, 90},
      {SaveKeys::SurvivalTime, &GameData::SurvivalTime, 361},
      {SaveKeys::Boss_currentLevel, &GameData::Boss_currentLevel, 59},
      {SaveKeys::Boss_passedLevel, &GameData::Boss_passedLevel, 60},
      {SaveKeys::PlayTime, &GameData::PlayTime, 99999999},
      {SaveKeys::CastleHPLevel, &GameData::CastleHPLevel, 200},
      {SaveKeys::CastleDefLevel, &GameData::CastleDefLevel, 100},
      {SaveKeys::CastleHealLevel, &GameData::CastleHealLevel, 99},
      {SaveKeys::StimActTimeLevel, &GameData::StimActTimeLevel, 98},
      {SaveKeys::StimCoolTimeLevel, &GameData::StimCoolTimeLevel, 97},
      {SaveKeys::GoldPlusLevel, &GameData::GoldPlusLevel, 96},
      {SaveKeys::WeaponPlusLevel, &GameData::WeaponPlusLevel, 95},
      {SaveKeys::Trophy0_Level, &GameData::Trophy0_Level, 5},
      {SaveKeys::Trophy1_Level, &GameData::Trophy1_Level, 4},
      {SaveKeys::Trophy2_Level, &GameData::Trophy2_Level, 3},
      {SaveKeys::Trophy3_Level, &GameData::Trophy3_Level, 2},
      {SaveKeys::Trophy4_Level, &GameData::Trophy4_Level, 1},
      {SaveKeys::Trophy5_Level, &GameData::Trophy5_Level, 5},
      {SaveKeys::Trophy6_Level, &GameData::Trophy6_Level, 4},
      {SaveKeys::Trophy1_Need_PerfectClear, &GameData::Trophy1_Need_PerfectClear, 1601},
      {SaveKeys::Trophy2_Need_EnemyKill, &GameData::Trophy2_Need_EnemyKill, 400001},
      {SaveKeys::Trophy3_Need_BossKill, &GameData::Trophy3_Need_BossKill, 55},
      {SaveKeys::Trophy4_Need_SkillUse, &GameData::Trophy4_Need_SkillUse, 64001},
      {SaveKeys::Trophy6_Need_ADWatch, &GameData::Trophy6_Need_ADWatch, 801},
      {SaveKeys::testLevelingStage, &GameData::testLevelingStage, 42},
      {SaveKeys::isSoundOn, &GameData::isSoundOn, 1},
      {SaveKeys::isSfxOn, &GameData::isSfxOn, 1},
  };
  for (const Scalar& s : scalars) store().setInt(s.key, s.value);
  for (int i = 0; i < 10; ++i) {
    // Counts down from 9 to 0 while Weapon_Equip below counts up. 9 - i never equals i for a whole
    // number, so no index hides a mix-up of the two families.
    store().setInt(SaveKeys::equip_Hero(i), 9 - i);
    store().setInt(SaveKeys::UnitOpen(i), i % 2);
    // Runs from 141 to 150, and the skill levels below from 91 to 100, so the last hero reaches
    // the highest level that loads unclamped.
    store().setInt(SaveKeys::UnitLv(i), 141 + i);
    store().setInt(SaveKeys::Skill_Lv(i), 91 + i);
    store().setInt(SaveKeys::Weapon_Equip(i), i);
    store().setInt(SaveKeys::Ring_Equip(i), 8 - i);  // hero 9 wears none
    store().setInt(SaveKeys::Hero_RingCount(i), 1000 + i);
    // Runs from 10, the highest ring level that loads unchanged, down to 1.
    store().setInt(SaveKeys::Hero_RingLv(i), 10 - i);
    for (int t = 0; t < 10; ++t) {
      // Hero in the hundreds and tier in the units gives each of the 100 counts its own value.
      // Swapped indices show at once: hero 3 tier 7 holds 307, hero 7 tier 3 holds 703.
      store().setInt(SaveKeys::HeroWeaponCount(i, t), 100 * i + t);
      // The remainder keeps the levels within 0 to 10: hero 9 tier 1 stores 10, and tier 2 wraps
      // round to 0.
      store().setInt(SaveKeys::HeroWeaponLv(i, t), (i + t) % 11);
    }
  }
  // This family has eleven entries, not ten. The values start at 19, the highest index that loads
  // unclamped, and end at 9.
  for (int i = 0; i < 11; ++i) store().setInt(SaveKeys::WeaponSelectIndex(i), 19 - i);
  for (int s = 0; s < 5; ++s) store().setInt(SaveKeys::TutorState(s), s % 2);
  // Adding both indices shifts the pattern from group to group: group 0 stores 0, 1, 0, 1, 0 and
  // group 1 stores 1, 0, 1, 0, 1. Reading a neighbouring group would fail at every index.
  for (int g = 0; g < 4; ++g)
    for (int j = 0; j < 5; ++j) store().setInt(SaveKeys::Achievement(g, j), (g + j) % 2);
  // All families are written before this single flush. The restart then drops whatever was not
  // flushed, so the values checked below have really come out of saved data.
  store().flush();
  store().simulateRestart();

  GameManager::loadPrefs();
  GameData& gd = GameData::getInstance();
  for (const Scalar& s : scalars) EXPECT_EQ(gd.*s.field, s.value) << s.key;
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(gd.equip_Hero[i], 9 - i);
    EXPECT_EQ(gd.UnitOpen[i], i % 2);
    EXPECT_EQ(gd.UnitLv[i], 141 + i);
    EXPECT_EQ(gd.Skill_Lv[i], 91 + i);
    EXPECT_EQ(gd.Weapon_Equip[i], i);
    EXPECT_EQ(gd.Ring_Equip[i], 8 - i);
    EXPECT_EQ(gd.Hero_RingCount[i], 1000 + i);
    EXPECT_EQ(gd.Hero_RingLv[i], 10 - i);
    for (int t = 0; t < 10; ++t) {
      EXPECT_EQ(gd.heroWeaponCount(i)[t], 100 * i + t) << "hero " << i << " tier " << t;
      EXPECT_EQ(gd.heroWeaponLv(i)[t], (i + t) % 11) << "hero " << i << " tier " << t;
    }
  }
  for (int i = 0; i < 11; ++i) EXPECT_EQ(gd.WeaponSelectIndex[i], 19 - i);
  for (int s = 0; s < 5; ++s) EXPECT_EQ(gd.TutorState[s], s % 2);
  for (int g = 0; g < 4; ++g)
    for (int j = 0; j < 5; ++j) EXPECT_EQ(gd.achievement(g)[j], (g + j) % 2);
  // Indices 10 to 19 of rings and weapon lines are read but never written: they stay 0.
  EXPECT_EQ(gd.Hero_RingLv[15], 0);
  EXPECT_EQ(gd.Hero7_WeaponLv[19], 0);
}

// The spellings are the save format. If a key changed, a value stored under the old spelling would
// no longer be found, and its field would load the default.
TEST_F(LoadPrefs, KeysAreSpelledAsTheirFields) {
  // A key with two numbers puts the hero or group inside the name and the second index at the end,
  // so (2, 5) gives Hero2_WeaponLv_5. The two sound flags are exceptions to the field-name rule
  // and are stored as "sound" and "sfx".
  const std::pair<std::string, std::string> cases[] = {
      {SaveKeys::UnitLv(3), "UnitLv_3"},
      {SaveKeys::equip_Hero(0), "equip_Hero_0"},
      {SaveKeys::Skill_Lv(9), "Skill_Lv_9"},
      {SaveKeys::WeaponSelectIndex(10), "WeaponSelectIndex_10"},
      {SaveKeys::Hero_RingCount(19), "Hero_RingCount_19"},
      {SaveKeys::HeroWeaponLv(2, 5), "Hero2_WeaponLv_5"},
      {SaveKeys::HeroWeaponCount(9, 12), "Hero9_WeaponCount_12"},
      {SaveKeys::Achievement(3, 0), "Achievement3_0"},
      {SaveKeys::TutorState(4), "TutorState_4"},
      {std::string(SaveKeys::TrophyLevel(6)), "Trophy6_Level"},
      {std::string(SaveKeys::isSoundOn), "sound"},
      {std::string(SaveKeys::isSfxOn), "sfx"},
      {std::string(SaveKeys::BattelSpeedNo), "BattelSpeedNo"},
  };
  for (const auto& [key, expected] : cases) EXPECT_EQ(key, expected);
}

// Out-of-range values are clamped in memory; the store keeps what it held.
TEST_F(LoadPrefs, OutOfRangeValuesLoadClamped) {
  struct Case {
    // Owns its text, because the table mixes key constants with keys built from an index, and a
    // view of a built key could outlive that text.
    std::string key;
    int32_t stored;
    // A function pointer rather than a pointer to member, because the latter cannot name one
    // element of an array such as UnitLv[2]. Lambdas without captures convert to it.
    int32_t (*field)(GameData&);
    int32_t loaded;
  };
  // Most rows load as the nearest limit: UnitLv turns -4 into 1 and 151 into 150. LanguageNo
  // differs: 5 becomes 0 rather than the nearest valid 4, while a stored 4 stays as it is.
  const Case cases[] = {
      {SaveKeys::UnitLv(2), -4, [](GameData& g) { return g.UnitLv[2]; }, 1},
      {SaveKeys::UnitLv(3), 0, [](GameData& g) { return g.UnitLv[3]; }, 1},
      {SaveKeys::UnitLv(4), 151, [](GameData& g) { return g.UnitLv[4]; }, 150},
      {SaveKeys::Skill_Lv(0), -1, [](GameData& g) { return g.Skill_Lv[0]; }, 1},
      {SaveKeys::Skill_Lv(1), 500, [](GameData& g) { return g.Skill_Lv[1]; }, 100},
      {std::string(SaveKeys::BattelSpeedNo), 9, [](GameData& g) { return g.BattelSpeedNo; }, 3},
      {SaveKeys::equip_Hero(3), 42, [](GameData& g) { return g.equip_Hero[3]; }, 9},
      {SaveKeys::equip_Hero(4), -7, [](GameData& g) { return g.equip_Hero[4]; }, -1},
      // A language without a table is the default language, not the last one.
      {std::string(SaveKeys::LanguageNo), 5, [](GameData& g) { return g.LanguageNo; }, 0},
      {std::string(SaveKeys::LanguageNo), 7, [](GameData& g) { return g.LanguageNo; }, 0},
      {std::string(SaveKeys::LanguageNo), -1, [](GameData& g) { return g.LanguageNo; }, 0},
      {std::string(SaveKeys::LanguageNo), 4, [](GameData& g) { return g.LanguageNo; }, 4},
      {std::string(SaveKeys::currentLevel), -3, [](GameData& g) { return g.currentLevel; }, 1},
      {std::string(SaveKeys::currentLevel), 700, [](GameData& g) { return g.currentLevel; }, 660},
      {std::string(SaveKeys::Boss_currentLevel), 61,
       [](GameData& g) { return g.Boss_currentLevel; }, 60},
      {std::string(SaveKeys::CastleHPLevel), 250, [](GameData& g) { return g.CastleHPLevel; }, 200},
      {std::string(SaveKeys::CastleDefLevel), 101, [](GameData& g) { return g.CastleDefLevel; },
       100},
      {std::string(SaveKeys::GoldPlusLevel), -2, [](GameData& g) { return g.GoldPlusLevel; }, 1},
      {std::string(SaveKeys::Trophy3_Level), 6, [](GameData& g) { return g.Trophy3_Level; }, 5},
      {std::string(SaveKeys::GetItemDayCount), 30, [](GameData& g) { return g.GetItemDayCount; },
       29},
      {std::string(SaveKeys::PlayTime), 100000000, [](GameData& g) { return g.PlayTime; },
       99999999},
      {std::string(SaveKeys::Coin), -50, [](GameData& g) { return g.Coin; }, 0},
      {SaveKeys::Weapon_Equip(5), 10, [](GameData& g) { return g.Weapon_Equip[5]; }, 9},
      {SaveKeys::Ring_Equip(5), -2, [](GameData& g) { return g.Ring_Equip[5]; }, -1},
      {SaveKeys::WeaponSelectIndex(2), 20, [](GameData& g) { return g.WeaponSelectIndex[2]; }, 19},
      {SaveKeys::Hero_RingLv(1), 11, [](GameData& g) { return g.Hero_RingLv[1]; }, 10},
      {SaveKeys::HeroWeaponLv(6, 2), -1, [](GameData& g) { return g.Hero6_WeaponLv[2]; }, 0},
      {SaveKeys::HeroWeaponCount(6, 2), -9, [](GameData& g) { return g.Hero6_WeaponCount[2]; }, 0},
      {SaveKeys::UnitOpen(1), 2, [](GameData& g) { return g.UnitOpen[1]; }, 1},
  };
  for (const Case& c : cases) {
    // A new process for each row leaves its key as the only stored value. Several keys return with
    // other values, LanguageNo four times, and would otherwise overwrite one another.
    plat::testing::Harness process;
    plat::MemoryPrefs& fresh = process.prefs();
    fresh.setInt(c.key, c.stored);

    GameManager::loadPrefs();
    EXPECT_EQ(c.field(GameData::getInstance()), c.loaded) << c.key << " = " << c.stored;
    // Read back from the store, not from GameData: for UnitLv_4 the field holds 150 while the
    // entry must still say 151.
    EXPECT_EQ(fresh.getInt(c.key, 0), c.stored) << c.key << " kept in the store";
  }
}

// Mute flags mean "nonzero": any value is kept as it is.
TEST_F(LoadPrefs, MuteFlagsKeepAnyValue) {
  // Both values lie outside 0 and 1. Clamping these as UnitOpen is clamped, where a 2 loads as 1,
  // would change both of them.
  store().setInt(SaveKeys::isSoundOn, 7);
  store().setInt(SaveKeys::isSfxOn, -1);
  GameManager::loadPrefs();
  EXPECT_EQ(GameData::getInstance().isSoundOn, 7);
  EXPECT_EQ(GameData::getInstance().isSfxOn, -1);
}

// The title screen reads the open heroes and their levels before anything else is loaded.
TEST_F(LoadPrefs, TitleScreenReadsOnlyOpenHeroesAndLevels) {
  // The two UnitOpen entries reverse the defaults: hero 3 starts closed and hero 8 open. Neither
  // result below could come from a default.
  store().setInt(SaveKeys::UnitOpen(3), 1);
  store().setInt(SaveKeys::UnitOpen(8), 0);
  store().setInt(SaveKeys::UnitLv(3), 77);
  // Above the limit of 150, to show that this shorter load clamps levels just as loadPrefs does.
  store().setInt(SaveKeys::UnitLv(5), 999);
  // Stored so that a read of it would show: Coin would become 4242, or 500 if a load applied the
  // missing-entry default.
  store().setInt(SaveKeys::Coin, 4242);
  GameManager::loadUnitOpenAndLv();
  const GameData& gd = GameData::getInstance();
  // Heroes 0, 7 and 9 are open by default and hero 3 by its entry, while the stored 0 closes hero
  // 8.
  EXPECT_EQ(gd.UnitOpen, (std::array<int32_t, 10>{1, 0, 0, 1, 0, 0, 0, 1, 0, 1}));
  EXPECT_EQ(gd.UnitLv[3], 77);
  EXPECT_EQ(gd.UnitLv[5], 150);
  EXPECT_EQ(gd.UnitLv[0], 1);
  EXPECT_EQ(gd.Coin, 100);                     // nothing else loaded
  EXPECT_FALSE(store().hasKey("LanguageNo"));  // and nothing written
}

}  // namespace
