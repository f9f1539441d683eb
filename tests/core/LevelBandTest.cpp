/*
 * Checks how a value grows with level in bands of ten, first with made-up numbers and then with
 * the real tables. LevelBand::steps() says how many steps a level has taken in one band, and
 * grow() adds those steps times the band's growth to a starting value. The band count passed to
 * grow() sets the level where growth stops.
 */
#include <gtest/gtest.h>

#include <array>

#include "CoreFixture.hpp"
#include "core/GameData.hpp"
#include "core/LevelBand.hpp"

namespace {

// Band 0 has nine steps because level 1 is the start; later bands have ten. Level 141 has taken
// ten steps in band 13 and one in band 14. Levels below 1 count as no steps.
TEST(LevelBand, StepsAtBandEdges) {
  struct Case {
    int level, band, steps;
  };
  const Case cases[] = {
      {1, 0, 0},    {1, 1, 0},     {2, 0, 1},    {2, 1, 0},     {10, 0, 9},   {10, 1, 0},
      {11, 0, 9},   {11, 1, 1},    {11, 2, 0},   {20, 1, 10},   {20, 2, 0},   {21, 1, 10},
      {21, 2, 1},   {141, 13, 10}, {141, 14, 1}, {150, 14, 10}, {150, 15, 0}, {100, 9, 10},
      {100, 10, 0}, {200, 19, 10}, {0, 0, 0},    {-5, 0, 0},    {-5, 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelBand::steps(c.level, c.band), c.steps)
        << "level " << c.level << " band " << c.band;
}

TEST(LevelBand, GrowSumsEveryBandUpToTheLevel) {
  // Powers of ten keep the bands apart in the sum: at level 40, 5 + 9 * 1 + 10 * 10 + 10 * 100 +
  // 10 * 1000 = 11114.
  const std::array<int32_t, 4> growth = {1, 10, 100, 1000};
  struct Case {
    int level, bands, value;
  };
  const Case cases[] = {
      {1, 4, 5},       // nothing gained
      {2, 4, 6},       // one step of band 0
      {10, 4, 14},     // band 0 full
      {11, 4, 24},     // first step of band 1
      {20, 4, 114},    // band 1 full
      {21, 4, 214},    // first step of band 2
      {40, 4, 11114},  // every band full
      {99, 4, 11114},  // beyond the last band gains nothing more
      {40, 2, 114},    // only the bands asked for
      {40, 9, 11114},  // never past the table's end
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelBand::grow(5, growth, c.bands, c.level), c.value) << "level " << c.level;
}

// The tier rises at 25, 50 and 100.
TEST(LevelBand, SkillTier) {
  const int cases[][2] = {{1, 0},  {24, 0},  {25, 1},  {49, 1}, {50, 2},
                          {99, 2}, {100, 3}, {150, 3}, {0, 0},  {-3, 0}};
  for (const auto& c : cases) EXPECT_EQ(LevelBand::skillTier(c[0]), c[1]) << "skill " << c[0];
}

using LevelBandOnTables = CoreFixture;

TEST_F(LevelBandOnTables, HeroAttackSkillAttackAndCastleValues) {
  const GameData& gd = GameData::getInstance();
  const auto heroAtk = [&](int cls, int level) {
    return LevelBand::grow(gd.Unit_InitTable_ATK[cls], gd.unitGrowthATK(cls), 15, level);
  };
  EXPECT_EQ(heroAtk(0, 1), 40);
  EXPECT_EQ(heroAtk(0, 12), 40 + 9 * 10 + 2 * 16);  // 162
  // Level 150 reads band 14 with ten steps and never band 15.
  int32_t top = 80 + 9 * 20;
  // Band 0 is already in top with its nine steps. Fifteen bands end at index 14, so entry 15 stays
  // out.
  for (int k = 1; k <= 14; ++k) top += 10 * gd.UnitGrowth_Top_ATK[k];
  EXPECT_EQ(heroAtk(3, 150), top);
  EXPECT_EQ(heroAtk(3, 150), heroAtk(3, 149) + gd.UnitGrowth_Top_ATK[14]);

  // Skill level 100 reads band 9 with ten steps and never band 10.
  const auto skillAtk = [&](int cls, int level) {
    return LevelBand::grow(gd.Unit_InitTable_SATK[cls], gd.unitGrowthSATK(cls), 10, level);
  };
  EXPECT_EQ(skillAtk(1, 100), skillAtk(1, 99) + gd.UnitGrowth_Mid_SATK[9]);
  // Level 101 would need band 10, which the count of 10 leaves out.
  EXPECT_EQ(skillAtk(1, 101), skillAtk(1, 100));

  const auto castleHp = [&](int level) {
    return LevelBand::grow(gd.CastleHP_Init, gd.CastleHPGrowth, 20, level);
  };
  EXPECT_EQ(castleHp(1), 10000);
  EXPECT_EQ(castleHp(11), 22000);
  // Bands 1 to 19 take ten steps each, and their growth is summed as an even series from 3000 to
  // 39000: 19 * 42000 / 2 = 399000, times 10. The total is 4009000.
  EXPECT_EQ(castleHp(200), 10000 + 9 * 1000 + 10 * (3000 + 39000) * 19 / 2);
  EXPECT_EQ(castleHp(201), castleHp(200));
  EXPECT_EQ(LevelBand::grow(gd.CastleDef_Init, gd.CastleDefGrowth, 10, 21), 20 + 90 + 200 + 40);
  EXPECT_EQ(LevelBand::grow(gd.CastleHeal_Init, gd.CastleHealGrowth, 10, 100),
            LevelBand::grow(gd.CastleHeal_Init, gd.CastleHealGrowth, 10, 99) + 660);
}

}  // namespace
