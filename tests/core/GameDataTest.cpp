/*
 * Checks the state object the game shares: one instance per process context, its values at
 * creation, access to numbered fields, and the arithmetic on currencies. The fixture's harness
 * supplies the context that getInstance() answers for, so a value written in one test does not
 * reach the next. The currency test works on plain integers and needs no context.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

#include "CoreFixture.hpp"
#include "core/GameData.hpp"
#include "platform/testing/Harness.hpp"

namespace {

using GameDataObject = CoreFixture;

TEST_F(GameDataObject, OneObjectPerProcess) {
  GameData& first = GameData::getInstance();
  first.Coin = 12345;
  EXPECT_EQ(&GameData::getInstance(), &first);
  EXPECT_EQ(GameData::getInstance().Coin, 12345);
}

// Contexts nest. While the inner harness lives, getInstance() answers with its fresh object; when
// the braces close, the fixture's object is current again with its 7 coins. Without the inner
// scope the last check would still see the second object.
TEST_F(GameDataObject, EachProcessStartsFromTheDefaults) {
  GameData::getInstance().Coin = 7;
  {
    plat::testing::Harness other;  // a new process
    EXPECT_EQ(GameData::getInstance().Coin, 100);
  }
  EXPECT_EQ(GameData::getInstance().Coin, 7);
}

TEST_F(GameDataObject, ValuesAtCreation) {
  const GameData& gd = GameData::getInstance();
  EXPECT_EQ(gd.Coin, 100);
  EXPECT_EQ(gd.BlueStone, 0);
  EXPECT_EQ(gd.GreenStone, 0);
  EXPECT_EQ(gd.Ruby, 0);
  EXPECT_EQ(gd.BattelSpeedNo, 0);
  EXPECT_EQ(gd.StimPackIn, 0);
  EXPECT_EQ(gd.currentLevel, 1);
  EXPECT_EQ(gd.Boss_currentLevel, 1);
  EXPECT_EQ(gd.testLevelingStage, 1);
  // The extra parentheses keep the macro from splitting the initializer at its commas.
  EXPECT_EQ(gd.equip_Hero, (std::array<int32_t, 10>{0, -1, -1, -1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(gd.UnitOpen, (std::array<int32_t, 10>{1, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
  for (int h = 0; h < 10; ++h) {
    EXPECT_EQ(gd.UnitLv[h], 1);
    EXPECT_EQ(gd.Skill_Lv[h], 1);
    EXPECT_EQ(gd.Ring_Equip[h], -1);
    EXPECT_EQ(gd.Weapon_Equip[h], 0);
    // Each hero starts with level 1 in entry 0, the one Weapon_Equip points at, and 0 in the rest.
    auto& line = GameData::getInstance().heroWeaponLv(h);
    EXPECT_EQ(line[0], 1) << "hero " << h;
    for (size_t t = 1; t < line.size(); ++t) EXPECT_EQ(line[t], 0);
  }
  // Labs start at 1, not 0: level 1 has no growth steps, so the castle begins with its initial
  // values.
  for (int lab : {gd.CastleHPLevel, gd.CastleDefLevel, gd.CastleHealLevel, gd.StimActTimeLevel,
                  gd.StimCoolTimeLevel, gd.GoldPlusLevel, gd.WeaponPlusLevel})
    EXPECT_EQ(lab, 1);
  EXPECT_EQ(gd.App_Version, "1.0.7.5");
  EXPECT_EQ(gd.MaxCoin, 9999999);
  EXPECT_EQ(gd.MaxRuby, 9999);
  EXPECT_EQ(gd.MaxLevel, 660);
  EXPECT_EQ(gd.Boss_MaxLevel, 60);
  EXPECT_EQ(gd.MaxPlayTime, 99999999);
  EXPECT_EQ(gd.OldcurrentLevel, 1);
  EXPECT_FLOAT_EQ(gd.timeScale, 1.0f);
  EXPECT_FLOAT_EQ(gd.test_SpeedX, 2.2f);
  EXPECT_FALSE(gd.test_SpeedMode || gd.test_StatMode || gd.test_DataDelAll ||
               gd.test_Disable_Missile);
}

TEST_F(GameDataObject, NumberedFamiliesReachTheirFields) {
  GameData& gd = GameData::getInstance();
  // Addresses are compared, not values, so a write through the number must land in the named field
  // itself.
  EXPECT_EQ(&gd.heroWeaponCount(4), &gd.Hero4_WeaponCount);
  EXPECT_EQ(&gd.heroWeaponLv(9), &gd.Hero9_WeaponLv);
  EXPECT_EQ(&gd.achievement(2), &gd.Achievement2);
  EXPECT_EQ(&gd.trophyLevel(6), &gd.Trophy6_Level);
  EXPECT_EQ(&gd.unitGrowthATK(2), &gd.UnitGrowth_High_ATK);
  EXPECT_EQ(&gd.weaponLvUpGoldCost(10), &gd.Weapon10_LvUpGoldCost);
  // Heroes run from 0 to 9. Numbers past either end throw.
  EXPECT_THROW(gd.heroWeaponLv(10), std::out_of_range);
  EXPECT_THROW(gd.trophyLevel(-1), std::out_of_range);
}

TEST(CurrencyArithmetic, GainsSaturateAndRespectCaps) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t total, gain, cap, uncapped, capped;
  };
  const Case cases[] = {
      {500, 100, 9999, 600, 600},
      {9900, 100, 9999, 10000, 9999},        // surplus lost
      {9999, 0, 9999, 9999, 9999},           // at the cap stays there
      {9998, 5, 9999, 10003, 9999},          // just below the cap: up to it
      {12000, 10, 9999, 12010, 12000},       // above the cap (uncapped gains) stays as it is
      {10050, 5, 9999, 10055, 10050},        // a battle's Ruby after a daily reward past the cap
      {12000, -30, 9999, 11970, 11970},      // a payment above the cap
      {kMax - 5, 10, kMax, kMax, kMax},      // no overflow
      {9999990, kMax, 9999999, kMax, 9999999},  // no overflow before the cap applies
      {100, -30, 9999, 70, 70},              // a payment
  };
  for (const Case& c : cases) {
    // addCurrency changes its first argument in place, so each variant gets its own copy. The cap
    // limits gains but never takes away what is already held: 12000 + 10 under a cap of 9999 stays
    // 12000, while a payment of 30 gives 11970.
    int32_t a = c.total, b = c.total;
    GameData::addCurrency(a, c.gain);
    GameData::addCurrency(b, c.gain, c.cap);
    EXPECT_EQ(a, c.uncapped) << c.total << " + " << c.gain;
    EXPECT_EQ(b, c.capped) << c.total << " + " << c.gain << " cap " << c.cap;
  }
  // Saturation also holds at the lower end, where the sum would otherwise wrap.
  EXPECT_EQ(GameData::addSaturated(std::numeric_limits<int32_t>::min(), -1),
            std::numeric_limits<int32_t>::min());
}

}  // namespace
