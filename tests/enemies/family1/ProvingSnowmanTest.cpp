// The snowman's section of the proving ground, played out: the boss walks in, rests and rushes
// the real wall under the section's driver, and its death ends the field once.
#include <gtest/gtest.h>

#include <set>

#include "core/GameData.hpp"
#include "enemies/family1/Boss_Snowman.hpp"
#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"
#include "tests/ProvingSection.hpp"

namespace {

TEST(ProvingSnowman, TheBossRestsAndRushesTheWallAndItsDeathEndsTheFieldOnce) {
  plat::testing::Harness h;
  ASSERT_TRUE(testing_support::loadProvingSection("ProvingSnowman"));
  h.frames(2);
  GameData& gd = GameData::getInstance();
  const float castle = gd.Castle_Hp;
  plat::GameObject* o = plat::find("boss_snowman");
  ASSERT_NE(o, nullptr);
  auto* boss = o->getComponent<Boss_Snowman>();
  ASSERT_NE(boss, nullptr);
  std::set<int32_t> states;
  bool rolled = false;
  const bool ended = h.until(
      [&] {
        if (!boss->isDead) states.insert(boss->bossState);
        rolled = rolled || boss->invincible;
        return gd.isWin || gd.isFail;
      },
      60 * 200);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(gd.isWin);
  EXPECT_TRUE(states.contains(2) && states.contains(3));
  EXPECT_TRUE(rolled);
  EXPECT_LE(gd.Castle_Hp, castle - 400);  // at least one roll reached the wall
  h.gameSeconds(3);
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
  EXPECT_EQ(h.log().count("win"), 1);
  for (const plat::LogLine& l : h.log().lines())
    EXPECT_LT(l.level, plat::LogLevel::Warning) << l.text;
}

}  // namespace
