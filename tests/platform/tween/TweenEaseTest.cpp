/*
 * Checks the easing curves against fixed numbers. A table of expected values at four times feeds a
 * parameterised test, which runs once for each row and also sends the ease through its name and
 * back. The plain tests then scan whole curves for their extremes and try a name that belongs to
 * no ease. No harness is needed, since a curve is computed from the time passed in.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Ease.hpp"

using namespace plat;

namespace {

struct EaseRow {
  Ease ease;
  float at0, at25, at50, at100;
};

// Values of the standard curves (back overshoot 1.70158, elastic period 0.3 / 0.45 for in-out).
const EaseRow kRows[] = {
    {Ease::Linear, 0.000000f, 0.250000f, 0.500000f, 1.000000f},
    {Ease::InSine, 0.000000f, 0.076120f, 0.292893f, 1.000000f},
    {Ease::OutSine, 0.000000f, 0.382683f, 0.707107f, 1.000000f},
    {Ease::InOutSine, 0.000000f, 0.146447f, 0.500000f, 1.000000f},
    {Ease::InQuad, 0.000000f, 0.062500f, 0.250000f, 1.000000f},
    {Ease::OutQuad, 0.000000f, 0.437500f, 0.750000f, 1.000000f},
    {Ease::InOutQuad, 0.000000f, 0.125000f, 0.500000f, 1.000000f},
    {Ease::InCubic, 0.000000f, 0.015625f, 0.125000f, 1.000000f},
    {Ease::OutCubic, 0.000000f, 0.578125f, 0.875000f, 1.000000f},
    {Ease::InOutCubic, 0.000000f, 0.062500f, 0.500000f, 1.000000f},
    {Ease::InQuart, 0.000000f, 0.003906f, 0.062500f, 1.000000f},
    {Ease::OutQuart, 0.000000f, 0.683594f, 0.937500f, 1.000000f},
    {Ease::InOutQuart, 0.000000f, 0.031250f, 0.500000f, 1.000000f},
    {Ease::InQuint, 0.000000f, 0.000977f, 0.031250f, 1.000000f},
    {Ease::OutQuint, 0.000000f, 0.762695f, 0.968750f, 1.000000f},
    {Ease::InOutQuint, 0.000000f, 0.015625f, 0.500000f, 1.000000f},
    {Ease::InExpo, 0.000000f, 0.005524f, 0.031250f, 1.000000f},
    {Ease::OutExpo, 0.000000f, 0.823223f, 0.968750f, 1.000000f},
    {Ease::InOutExpo, 0.000000f, 0.015625f, 0.500000f, 1.000000f},
    {Ease::InCirc, 0.000000f, 0.031754f, 0.133975f, 1.000000f},
    {Ease::OutCirc, 0.000000f, 0.661438f, 0.866025f, 1.000000f},
    {Ease::InOutCirc, 0.000000f, 0.066987f, 0.500000f, 1.000000f},
    {Ease::InBack, 0.000000f, -0.064137f, -0.087698f, 1.000000f},
    {Ease::OutBack, 0.000000f, 0.817410f, 1.087697f, 1.000000f},
    {Ease::InOutBack, 0.000000f, -0.099682f, 0.500000f, 1.000000f},
    {Ease::InElastic, 0.000000f, -0.005524f, -0.015625f, 1.000000f},
    {Ease::OutElastic, 0.000000f, 0.911612f, 1.015625f, 1.000000f},
    {Ease::InOutElastic, 0.000000f, 0.011969f, 0.500000f, 1.000000f},
    {Ease::InBounce, 0.000000f, 0.027344f, 0.234375f, 1.000000f},
    {Ease::OutBounce, 0.000000f, 0.472656f, 0.765625f, 1.000000f},
    {Ease::InOutBounce, 0.000000f, 0.117188f, 0.500000f, 1.000000f},
};

class EaseCurves : public ::testing::TestWithParam<EaseRow> {};

TEST_P(EaseCurves, MatchTheStandardCurve) {
  const EaseRow& r = GetParam();
  // The table is rounded to six decimals, so the values are compared within 1e-5.
  EXPECT_NEAR(easeValue(r.ease, 0.0f), r.at0, 1e-5f) << easeName(r.ease);
  EXPECT_NEAR(easeValue(r.ease, 0.25f), r.at25, 1e-5f) << easeName(r.ease);
  EXPECT_NEAR(easeValue(r.ease, 0.5f), r.at50, 1e-5f) << easeName(r.ease);
  EXPECT_NEAR(easeValue(r.ease, 1.0f), r.at100, 1e-5f) << easeName(r.ease);
  // Two eases sharing a name would fail here. The lookup is asserted because `back` has no value
  // until it succeeds.
  Ease back;
  ASSERT_TRUE(easeFromName(easeName(r.ease), back));
  EXPECT_EQ(back, r.ease);
}

INSTANTIATE_TEST_SUITE_P(All, EaseCurves, ::testing::ValuesIn(kRows));

// Samples the curve at 1001 even times, both ends included. A peak between two samples can be
// missed by a little, so callers leave some tolerance.
float extreme(Ease e, bool highest) {
  float best = highest ? -1e9f : 1e9f;
  for (int i = 0; i <= 1000; ++i) {
    float v = easeValue(e, float(i) / 1000.0f);
    best = highest ? std::max(best, v) : std::min(best, v);
  }
  return best;
}

TEST(EaseCurves, BackAndElasticOvershootOthersStayInside) {
  EXPECT_NEAR(extreme(Ease::OutBack, true), 1.1f, 0.005f);  // the classic 10 % overshoot
  // InBack is OutBack turned round, so its dip below 0 is as deep as the other's rise above 1.
  EXPECT_NEAR(extreme(Ease::InBack, false), -0.1f, 0.005f);
  EXPECT_GT(extreme(Ease::OutElastic, true), 1.3f);
  EXPECT_LT(extreme(Ease::InElastic, false), -0.3f);
  EXPECT_GT(extreme(Ease::InOutElastic, true), 1.1f);
  EXPECT_LT(extreme(Ease::InOutElastic, false), -0.1f);
  // A larger overshoot reaches further.
  EXPECT_GT(easeValue(Ease::OutBack, 0.5f, 3.0f), easeValue(Ease::OutBack, 0.5f));
  // Curves that must keep to the range; 1e-6 allows for float rounding.
  for (Ease e : {Ease::OutBounce, Ease::InOutQuint, Ease::OutExpo, Ease::InOutCirc}) {
    EXPECT_GE(extreme(e, false), -1e-6f) << easeName(e);
    EXPECT_LE(extreme(e, true), 1 + 1e-6f) << easeName(e);
  }
}

// A failed lookup returns false and leaves the caller's value as it was.
TEST(EaseCurves, UnknownNameIsRefused) {
  Ease e = Ease::Linear;
  EXPECT_FALSE(easeFromName("outBouncy", e));
  EXPECT_EQ(e, Ease::Linear);
}

}  // namespace
