// The draw order by height: as before on the field, saturated far off it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/render/HeightOrder.hpp"

namespace {

TEST(HeightOrder, FollowsTheHeightOnTheFieldAndSaturatesFarOffIt) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float y;
    int32_t base, order;
  } cases[] = {
      {0, 1000, 1000},
      {1.255f, 1000, 875},
      {-3.5f, 1000, 1350},
      {2.0f, 2000, 1800},
      {2.5e7f, 1000, 1000 - 1'000'000'000},  // beyond ±2.1e7 the hundredths pass 2^31
      {-2.5e7f, 1000, 1'000'000'000},
      {3e38f, 1000, 1000 - 1'000'000'000},
      {-inf, 1002, 1'000'000'000},
      {std::nanf(""), 1000, 1000},
  };
  for (const auto& c : cases) {
    const int32_t o = plat::heightOrder(c.y, c.base);
    EXPECT_EQ(o, c.order) << c.y;
    // The orders beside it (a bar above, a shadow below) stay in range.
    EXPECT_LT(int64_t(o) + 5000, int64_t(std::numeric_limits<int32_t>::max()));
    EXPECT_GT(int64_t(o) - 5000, int64_t(std::numeric_limits<int32_t>::min()));
  }
  EXPECT_EQ(plat::orderUnits(std::nanf("")), 0);
  EXPECT_EQ(plat::orderUnits(1e20f), plat::kMaxHeightOrder);
}

}  // namespace
