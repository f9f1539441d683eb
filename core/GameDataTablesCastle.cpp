// Battle speeds, castle and lab tuning, trophies, achievements, the daily reward, the shop and
// the loading tips.
#include "core/GameData.hpp"

void GameData::fillCastleTables() {
  BattelSpeed = {1.3f, 1.55f, 1.8f, 2.2f};

  CastleHP_Init = 10000;
  CastleDef_Init = 20;
  CastleHeal_Init = 30;

  // Per lab level, by level band. The last two bands of each table are beyond the top lab
  // level and never reached.
  CastleHPGrowth = {1000,  3000,  5000,  7000,  9000,  11000, 13000, 15000, 17000, 19000, 21000,
                    23000, 25000, 27000, 29000, 31000, 33000, 35000, 37000, 39000, 41000, 43000};
  CastleDefGrowth = {10, 20, 40, 70, 110, 160, 220, 290, 370, 460, 560, 560};
  CastleHealGrowth = {30, 60, 100, 150, 210, 280, 360, 450, 550, 660, 780, 780};

  TrophyGrowth_StimActTime2 = 0.1f;
  TrophyGrowth_StimCoolTime2 = 0.2f;
  TrophyGrowth_WeaponInitValue = 100;
  TrophyGrowth_GoldPlus2 = 2;
  TrophyGrowth_WeaponPlus2 = 4;

  CastleHP_LvUpGreenCost = {4,  4,  8,  8,  12, 12, 16, 16, 20, 20, 24, 24, 28, 28,
                            32, 32, 36, 36, 40, 40, 44, 44, 48, 48, 52, 52, 56, 56,
                            60, 60, 64, 64, 68, 68, 72, 72, 76, 76, 80, 80, 88, 88};
  CastleDef_LvUpGreenCost = {2,  2,  4,  4,  6,  6,  8,  8,  10, 10, 12,
                             12, 14, 14, 16, 16, 18, 18, 20, 20, 24, 24};
  CastleHeal_LvUpGreenCost = {2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22,
                              24, 26, 28, 30, 32, 34, 36, 38, 40, 44, 44};
  for (size_t i = 0; i < StimActTime_LvUpGreenCost2.size(); ++i)
    StimActTime_LvUpGreenCost2[i] = static_cast<int32_t>(i) + 1;
  StimCoolTime_LvUpGreenCost2 = StimActTime_LvUpGreenCost2;
  GoldPlus_LvUpGreenCost2 = CastleHeal_LvUpGreenCost;
  WeaponPlus_LvUpGreenCost2 = CastleHeal_LvUpGreenCost;

  // The last need entry and the last two effect entries repeat the top level's.
  Trophy0_Need = {5, 15, 30, 50, 70, 70};
  Trophy1_Need = {100, 200, 400, 800, 1600, 1600};
  Trophy2_Need = {25000, 50000, 100000, 200000, 400000, 400000};
  Trophy3_Need = {46, 48, 50, 52, 54, 54};
  Trophy4_Need = {4000, 8000, 16000, 32000, 64000, 64000};
  Trophy5_Need = {120, 180, 240, 300, 360, 360};
  Trophy6_Need = {50, 100, 200, 400, 800, 800};
  Trophy0_Effect = {0, 5, 10, 20, 40, 60, 60, 60};
  Trophy1_Effect = {0, 5, 10, 20, 40, 60, 60, 60};
  Trophy2_Effect = {0, 2, 4, 8, 16, 24, 24, 24};
  Trophy3_Effect = {0, 2, 2, 2, 2, 2, 2, 2};
  Trophy4_Effect = {0.0f, 0.2f, 0.4f, 0.8f, 1.6f, 2.4f, 2.4f, 2.4f};
  Trophy5_Effect = {0, 2, 4, 8, 16, 24, 24, 24};
  Trophy6_Effect = {0, 5, 10, 20, 40, 80, 80, 80};

  Achievement0_Need = {5, 15, 30, 50, 70, 70};
  Achievement1_Need = {46, 48, 50, 52, 54, 54};
  Achievement2_Need = {120, 180, 240, 300, 360, 360};
  Achievement3_Need = {25000, 50000, 100000, 200000, 400000, 400000};

  // Streak days 1 to 29; day 0 and days 30 on are never reached and repeat their neighbours.
  DayGetItem = {40,  40,  40,  60,  60,  60,  80,  80,  80,  90,  90,  90,  100,
                100, 100, 110, 110, 110, 120, 120, 120, 130, 130, 130, 140, 140,
                140, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150};

  // Index item - 300: coin packs 312-315, blue stones 316-319, green stones 320-323,
  // weapon packs of tiers 0-8 at 325-333 (copies are rolled), three stim packs at 334.
  // Numbers without an item hold 0.
  ShopItemCost = {};
  ShopItemGet = {};
  const int32_t packCost[4] = {20, 40, 80, 160};
  const int32_t coinPack[4] = {5500, 12000, 28000, 72000};
  const int32_t stonePack[4] = {55, 120, 280, 720};
  for (int i = 0; i < 4; ++i) {
    ShopItemCost[12 + i] = packCost[i];
    ShopItemCost[16 + i] = packCost[i];
    ShopItemCost[20 + i] = packCost[i];
    ShopItemGet[12 + i] = coinPack[i];
    ShopItemGet[16 + i] = stonePack[i];
    ShopItemGet[20 + i] = stonePack[i];
  }
  for (int tier = 0; tier <= 8; ++tier) ShopItemCost[25 + tier] = 10 + 5 * tier;
  ShopItemCost[34] = 10;

  // Tip by band of five stage levels: tips 1-23 through level 115, then 25, with tip 24 on
  // levels 201 to 210.
  for (size_t i = 0; i < StageTipNo.size(); ++i) {
    if (i <= 22)
      StageTipNo[i] = static_cast<int32_t>(i) + 1;
    else if (i == 40 || i == 41)
      StageTipNo[i] = 24;
    else
      StageTipNo[i] = 25;
  }
}
