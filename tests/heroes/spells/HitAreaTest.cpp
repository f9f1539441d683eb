// The hit effect's area hurt ("burning"): one tick with the default values on the second
// family's enemies in its rectangle, nothing for other enemies.
#include <gtest/gtest.h>

#include "SpellFixture.hpp"

namespace {

class HitAreaTest : public SpellFixture {};

TEST_F(HitAreaTest, ARunWithTheDefaultsHurtsTheSecondFamilyInTheRectangleOnce) {
  plat::GameObject* fx = pool_->PopFromPool("RoundHitYellow");
  fx->transform().setPosition({1, 1, 0});
  fx->setActive(true);
  Hit& hit = *fx->getComponent<Hit>();
  // Boxes span x ± 0.4 and y 0 … 1.2 from the feet; the rectangle is x 0 … 2, y 0 … 2.
  plat::GameObject& inside = enemy({0.5f, -1.1f, 0}, Family::Second);
  plat::GameObject& corner = enemy({2.35f, 1.9f, 0}, Family::Second);
  plat::GameObject& outside = enemy({2.45f, 1, 0}, Family::Second);
  plat::GameObject& first = enemy({1, 1, 0}, Family::First);
  enemy({1.2f, 1, 0}, Family::Live);
  const float tick = 80;  // what 11000 costs the second family
  hit.startRoutine("burning");
  EXPECT_FLOAT_EQ(lost(inside), 0) << "the first tick waits 0.01 s";
  h.frame();
  EXPECT_FLOAT_EQ(lost(inside), tick);
  EXPECT_FLOAT_EQ(lost(corner), tick);
  EXPECT_FLOAT_EQ(lost(outside), 0);
  EXPECT_TRUE(taken(first).taken.empty()) << "only the second family's component is called";
  EXPECT_FALSE(hit.isRoutineRunning("burning"));
  // The count is not restored: a second run hurts once more and ends.
  hit.startRoutine("burning");
  h.frames(10);
  EXPECT_FLOAT_EQ(lost(inside), 2 * tick);
  EXPECT_FALSE(hit.isRoutineRunning("burning"));
}

}  // namespace
