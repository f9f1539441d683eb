// The test harness's own driving: waiting on game time ends even when game time stands still.
#include <gtest/gtest.h>

#include "platform/testing/Harness.hpp"

namespace {

TEST(Harness, WaitingOnGameTimeGivesUpWhenTheTimeScaleHoldsItStill) {
  plat::testing::Harness h;
  EXPECT_TRUE(h.gameSeconds(0.5f));
  h.time().timeScale = 0;
  const uint64_t before = h.time().frameCount;
  EXPECT_FALSE(h.gameSeconds(3));
  const uint64_t ran = h.time().frameCount - before;
  EXPECT_GE(ran, 60u * 60u);
  EXPECT_LE(ran, 60u * 60u + 1u) << "a minute of frames, not the whole cap";
  EXPECT_FALSE(h.gameSeconds(3, 10)) << "a smaller cap still holds";
  h.time().timeScale = 1;
  EXPECT_TRUE(h.gameSeconds(3));
}

}  // namespace
