// The snowman's section of the proving ground, played out: the boss starts itself beside the
// generator, rests and rushes the real wall under the section's driver, and its death ends the
// field once.
#include <gtest/gtest.h>

#include <set>

#include "core/GameData.hpp"
#include "enemies/family1/Boss_Snowman.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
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
  EXPECT_TRUE(o->compareTag("enemy"));
  EXPECT_NEAR(o->transform().position().x, 11.5f, 0.1f);  // beside the generator
  EXPECT_TRUE(boss->stoneSnow && boss->myballsp);
  // Its walk in is the eye boss's and is played by the first family's section: this one goes
  // on from just out of reach of the wall's face.
  const plat::GameObject* w = plat::find("wallhitarea");
  ASSERT_NE(w, nullptr);
  const auto* box = w->getComponent<plat::BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  const float face = w->transform().position().x + box->offset.x + box->size.x / 2;
  o->transform().setPosition({face + 7.2f, o->transform().position().y, 0});
  std::set<int32_t> states;
  bool rolled = false;
  const bool ended = h.until(
      [&] {
        if (!boss->isDead) states.insert(boss->bossState);
        rolled = rolled || boss->invincible;
        return gd.isWin || gd.isFail;
      },
      60 * 60);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(gd.isWin);
  EXPECT_TRUE(states.contains(2) && states.contains(3));
  EXPECT_TRUE(rolled);
  EXPECT_LE(gd.Castle_Hp, castle - 500 + gd.Castle_Defence);  // a roll reached the wall
  // The boss goes 2 s after its death, as the result popup comes and stops game time: frames
  // are counted here, since game seconds no longer pass.
  EXPECT_TRUE(h.until([] { return plat::countWithTag("enemy") == 0; }, 60 * 3));
  EXPECT_EQ(h.log().count("win"), 1);
  for (const plat::LogLine& l : h.log().lines())
    EXPECT_LT(l.level, plat::LogLevel::Warning) << l.text;
}

}  // namespace
