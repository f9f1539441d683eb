// Hero, skill, weapon and ring tuning: base values, growth per level band, prices.
#include "core/GameData.hpp"

// Each table is assigned whole, so running this again puts the same numbers back. Many tables
// close with a copy of their last real entry; when that entry is retuned, the copy has to follow
// or the two top slots disagree.
void GameData::fillHeroTables() {
  // Ten entries, as many as the heroes GameManager loads, with values from 0 to 3. The four-entry
  // starting tables below have exactly that many slots, so a value of 4 would have no matching
  // entry there.
  Unit_Class_Growth = {0, 2, 1, 0, 1, 2, 1, 3, 3, 3};

  Unit_InitTable_ATK = {40, 50, 60, 80};
  Unit_InitTable_SATK = {160, 220, 300, 600};
  Unit_InitTable_WTime = {0.8f, 1.1f, 1.4f, 1.2f};
  Unit_InitTable_STime = {20.0f, 30.0f, 40.0f, 22.0f};
  UnitGrowth_STime = {0.1f, 0.1f, 0.2f, 0.2f};

  UnitGrowth_WTime = 0.02f;
  UnitGrowth_Critical = 0.2f;
  WeaponGrowth_Critical = 2.0f;
  WeaponGrowth_Penetrate = 5.0f;

  // The last entry of each band table repeats the one before it and is never reached.
  UnitGrowth_Low_ATK = {10,  16,  26,   42,   68,   110,  176,  280,
                        450, 720, 1160, 1860, 2960, 4750, 7600, 7600};
  // Each step is about 1.6 to 1.7 times the one before, and the four tables drift apart as they
  // go: the first Top entry is 2 times the Low one (20 against 10), the last almost 4 times (29760
  // against 7600).
  UnitGrowth_Mid_ATK = {12,  20,  32,   54,   88,   142,  230,   380,
                        600, 990, 1600, 2600, 4200, 6820, 11000, 11000};
  UnitGrowth_High_ATK = {15,  25,   40,   68,   112,  184,  302,   496,
                         814, 1340, 2200, 3600, 5900, 9680, 15850, 15850};
  UnitGrowth_Top_ATK = {20,   34,   58,   98,   164,   278,   468,   788,
                        1320, 2220, 3740, 6280, 10540, 17700, 29760, 29760};

  // These tables climb faster than the ATK ones, by a little over 2 times per entry, and have ten
  // distinct entries where those have fifteen. An index worked out for one set therefore does not
  // fit the other.
  UnitGrowth_Low_SATK = {40, 84, 180, 370, 780, 1640, 3450, 7250, 15220, 31960, 31960};
  UnitGrowth_Mid_SATK = {72, 150, 320, 690, 1460, 3000, 6570, 13930, 29520, 62580, 62580};
  UnitGrowth_High_SATK = {120, 260, 550, 1180, 2520, 5390, 11540, 24690, 52840, 113070, 113070};
  UnitGrowth_Top_SATK = {200, 440, 980, 2180, 4860, 10800, 24000, 53000, 118000, 262000, 262000};

  Weapon_InitTable_Low_ATK = {80,    360,   1020,   2500,   5700,  12440,
                              26440, 55210, 113920, 320000, 320000};
  Weapon_InitTable_Mid_ATK = {100,   380,   1030,   2530,   5930,  13650,
                              31110, 70460, 159120, 560000, 560000};
  Weapon_InitTable_High_ATK = {120,   420,   1190,   3070,   7540,  18010,
                               42410, 98970, 229700, 740000, 740000};
  Weapon_InitTable_Top_ATK = {160,   490,    1370,   3550,   8880,  21780,
                              52820, 127200, 304970, 940000, 940000};
  // The Low row doubles exactly at every step, from 20 to 10240, before its repeated last entry.
  // All four rows start at 20, so the rows differ only from the second entry on.
  WeaponGrowth_Low_ATK = {20, 40, 80, 160, 320, 640, 1280, 2560, 5120, 10240, 10240};
  WeaponGrowth_Mid_ATK = {20, 45, 102, 230, 520, 1160, 2620, 5900, 13280, 29900, 29900};
  WeaponGrowth_High_ATK = {20, 46, 106, 244, 562, 1290, 2970, 6840, 15730, 36190, 36190};
  WeaponGrowth_Top_ATK = {20, 48, 116, 274, 650, 1550, 3700, 8800, 20960, 49900, 49900};

  StimActTime = {8.0f, 10.0f, 9.0f, 8.0f, 9.0f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f};
  // Entries 0 to 5 are four times the matching StimActTime (8 gives 32, 9 gives 36), entries 6 to
  // 9 three times (10 gives 30). Changing one table alone breaks that ratio.
  StimCoolTime = {32.0f, 40.0f, 36.0f, 32.0f, 36.0f, 40.0f, 30.0f, 30.0f, 30.0f, 30.0f};

  // Ring r at level n gives Ring_InitTable[r] + Ring_Growth[r] * (n - 1).
  Ring_InitTable = {5.0f, 5.0f, 0.01f, 0.4f, 2.0f, 0.8f, 0.4f, 10.0f, 2.0f, 2.0f};
  // Copies the values as they stand here, so it must stay below the line that fills
  // Ring_InitTable. With growth equal to the base, level n is n times the base: ring 0 at level 3
  // gives 5 + 5 * 2 = 15.
  Ring_Growth = Ring_InitTable;

  // In these five rows the even indexes up to 8 hold 0, the odd ones up to 7 hold 1 to 4 once
  // each, and index 9 holds 5. Rows 0 to 3 are rotations, so no two of them agree at indexes 1, 3,
  // 5 or 7.
  WeaponAttribute_0 = {0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 5};
  WeaponAttribute_1 = {0, 4, 0, 1, 0, 2, 0, 3, 0, 5, 5};
  WeaponAttribute_2 = {0, 3, 0, 4, 0, 1, 0, 2, 0, 5, 5};
  WeaponAttribute_3 = {0, 2, 0, 3, 0, 4, 0, 1, 0, 5, 5};
  WeaponAttribute_4 = {0, 3, 0, 2, 0, 1, 0, 4, 0, 5, 5};

  USkillAttackCount_Unit0 = {5, 10, 20, 40, 40};
  USkillAttackCount_Unit1 = {3, 4, 10, 30, 30};
  USkillAttackCount_Unit2 = {2, 5, 10, 20, 20};
  USkillAttackCount_Unit3 = {5, 10, 20, 40, 40};
  USkillAttackCount_Unit4 = {1, 2, 4, 8, 8};
  USkillAttackCount_Unit5 = {1, 2, 4, 6, 6};
  USkillAttackCount_Unit6 = {2, 4, 8, 16, 16};
  USkillAttackCount_Unit7 = {2, 3, 4, 8, 8};
  USkillAttackCount_Unit7_1 = {2, 4, 8, 16, 16};  // also: burn percent per tick
  USkillAttackCount_Unit8 = {1, 2, 4, 8, 8};
  USkillAttackCount_Unit8_1 = {20, 40, 60, 80, 80};  // also: black-hole swallow chance
  USkillAttackCount_Unit9 = {1, 2, 3, 4, 4};
  USkillAttackCount_Unit9_1 = {4, 4, 5, 7, 7};

  // Rows 10 and 11 have no hero; they copy the shape of row 8.
  Skill_Range = {{
      {30, 2.5f, 30, 3.6f, 30, 5.2f, 30, 25},
      {30, 3, 30, 5, 30, 5, 30, 5},
      {30, 25, 30, 25, 30, 25, 30, 25},
      {4, 25, 8, 25, 8, 25, 30, 25},
      {4, 4, 4, 8, 8, 8, 30, 25},
      {2.5f, 25, 5, 25, 7.5f, 25, 30, 25},
      {2, 4, 2, 25, 4, 25, 8, 25},
      {30, 1.5f, 30, 3, 30, 6, 30, 25},
      {4, 4, 4, 8, 8, 8, 30, 25},
      {30, 4, 30, 4, 30, 5, 30, 25},
      {4, 4, 4, 8, 8, 8, 30, 25},
      {4, 4, 4, 8, 8, 8, 30, 25},
  }};
  // Same layout as Skill_Range, twelve rows of eight. No number here is larger than the one at the
  // same place there, so lowering a range means checking its limit too.
  Skill_LimitRange = {{
      {2.5f, 2.5f, 3.6f, 3.6f, 5.2f, 5.2f, 7.5f, 7.5f},
      {3, 3, 5, 5, 5, 5, 5, 5},
      {1, 1, 1, 1, 1, 1, 1, 1},
      {4, 1, 8, 1, 8, 1, 15, 1},
      {4, 4, 4, 8, 8, 8, 1, 1},
      {2.5f, 2.5f, 5, 5, 7.5f, 7.5f, 15, 10.8f},
      {2, 4, 2, 8, 4, 8, 8, 8},
      {1, 1.5f, 1, 3, 1, 6, 1, 1},
      {4, 4, 4, 8, 8, 8, 1, 1},
      {1, 4, 1, 4, 1, 5, 1, 1},
      {4, 4, 4, 8, 8, 8, 1, 1},
      {4, 4, 4, 8, 8, 8, 1, 1},
  }};

  // Heroes 0 and 7 to 9 are open from the start: entries 0 and 7 are never consulted.
  UnitOpenStage = {1, 2, 10, 20, 40, 80, 160, 320};

  // Entries 30 to 40 are never reached (level 150 and above read entry 29).
  Unit_LvUpCost = {100,   100,   200,   200,   300,   300,   500,   500,   700,   700,   1000,
                   1000,  1400,  1400,  1800,  1800,  2600,  2600,  3400,  3400,  4400,  4400,
                   5600,  5600,  6800,  6800,  8400,  8400,  10000, 10000, 10000, 10000, 10000,
                   10000, 10000, 10000, 10000, 10000, 10000, 10000, 10000};
  Skill_LvUpCost = {2, 2, 4, 4, 6, 6, 10, 10, 14, 14, 20, 20, 28, 28, 36, 36, 48, 48, 64, 64, 72};

  // This row is the diagonal of the ten below: entry i equals entry i of row i, such as 200 from
  // Weapon3 at index 3 and 7440 from Weapon10 at index 10. A new price on that diagonal belongs
  // here as well.
  Weapon0_LvUpGoldCost = {1, 20, 60, 200, 420, 800, 1300, 2040, 2940, 4160, 7440, 7440};
  Weapon1_LvUpGoldCost = {1, 20, 30, 50, 70, 100, 130, 170, 210, 260, 310, 310};
  // From index 1 on, this and the later rows are Weapon1's prices times 2, 4, 6, 8, 10, 12, 14, 16
  // and 24. At index 5, 100 becomes 200 here and 2400 in Weapon10.
  Weapon2_LvUpGoldCost = {1, 40, 60, 100, 140, 200, 260, 340, 420, 520, 620, 620};
  Weapon3_LvUpGoldCost = {1, 80, 120, 200, 280, 400, 520, 680, 840, 1040, 1240, 1240};
  Weapon4_LvUpGoldCost = {1, 120, 180, 300, 420, 600, 780, 1020, 1260, 1560, 1860, 1860};
  Weapon5_LvUpGoldCost = {1, 160, 240, 400, 560, 800, 1040, 1360, 1680, 2080, 2480, 2480};
  Weapon6_LvUpGoldCost = {1, 200, 300, 500, 700, 1000, 1300, 1700, 2100, 2600, 3100, 3100};
  Weapon7_LvUpGoldCost = {1, 240, 360, 600, 840, 1200, 1560, 2040, 2520, 3120, 3720, 3720};
  Weapon8_LvUpGoldCost = {1, 280, 420, 700, 980, 1400, 1820, 2380, 2940, 3640, 4340, 4340};
  Weapon9_LvUpGoldCost = {1, 320, 480, 800, 1120, 1600, 2080, 2720, 3360, 4160, 4960, 4960};
  Weapon10_LvUpGoldCost = {1, 480, 720, 1200, 1680, 2400, 3120, 4080, 5040, 6240, 7440, 7440};
  Weapon_LvUpItemCost = {5, 10, 20, 30, 40, 50, 60, 70, 80, 99, 99};
  Ring_LvUpCost = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10};

  RingGet = {1, 5, 8, 11, 14, 16, 16};

  // Plain literals: nothing recalculates them when a growth table above is changed.
  UnitStat_Max = {1825298.0f, 0.68f, 100.0f, 16.0f, 20.0f, 210.0f};
}
