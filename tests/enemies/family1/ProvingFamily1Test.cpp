// The first family's section of the proving ground, played out: the kinds walk in, strike the
// real wall and die under the section's driver, the eye boss runs its moves, and its death ends
// the field once.
#include <gtest/gtest.h>

#include <set>

#include "core/GameData.hpp"
#include "enemies/family1/Boss_Eye.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "tests/ProvingSection.hpp"

namespace {

TEST(ProvingFamily1, TheSectionPlaysOutAndTheEyeBossEndsTheFieldOnce) {
  plat::testing::Harness h;
  ASSERT_TRUE(testing_support::loadProvingSection("ProvingFamily1"));
  h.frames(2);
  GameData& gd = GameData::getInstance();
  const float castle = gd.Castle_Hp;
  auto* boss = plat::find("boss_eye")->getComponent<Boss_Eye>();
  ASSERT_NE(boss, nullptr);
  std::set<int32_t> states;
  bool healer = false;
  const bool ended = h.until(
      [&] {
        if (!boss->isDead) states.insert(boss->bossState);
        healer = healer || plat::find("cureEye");
        return gd.isWin || gd.isFail;
      },
      60 * 300);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(gd.isWin);
  EXPECT_FALSE(gd.isFail);
  EXPECT_LT(gd.Castle_Hp, castle);  // the kinds reached the wall
  EXPECT_TRUE(states.contains(1) && states.contains(2) && states.contains(4));
  EXPECT_GE(gd.EnemyStageKilled, 16);
  // The result popup stops game time 2 s after the win: frames are counted from then on.
  h.gameSeconds(3, 60 * 4);
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
  EXPECT_EQ(h.log().count("win"), 1);
  for (const plat::LogLine& l : h.log().lines())
    EXPECT_LT(l.level, plat::LogLevel::Warning) << l.text;
}

}  // namespace
