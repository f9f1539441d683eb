// Castle values from the lab levels across band edges, with the trophy bonuses.
#include "LobbyFixture.hpp"
#include "lobby/SceneController.hpp"

namespace {

using CastleValues = LobbyTest;

// The expected values are those of level 1 in each lab line with no trophy level raised, so a
// failure here points to changed defaults or first table entries.
TEST_F(CastleValues, DefaultsGiveTheStartingCastle) {
  rules.labDataUpdate();
  EXPECT_FLOAT_EQ(gd.Castle_Hp, 10000.0f);
  EXPECT_FLOAT_EQ(gd.Castle_Defence, 20.0f);
  EXPECT_FLOAT_EQ(gd.Castle_Heal, 30.0f);
  EXPECT_FLOAT_EQ(gd.StimActTimePlus, 0.1f);
  EXPECT_FLOAT_EQ(gd.StimCoolTimeMinus, 0.2f);
  EXPECT_EQ(gd.GoldPlus, 2);
  EXPECT_EQ(gd.WeaponPlus, 104);
}

TEST_F(CastleValues, LabLevelsAcrossBandEdgesAndTheTrophyBonus) {
  struct Case {
    const char* what;
    int32_t hpLevel, defLevel, healLevel, trophy1;
    int32_t hpInit;  // the table's start value, changed to reach an edge
    float hp, defence, heal;
  };
  // Hit points at level 10 are 10000 + 9 * 1000 = 19000, and the step to level 11 adds 3000 to
  // make 22000. The trophy percentage applies to the finished sum: 22000 + 5 % = 23100, and
  // 4009000 + 60 % = 6414400. It uses whole numbers, so 10001 * 5 / 100 gives 500, and 19 * 5 = 95
  // stays below 100 and adds 0.
  const Case cases[] = {
      {"hit points level 10: nine steps of band 0", 10, 1, 1, 0, 10000, 19000, 20, 30},
      {"hit points level 11 adds band 1 once", 11, 1, 1, 0, 10000, 22000, 20, 30},
      {"hit points level 200 fills band 19", 200, 1, 1, 0, 10000, 4009000, 20, 30},
      {"defence level 11, healing level 10", 1, 11, 10, 0, 10000, 10000, 130, 300},
      {"defence and healing at 100", 1, 100, 100, 0, 10000, 10000, 17510, 28500},
      {"5 % trophy on level 11", 11, 1, 1, 1, 10000, 23100, 20, 30},
      {"60 % trophy at the top", 200, 1, 1, 5, 10000, 6414400, 20, 30},
      {"bonus truncated: 10001 at 5 % gives 500", 1, 1, 1, 1, 10001, 10501, 20, 30},
      {"product below 100 gives nothing", 1, 1, 1, 1, 19, 19, 20, 30},
  };
  for (const Case& c : cases) {
    // The cases share one player data object, so each input is set again or the previous case
    // would leak into this one.
    gd.CastleHPLevel = c.hpLevel;
    gd.CastleDefLevel = c.defLevel;
    gd.CastleHealLevel = c.healLevel;
    gd.Trophy1_Level = c.trophy1;
    gd.CastleHP_Init = c.hpInit;
    rules.labDataUpdate();
    EXPECT_FLOAT_EQ(gd.Castle_Hp, c.hp) << c.what;
    EXPECT_FLOAT_EQ(gd.Castle_Defence, c.defence) << c.what;
    EXPECT_FLOAT_EQ(gd.Castle_Heal, c.heal) << c.what;
  }
}

TEST_F(CastleValues, LabBonusesAndTheCoinTrophy) {
  gd.StimActTimeLevel = 100;
  gd.StimCoolTimeLevel = 50;
  gd.GoldPlusLevel = 5;
  gd.Trophy6_Level = 5;
  gd.WeaponPlusLevel = 100;
  gd.Trophy3_Level = 5;  // boss kills change no castle value
  rules.labDataUpdate();
  EXPECT_FLOAT_EQ(gd.StimActTimePlus, 10.0f);
  EXPECT_FLOAT_EQ(gd.StimCoolTimeMinus, 10.0f);
  // Level 5 gives 2 * 4 + 2 = 10, and the coin trophy adds a flat 80 rather than a percentage,
  // which makes 90.
  EXPECT_EQ(gd.GoldPlus, 2 * 4 + 2 + 80);
  EXPECT_EQ(gd.WeaponPlus, 500);
  EXPECT_FLOAT_EQ(gd.Castle_Hp, 10000.0f);
}

TEST_F(CastleValues, TheLobbyResetsABattleWornCastleAndShowsItsHitPoints) {
  SceneController& lobby = harness.make("SceneController").addComponent<SceneController>();
  plat::Text& hp = makeText(harness, "HpTxt");
  lobby.HpTxt = &hp;
  gd.CastleHPLevel = 11;
  // The value is far from anything the levels produce, so the check fails if the lobby keeps or
  // adjusts the old hit points instead of recomputing them.
  gd.Castle_Hp = 35.5f;  // what a battle left
  lobby.LabDataUpdate();
  EXPECT_FLOAT_EQ(gd.Castle_Hp, 22000.0f);
  EXPECT_EQ(hp.text, "HP 22000");
}

}  // namespace
