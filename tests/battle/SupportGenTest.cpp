// The support spawner: a helper each time the castle falls below a threshold lowered by a fifth.
#include <gtest/gtest.h>

#include "BattleFixture.hpp"
#include "battle/SupportGen.hpp"

namespace {

class SupportGenTest : public BattleFixture {
 protected:
  SupportGenTest() {
    makePool({"AirA"});
    makeGenerator();
    gd().Castle_MaxHp = 1000;
    gd().Castle_Hp = 1000;
  }
  SupportGen& start(int level) {
    gd().currentLevel = level;
    SupportGen& s = h.make("support").addComponent<SupportGen>();
    h.frame();  // its start runs before the first frame
    return s;
  }
  int helpers() const { return int(StartRecorder::log().size()); }
};

TEST_F(SupportGenTest, SpawnsAtSeventyThenFiftySixThenFortyFivePercent) {
  SupportGen& s = start(10);
  EXPECT_TRUE(s.nSupport == 9 || s.nSupport == 10);
  gd().Castle_Hp = 701;
  h.gameSeconds(3);
  EXPECT_EQ(helpers(), 0);
  gd().Castle_Hp = 690;
  h.gameSeconds(1.05f);
  ASSERT_EQ(helpers(), 1);
  EXPECT_EQ(starts()[0].name, "AirA");
  EXPECT_NEAR(starts()[0].position.y - (-4.0f), 4.1f, 3.31f);  // its own height 0.8..7.4
  EXPECT_FLOAT_EQ(s.minHp, 0.56f);
  EXPECT_TRUE(s.iscooling);

  gd().Castle_Hp = 550;  // below the next threshold, but resting for 45 s
  h.gameSeconds(43);
  EXPECT_EQ(helpers(), 1);
  h.gameSeconds(3.1f);
  EXPECT_EQ(helpers(), 2);
  EXPECT_NEAR(s.minHp, 0.448f, 1e-6f);

  gd().Castle_Hp = 450;  // above 0.448: nothing more however long it waits
  h.gameSeconds(100);
  EXPECT_EQ(helpers(), 2);
  gd().Castle_Hp = 440;
  h.gameSeconds(1.05f);
  EXPECT_EQ(helpers(), 3);
}

TEST_F(SupportGenTest, HeldAtHalfItSpawnsTwiceThenWaits) {
  start(5);
  gd().Castle_Hp = 500;
  h.gameSeconds(1.05f);
  EXPECT_EQ(helpers(), 1);
  h.gameSeconds(46);
  EXPECT_EQ(helpers(), 2);
  h.gameSeconds(200);
  EXPECT_EQ(helpers(), 2);
}

TEST_F(SupportGenTest, ACountUsedUpEndsTheCheckAfterTheFirstSpawn) {
  // At level 1 the count starts at 0 or 1: either way exactly one helper comes.
  SupportGen& s = start(1);
  gd().Castle_Hp = 100;
  h.gameSeconds(1.05f);
  EXPECT_EQ(helpers(), 1);
  EXPECT_LE(s.nSupport, 0);
  EXPECT_FALSE(s.isRoutineRunning("check"));
  gd().Castle_Hp = 10;
  h.gameSeconds(100);
  EXPECT_EQ(helpers(), 1);
}

TEST_F(SupportGenTest, NoCastleYetMeansNoSpawn) {
  start(10);
  gd().Castle_MaxHp = 0;
  gd().Castle_Hp = 0;
  h.gameSeconds(5);
  EXPECT_EQ(helpers(), 0);
}

TEST_F(SupportGenTest, EveryBattleStartArmsItAfresh) {
  SupportGen& s = start(1);
  gd().Castle_Hp = 100;
  h.gameSeconds(1.05f);
  EXPECT_EQ(helpers(), 1);
  EXPECT_FALSE(s.isRoutineRunning("check"));  // used up in the first battle

  s.StopSupport();  // the battle is left
  gd().currentLevel = 3;
  s.newBattle();  // the next one starts, the castle mended
  EXPECT_TRUE(s.nSupport == 2 || s.nSupport == 3);
  EXPECT_FLOAT_EQ(s.minHp, 0.7f);
  EXPECT_FALSE(s.iscooling);
  h.gameSeconds(1.05f);
  EXPECT_EQ(helpers(), 2) << "the new battle gets its own helpers at once";

  s.StopSupport();
  h.gameSeconds(100);
  EXPECT_EQ(helpers(), 2) << "nothing comes once the battle is left";
}

TEST_F(SupportGenTest, OnlyHelpersThatCameAreCounted) {
  gd().currentLevel = 5;
  SupportGen& s = h.make("support2").addComponent<SupportGen>();
  h.frame();
  s.gen = nullptr;  // its generator is gone
  const int count = s.nSupport;
  gd().Castle_Hp = 100;
  h.gameSeconds(1.05f);
  EXPECT_EQ(s.nSupport, count);
  EXPECT_FLOAT_EQ(s.minHp, 0.7f) << "no step down for a helper that never came";
}

}  // namespace
