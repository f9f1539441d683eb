// Lengths and spot values of every tuning table, and the lookups the game makes into them.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "CoreFixture.hpp"
#include "core/GameData.hpp"

namespace {

using GameDataTables = CoreFixture;

// Expands to one Case initializer: the table's spelling for the failure message, its size and the
// expected length. The name gd is not a parameter, so a GameData reference called gd must be in
// scope. The argument may itself be indexed: LEN(Skill_Range[0], 8) checks the width of one row.
#define LEN(table, n) \
  { #table, gd.table.size(), n }

// These are storage lengths, not the part that is looked up. Enemy_Table_HP holds 120 entries
// although the highest stage level, 660, reads entry 65, and Unit_LvUpCost holds 41 although level
// 149 reads entry 29.
TEST_F(GameDataTables, EveryTableHasItsLength) {
  const GameData& gd = GameData::getInstance();
  struct Case {
    const char* name;
    size_t size, expected;
  };
  const Case cases[] = {
      LEN(Unit_Class_Growth, 10),
      LEN(Unit_InitTable_ATK, 4),
      LEN(Unit_InitTable_SATK, 4),
      LEN(Unit_InitTable_WTime, 4),
      LEN(Unit_InitTable_STime, 4),
      LEN(UnitGrowth_STime, 4),
      LEN(UnitGrowth_Low_ATK, 16),
      LEN(UnitGrowth_Mid_ATK, 16),
      LEN(UnitGrowth_High_ATK, 16),
      LEN(UnitGrowth_Top_ATK, 16),
      LEN(UnitGrowth_Low_SATK, 11),
      LEN(UnitGrowth_Mid_SATK, 11),
      LEN(UnitGrowth_High_SATK, 11),
      LEN(UnitGrowth_Top_SATK, 11),
      LEN(Weapon_InitTable_Low_ATK, 11),
      LEN(Weapon_InitTable_Mid_ATK, 11),
      LEN(Weapon_InitTable_High_ATK, 11),
      LEN(Weapon_InitTable_Top_ATK, 11),
      LEN(WeaponGrowth_Low_ATK, 11),
      LEN(WeaponGrowth_Mid_ATK, 11),
      LEN(WeaponGrowth_High_ATK, 11),
      LEN(WeaponGrowth_Top_ATK, 11),
      LEN(StimActTime, 10),
      LEN(StimCoolTime, 10),
      LEN(Ring_InitTable, 10),
      LEN(Ring_Growth, 10),
      LEN(WeaponAttribute_0, 11),
      LEN(WeaponAttribute_4, 11),
      LEN(USkillAttackCount_Unit0, 5),
      LEN(USkillAttackCount_Unit9_1, 5),
      LEN(Skill_Range, 12),
      LEN(Skill_Range[0], 8),
      LEN(Skill_LimitRange, 12),
      LEN(Skill_LimitRange[11], 8),
      LEN(UnitOpenStage, 8),
      LEN(Unit_LvUpCost, 41),
      LEN(Skill_LvUpCost, 21),
      LEN(Weapon0_LvUpGoldCost, 12),
      LEN(Weapon10_LvUpGoldCost, 12),
      LEN(Weapon_LvUpItemCost, 11),
      LEN(Ring_LvUpCost, 11),
      LEN(RingGet, 7),
      LEN(UnitStat_Max, 6),
      LEN(BattelSpeed, 4),
      LEN(CastleHPGrowth, 22),
      LEN(CastleDefGrowth, 12),
      LEN(CastleHealGrowth, 12),
      LEN(CastleHP_LvUpGreenCost, 42),
      LEN(CastleDef_LvUpGreenCost, 22),
      LEN(CastleHeal_LvUpGreenCost, 22),
      LEN(StimActTime_LvUpGreenCost2, 21),
      LEN(StimCoolTime_LvUpGreenCost2, 21),
      LEN(GoldPlus_LvUpGreenCost2, 22),
      LEN(WeaponPlus_LvUpGreenCost2, 22),
      LEN(Trophy0_Need, 6),
      LEN(Trophy6_Need, 6),
      LEN(Trophy0_Effect, 8),
      LEN(Trophy4_Effect, 8),
      LEN(Trophy6_Effect, 8),
      LEN(Achievement0_Need, 6),
      LEN(Achievement3_Need, 6),
      LEN(DayGetItem, 39),
      LEN(ShopItemCost, 37),
      LEN(ShopItemGet, 36),
      LEN(StageTipNo, 260),
      LEN(Enemy_Table_HP, 120),
      LEN(Enemy_Table_ATK, 120),
      LEN(Enemy_Leveling, 130),
      LEN(m_Boss_Leveling, 130),
      LEN(m_Boss_Leveling2, 125),
      LEN(Enemy_ATKLeveling, 130),
      LEN(Boss_ATKLeveling, 130),
      LEN(Boss_ATKLeveling2, 135),
  };
  // A failed EXPECT does not end the test, so one run names each table whose length is off.
  for (const Case& c : cases) EXPECT_EQ(c.size, c.expected) << c.name;
}

#undef LEN
// Like LEN, for one entry. The cast to double lets integer and float tables share one array, and
// the adjacent literals join into the label, so AT(Skill_Range[5], 4, 7.5f) is reported as
// Skill_Range[5][4].
#define AT(table, i, v) \
  { #table "[" #i "]", static_cast < double>(gd.table[i]), v }

// Fractions need the f suffix in the expected column: 1.1f widened to double differs from the
// double 1.1, so leaving it off would fail a correct table. Values such as 2.5 or 22 are exact in
// both types.
TEST_F(GameDataTables, SpotValues) {
  const GameData& gd = GameData::getInstance();
  struct Case {
    const char* name;
    // A double holds each int32_t and each float without rounding, so exact comparison works for
    // both. A float column would not do: 36852790 needs more than its 24 bits.
    double value, expected;
  };
  // Floats are compared after the same conversion to float the tables went through.
  const Case cases[] = {
      // Heroes.
      AT(Unit_Class_Growth, 0, 0),
      AT(Unit_Class_Growth, 1, 2),
      AT(Unit_Class_Growth, 2, 1),
      AT(Unit_Class_Growth, 9, 3),
      AT(Unit_InitTable_ATK, 3, 80),
      AT(Unit_InitTable_SATK, 2, 300),
      AT(Unit_InitTable_WTime, 1, 1.1f),
      AT(Unit_InitTable_STime, 3, 22),
      AT(UnitGrowth_STime, 2, 0.2f),
      AT(UnitGrowth_Low_ATK, 0, 10),
      AT(UnitGrowth_Low_ATK, 14, 7600),
      AT(UnitGrowth_Mid_ATK, 7, 380),
      AT(UnitGrowth_High_ATK, 13, 9680),
      AT(UnitGrowth_Top_ATK, 14, 29760),
      AT(UnitGrowth_Top_ATK, 15, 29760),
      AT(UnitGrowth_Low_SATK, 9, 31960),
      AT(UnitGrowth_Mid_SATK, 0, 72),
      AT(UnitGrowth_High_SATK, 5, 5390),
      AT(UnitGrowth_Top_SATK, 9, 262000),
      AT(Weapon_InitTable_Low_ATK, 9, 320000),
      AT(Weapon_InitTable_Mid_ATK, 4, 5930),
      AT(Weapon_InitTable_High_ATK, 8, 229700),
      AT(Weapon_InitTable_Top_ATK, 0, 160),
      AT(WeaponGrowth_Low_ATK, 9, 10240),
      AT(WeaponGrowth_Mid_ATK, 3, 230),
      AT(WeaponGrowth_High_ATK, 6, 2970),
      AT(WeaponGrowth_Top_ATK, 0, 20),
      AT(StimActTime, 2, 9),
      AT(StimCoolTime, 6, 30),
      AT(Ring_InitTable, 2, 0.01f),
      AT(Ring_Growth, 5, 0.8f),
      AT(Ring_Growth, 7, 10),
      AT(WeaponAttribute_0, 9, 5),
      AT(WeaponAttribute_1, 1, 4),
      AT(WeaponAttribute_3, 7, 1),
      AT(WeaponAttribute_4, 5, 1),
      AT(USkillAttackCount_Unit1, 3, 30),
      AT(USkillAttackCount_Unit5, 3, 6),
      AT(USkillAttackCount_Unit7_1, 2, 8),
      AT(USkillAttackCount_Unit8_1, 0, 20),
      AT(USkillAttackCount_Unit9_1, 3, 7),
      AT(Skill_Range[0], 1, 2.5f),
      AT(Skill_Range[5], 4, 7.5f),
      AT(Skill_Range[9], 7, 25),
      AT(Skill_LimitRange[5], 7, 10.8f),
      AT(Skill_LimitRange[3], 6, 15),
      AT(Skill_LimitRange[7], 3, 3),
      AT(UnitOpenStage, 0, 1),
      AT(UnitOpenStage, 6, 160),
      AT(UnitOpenStage, 7, 320),
      AT(Unit_LvUpCost, 0, 100),
      AT(Unit_LvUpCost, 13, 1400),
      AT(Unit_LvUpCost, 29, 10000),
      AT(Skill_LvUpCost, 19, 64),
      AT(Skill_LvUpCost, 20, 72),
      AT(Weapon0_LvUpGoldCost, 9, 4160),
      AT(Weapon5_LvUpGoldCost, 4, 560),
      AT(Weapon10_LvUpGoldCost, 9, 6240),
      AT(Weapon_LvUpItemCost, 9, 99),
      AT(Ring_LvUpCost, 0, 1),
      AT(RingGet, 5, 16),
      AT(UnitStat_Max, 0, 1825298),
      AT(UnitStat_Max, 1, 0.68f),
      AT(UnitStat_Max, 5, 210),
      // Castle, lab, trophies, rewards, shop.
      AT(BattelSpeed, 0, 1.3f),
      AT(BattelSpeed, 3, 2.2f),
      AT(CastleHPGrowth, 0, 1000),
      AT(CastleHPGrowth, 19, 39000),
      AT(CastleDefGrowth, 9, 460),
      AT(CastleHealGrowth, 4, 210),
      AT(CastleHP_LvUpGreenCost, 39, 80),
      AT(CastleHP_LvUpGreenCost, 40, 88),
      AT(CastleDef_LvUpGreenCost, 20, 24),
      AT(CastleHeal_LvUpGreenCost, 20, 44),
      AT(StimActTime_LvUpGreenCost2, 0, 1),
      AT(StimActTime_LvUpGreenCost2, 20, 21),
      AT(StimCoolTime_LvUpGreenCost2, 13, 14),
      AT(GoldPlus_LvUpGreenCost2, 9, 20),
      AT(WeaponPlus_LvUpGreenCost2, 21, 44),
      AT(Trophy0_Need, 4, 70),
      AT(Trophy1_Need, 0, 100),
      AT(Trophy2_Need, 4, 400000),
      AT(Trophy3_Need, 2, 50),
      AT(Trophy4_Need, 1, 8000),
      AT(Trophy5_Need, 3, 300),
      AT(Trophy6_Need, 4, 800),
      AT(Trophy0_Effect, 5, 60),
      AT(Trophy2_Effect, 3, 8),
      AT(Trophy3_Effect, 1, 2),
      AT(Trophy4_Effect, 5, 2.4f),
      AT(Trophy5_Effect, 4, 16),
      AT(Trophy6_Effect, 5, 80),
      AT(Achievement1_Need, 0, 46),
      AT(Achievement2_Need, 4, 360),
      AT(Achievement3_Need, 2, 100000),
      AT(DayGetItem, 1, 40),
      AT(DayGetItem, 3, 60),
      AT(DayGetItem, 29, 150),
      AT(ShopItemCost, 12, 20),
      AT(ShopItemGet, 12, 5500),
      AT(ShopItemGet, 15, 72000),
      AT(ShopItemGet, 19, 720),
      AT(ShopItemGet, 20, 55),
      AT(ShopItemCost, 23, 160),
      AT(ShopItemCost, 25, 10),
      AT(ShopItemCost, 33, 50),
      AT(ShopItemCost, 34, 10),
      AT(ShopItemGet, 34, 0),
      // Enemies.
      AT(Enemy_Table_HP, 0, 270),
      AT(Enemy_Table_HP, 6, 2920),
      AT(Enemy_Table_HP, 39, 1018000),
      AT(Enemy_Table_HP, 65, 36852790),
      AT(Enemy_Table_ATK, 0, 200),
      AT(Enemy_Table_ATK, 24, 20110),
      AT(Enemy_Table_ATK, 65, 128570),
      AT(Enemy_Leveling, 8, 0.9f),
      AT(Enemy_Leveling, 64, 0.75f),
      AT(m_Boss_Leveling, 4, 0.99f),
      AT(m_Boss_Leveling, 65, 0.4f),
      AT(Enemy_ATKLeveling, 6, 1),
      AT(Enemy_ATKLeveling, 62, 0.65f),
      AT(Boss_ATKLeveling, 48, 0.55f),
      AT(Boss_ATKLeveling, 60, 0.45f),
      AT(m_Boss_Leveling2, 0, 1.03f),
      AT(m_Boss_Leveling2, 1, 1),
      AT(m_Boss_Leveling2, 5, 0.85f),
      AT(m_Boss_Leveling2, 60, 0.75f),
      AT(Boss_ATKLeveling2, 0, 1),
      AT(Boss_ATKLeveling2, 1, 1.15f),
      AT(Boss_ATKLeveling2, 59, 0.64f),
      AT(Boss_ATKLeveling2, 60, 0.8f),
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;

  // These are single numbers, so AT, which indexes its argument, cannot take them. EXPECT_FLOAT_EQ
  // allows a few units in the last place; the integer values are compared exactly.
  EXPECT_FLOAT_EQ(gd.UnitGrowth_WTime, 0.02f);
  EXPECT_FLOAT_EQ(gd.UnitGrowth_Critical, 0.2f);
  EXPECT_FLOAT_EQ(gd.WeaponGrowth_Critical, 2.0f);
  EXPECT_FLOAT_EQ(gd.WeaponGrowth_Penetrate, 5.0f);
  EXPECT_EQ(gd.CastleHP_Init, 10000);
  EXPECT_EQ(gd.CastleDef_Init, 20);
  EXPECT_EQ(gd.CastleHeal_Init, 30);
  EXPECT_FLOAT_EQ(gd.TrophyGrowth_StimActTime2, 0.1f);
  EXPECT_FLOAT_EQ(gd.TrophyGrowth_StimCoolTime2, 0.2f);
  EXPECT_EQ(gd.TrophyGrowth_WeaponInitValue, 100);
  EXPECT_EQ(gd.TrophyGrowth_GoldPlus2, 2);
  EXPECT_EQ(gd.TrophyGrowth_WeaponPlus2, 4);
}

#undef AT

// Entries past what the readers reach hold the last value read, never a zero that would give
// an enemy no hit points or make a price free.
TEST_F(GameDataTables, EntriesNobodyReadsRepeatTheLastOneRead) {
  const GameData& gd = GameData::getInstance();
  // Stage level 660 gives tier (660 - 1) / 10 = 65, so entries 66 to 119 are filler. The last of
  // them is sampled here.
  EXPECT_EQ(gd.Enemy_Table_HP[119], gd.Enemy_Table_HP[65]);
  EXPECT_EQ(gd.Enemy_Table_ATK[100], gd.Enemy_Table_ATK[65]);
  EXPECT_EQ(gd.Enemy_Leveling[129], gd.Enemy_Leveling[65]);
  // This pair is filled from entry 60 on instead of 65, the same number as Boss_MaxLevel. Indices
  // 124 and 134 are the last entries of the two tables.
  EXPECT_EQ(gd.m_Boss_Leveling2[124], gd.m_Boss_Leveling2[60]);
  EXPECT_EQ(gd.Boss_ATKLeveling2[134], gd.Boss_ATKLeveling2[60]);
  // Level 149 pays entry 149 / 5 = 29, so the filler runs from 30 to 40.
  EXPECT_EQ(gd.Unit_LvUpCost[40], gd.Unit_LvUpCost[29]);
  // Whole rows are compared here, not single numbers. The filler copies row 8 rather than the row
  // just before it, so an edit to row 8 has to be repeated in the filler rows.
  EXPECT_EQ(gd.Skill_Range[10], gd.Skill_Range[8]);
  EXPECT_EQ(gd.Skill_LimitRange[11], gd.Skill_LimitRange[8]);
}

// Hero and lab prices are found by dividing the level by 5 and dropping the remainder: levels 1 to
// 4 give entry 0, level 5 gives entry 1. Weapons and rings use the level before the upgrade as the
// index.
TEST_F(GameDataTables, PricesByLevel) {
  const GameData& gd = GameData::getInstance();
  // Hero levels 1-4 pay entry 0, 145-149 entry 29.
  for (int lv = 1; lv <= 4; ++lv) EXPECT_EQ(gd.Unit_LvUpCost[lv / 5], 100);
  for (int lv = 145; lv <= 149; ++lv) EXPECT_EQ(gd.Unit_LvUpCost[lv / 5], 10000);
  // Tier 9 from level 9 to 10: 6240 coins and 99 copies; ring 3 from 0 to 1: 1 coin, 1 copy.
  EXPECT_EQ(gd.weaponLvUpGoldCost(9 + 1)[9], 6240);
  EXPECT_EQ(gd.Weapon_LvUpItemCost[9], 99);
  // Number 0 of the gold family prices rings, which is why weapon tier 9 asks for table 9 + 1.
  EXPECT_EQ(gd.weaponLvUpGoldCost(0)[0], 1);
  EXPECT_EQ(gd.Ring_LvUpCost[0], 1);
  // Lab level 199 of the castle's hit points pays entry 39; level 5 of any lab entry 1.
  EXPECT_EQ(gd.CastleHP_LvUpGreenCost[199 / 5], 80);
  // Level 5 is the first to leave entry 0, because 4 / 5 is 0. The labs share this index rule but
  // not their prices.
  EXPECT_EQ(gd.CastleDef_LvUpGreenCost[5 / 5], 2);
  EXPECT_EQ(gd.CastleHeal_LvUpGreenCost[5 / 5], 4);
  EXPECT_EQ(gd.StimActTime_LvUpGreenCost2[5 / 5], 2);
}

TEST_F(GameDataTables, WeaponsTrophiesDaysTipsAndTiers) {
  const GameData& gd = GameData::getInstance();
  // A Top-class hero holding tier 0: level 1 adds 160, level 10 adds 160 + 9 * 20.
  const auto weaponAtk = [&](int cls, int tier, int lv) {
    // Level 1 is the starting value itself, so growth counts lv - 1 times; a level of 0 would
    // subtract a step. Growth is linear here, without the ten-level bands of the hero and castle
    // values.
    return gd.weaponInitATK(cls)[tier] + gd.weaponGrowthATK(cls)[tier] * (lv - 1);
  };
  EXPECT_EQ(weaponAtk(3, 0, 1), 160);
  EXPECT_EQ(weaponAtk(3, 0, 10), 340);
  // Heroes 2 and 7 share element table 2: tier 3 is element 4.
  EXPECT_EQ(gd.weaponAttribute(2 % 5)[3], 4);
  EXPECT_EQ(gd.weaponAttribute(7 % 5)[3], 4);
  EXPECT_EQ(gd.uSkillAttackCount(4)[2], 4);

  // Streak days: day 1 40 green stones, day 3 60 blue stones, day 29 150 rubies.
  struct Day {
    int day, amount, currency;  // 0 blue, 1 green, 2 ruby
  };
  for (const Day& d : {Day{1, 40, 1}, Day{3, 60, 0}, Day{29, 150, 2}}) {
    // The day is the index as it stands, without subtracting 1, so day 1 reads entry 1.
    EXPECT_EQ(gd.DayGetItem[d.day], d.amount) << "day " << d.day;
    // The currency is not stored beside the amount but follows from the day: 1 % 3 is 1, 3 % 3 is
    // 0 and 29 % 3 is 2. This line touches no table; it pins that rule.
    EXPECT_EQ(d.day % 3, d.currency);
  }

  // Tips by stage level.
  const int tips[][2] = {{1, 1},    {115, 23}, {116, 25}, {200, 25},
                         {201, 24}, {210, 24}, {211, 25}, {660, 25}};
  // Five levels share a tip entry: (115 - 1) / 5 is 22 and (116 - 1) / 5 is 23. The levels chosen
  // sit on such edges, and 660 leads to entry 131 of the 260.
  for (const auto& t : tips) EXPECT_EQ(gd.StageTipNo[(t[0] - 1) / 5], t[1]) << "level " << t[0];

  // Stage levels 1-10 read enemy tier 0; 651-660 read tier 65, the last one.
  EXPECT_EQ(gd.Enemy_Table_HP[(10 - 1) / 10], 270);
  // Subtracting 1 first keeps level 10 in tier 0 with levels 1 to 9.
  EXPECT_EQ(gd.Enemy_Table_HP[(651 - 1) / 10], 36852790);
  // Ties the level limit to the tables. Raising MaxLevel to 661 would give tier 66, where the hit
  // points just repeat tier 65, so this check fails and calls for new entries.
  EXPECT_EQ((gd.MaxLevel - 1) / 10, 65);

  // Trophy and achievement families by number.
  EXPECT_EQ(gd.trophyNeed(3)[4], 54);
  EXPECT_EQ(gd.achievementNeed(3)[0], 25000);
}

}  // namespace
