#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Image.hpp"
#include "tilemap/Ease.hpp"

namespace Delve {
namespace {

TEST(ModuleEaseCurves, EndpointsAndOvershootOfEveryCurve) {
  const float e10 = 1.0f / 1024, e11 = 1.0f / 2048;
  // Value at t = 0 and t = 1 for from 0, to 1; whether the curve leaves 0..1 on the way
  // (above 1 for overshoot, below 0 for "moves away first").
  const struct {
    EaseType type;
    float at0, at1;
    bool above, below;
  } cases[] = {
      {EaseType::Linear, 0, 1, false, false},
      {EaseType::SineIn, 0, 1, false, false},
      {EaseType::SineOut, 0, 1, false, false},
      {EaseType::SineInOut, 0, 1, false, false},
      {EaseType::QuadIn, 0, 1, false, false},
      {EaseType::QuadOut, 0, 1, false, false},
      {EaseType::QuadInOut, 0, 1, false, false},
      {EaseType::CubicIn, 0, 1, false, false},
      {EaseType::CubicOut, 0, 1, false, false},
      {EaseType::CubicInOut, 0, 1, false, false},
      {EaseType::QuartIn, 0, 1, false, false},
      {EaseType::QuartOut, 0, 1, false, false},
      {EaseType::QuartInOut, 0, 1, false, false},
      {EaseType::QuintIn, 0, 1, false, false},
      {EaseType::QuintOut, 0, 1, false, false},
      {EaseType::QuintInOut, 0, 1, false, false},
      {EaseType::ExpoIn, e10, 1, false, false},
      {EaseType::ExpoOut, 0, 1 - e10, false, false},
      {EaseType::ExpoInOut, e11, 1 - e11, false, false},
      {EaseType::CircIn, 0, 1, false, false},
      {EaseType::CircOut, 0, 1, false, false},
      {EaseType::CircInOut, 0, 1, false, false},
      {EaseType::BackIn, 0, 1, false, true},
      {EaseType::BackOut, 0, 1, true, false},
      {EaseType::BackInOut, 0, 1, true, true},
      {EaseType::ElasticIn, -e11, 1, false, true},
      {EaseType::ElasticOut, 0, 1 + e11, true, false},
      {EaseType::ElasticInOut, 0, 1, true, true},
      {EaseType::BounceIn, 0, 1, false, false},
      {EaseType::BounceOut, 0, 1, false, false},
      {EaseType::BounceInOut, 0, 1, false, false},
      {EaseType::Spring, 0, 1, true, false},
  };
  ASSERT_EQ(std::size(cases), size_t(EaseTypeCount));
  for (const auto& c : cases) {
    const int n = static_cast<int>(c.type);
    EXPECT_NEAR(Ease::Evaluate(c.type, 0, 1, 0), c.at0, 1e-4f) << n;
    EXPECT_NEAR(Ease::Evaluate(c.type, 0, 1, 1), c.at1, 1e-4f) << n;
    float hi = -10, lo = 10;
    for (int i = 0; i <= 1000; ++i) {
      const float v = Ease::Evaluate(c.type, 0, 1, float(i) / 1000);
      hi = std::max(hi, v);
      lo = std::min(lo, v);
    }
    EXPECT_EQ(hi > 1 + 1e-3f, c.above) << n << " max " << hi;
    EXPECT_EQ(lo < -1e-3f, c.below) << n << " min " << lo;
    // A reversed range mirrors the values; the change scales them.
    EXPECT_NEAR(Ease::Evaluate(c.type, 10, 30, 0.37f),
                10 + 20 * Ease::Evaluate(c.type, 0, 1, 0.37f), 1e-3f)
        << n;
  }
  // Exact ends where the curve promises them.
  EXPECT_EQ(Ease::Spring(3, 7, 1), 7.0f);
  EXPECT_EQ(Ease::Spring(3, 7, 0), 3.0f);
  EXPECT_EQ(Ease::Spring(3, 7, 5), 7.0f);  // t is limited to 0..1
  EXPECT_EQ(Ease::ExpoOut(0, 1, 1), 0.9990234375f);
  EXPECT_LT(std::fabs(Ease::ElasticInOut(0, 1, 0)), 1e-4f);
  EXPECT_LT(std::fabs(Ease::ElasticInOut(0, 1, 1) - 1), 1e-4f);
  // Limited curves never leave the range even outside 0..1.
  EXPECT_EQ(Ease::QuadIn(0, 1, 2), 1.0f);
  EXPECT_EQ(Ease::Linear(0, 1, -1), 0.0f);
  // Component-wise in three and four dimensions.
  EXPECT_EQ(Ease3::Evaluate(EaseType::QuadIn, {0, 2, 4}, {1, 4, 0}, 0.5f), Vector3(0.25f, 2.5f, 3));
  EXPECT_EQ(Ease4::Evaluate(EaseType::Linear, {0, 0, 0, 0}, {1, 2, 3, 4}, 2),
            (Vector4{1, 2, 3, 4}));
}

class EaseRunTest : public ::testing::Test {
 protected:
  plat::testing::Harness h{plat::testing::HarnessOptions{0.1f}};
  plat::Component& owner = h.make("Owner").addComponent<plat::Image>();
};

TEST_F(EaseRunTest, FirstStepInsideGoThenOneStepPerFrameAndCompleteOnce) {
  h.frame();  // a frame of 0.1 s has run, so Go steps with it
  std::vector<float> values;
  int completes = 0;
  Ease::Go(
      &owner, 0, 10, 0.4f, [&](float v) { values.push_back(v); }, [&] { ++completes; });
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NEAR(values[0], 2.5f, 1e-4f);
  h.frames(10);
  // t = 0.25, 0.5, 0.75, 1.0 (still <= 1), then 1.25 limited to 1.
  ASSERT_EQ(values.size(), 5u);
  EXPECT_NEAR(values[3], 10, 1e-4f);
  EXPECT_EQ(values[4], 10);
  EXPECT_EQ(completes, 1);
}

TEST_F(EaseRunTest, RepeatPingPongDelayAndForever) {
  h.frame();
  // Three forward-and-back cycles, complete once; a setter form ends each pass exactly.
  std::vector<float> ends;
  int completes = 0;
  plat::Component& mover = h.make("Mover").addComponent<plat::Image>();
  Ease3::GoPosition(&mover, {0, 0, 0}, {4, 0, 0}, 0.2f, {}, [&] { ++completes; },
                    {EaseType::Spring, 0, 3, true});
  int backAtStart = 0;
  bool wasAway = false;
  for (int i = 0; i < 40; ++i) {
    h.frame();
    const float x = mover.transform().localPosition().x;
    if (x != 0) wasAway = true;
    if (x == 0 && wasAway) {
      ++backAtStart;
      wasAway = false;
    }
  }
  EXPECT_EQ(backAtStart, 3);
  EXPECT_EQ(completes, 1);

  // Forever: complete after each cycle, never ends.
  int cycles = 0;
  const plat::RoutineId id = Ease::Go(
      &owner, 0, 1, 0.2f, [](float) {}, [&] { ++cycles; }, {EaseType::Linear, 0, 0});
  h.frames(40);
  EXPECT_GE(cycles, 10);
  owner.stopRoutine(id);
  const int stopped = cycles;
  h.frames(10);
  EXPECT_EQ(cycles, stopped);

  // Delay: nothing before it has passed (not even the first step inside Go).
  std::vector<float> values;
  Ease::Go(&owner, 0, 1, 0.1f, [&](float v) { values.push_back(v); }, {},
           {EaseType::Linear, 0.35f});
  EXPECT_TRUE(values.empty());
  h.frames(3);
  EXPECT_TRUE(values.empty());
  h.frames(2);
  EXPECT_FALSE(values.empty());

  // Below -1: no cycle, complete at once.
  int none = 0;
  Ease::Go(
      &owner, 0, 1, 1, [&](float) { ADD_FAILURE(); }, [&] { ++none; }, {EaseType::Linear, 0, -2});
  EXPECT_EQ(none, 1);
}

TEST_F(EaseRunTest, RealTimeTweensRunAtTimeScaleZero) {
  h.frame();
  h.time().timeScale = 0;
  h.frame();
  float scaled = -1, real = -1;
  Ease::Go(&owner, 0, 1, 0.5f, [&](float v) { scaled = v; });
  Ease::Go(&owner, 0, 1, 0.5f, [&](float v) { real = v; }, {},
           {EaseType::Linear, 0, 1, false, true});
  h.frames(3);
  EXPECT_EQ(scaled, 0);
  EXPECT_GT(real, 0.5f);
  // The scale form measures its own real time between steps.
  plat::Component& grower = h.make("Grower").addComponent<plat::Image>();
  Ease3::GoScale(&grower, {1, 1, 1}, {3, 3, 3}, 0.5f, {}, {},
                 {EaseType::Linear, 0, 1, false, true});
  h.realSeconds(1);
  EXPECT_EQ(grower.transform().localScale(), Vector3(3, 3, 3));
}

TEST_F(EaseRunTest, AlphaAndColourTargets) {
  h.frame();
  auto& image = static_cast<plat::Image&>(owner);
  image.color = {0.2f, 0.4f, 0.6f, 1};
  Ease::GoAlphaBy(&owner, -0.5f, 0.3f);
  h.frames(6);
  EXPECT_EQ(image.color.a, 0.5f);
  EXPECT_EQ(image.color.r, 0.2f);
  Ease3::GoColorTo(&owner, {1, 2, -1}, 0.2f);
  h.frames(5);
  EXPECT_EQ(image.color, Color(1, 1, 0, 0.5f));  // limited to 0..1, alpha kept

  // Without an image the main camera's background is tinted and keeps its alpha.
  plat::Camera& camera = h.make("Main Camera").addComponent<plat::Camera>();
  camera.backgroundColor = {0, 0, 0, 0.25f};
  plat::Component& bare = h.make("NoImage").addComponent<plat::SpriteRenderer>();
  h.frame();
  ASSERT_EQ(plat::Camera::main(), &camera);
  Ease3::GoColor(&bare, {0, 0, 0}, {0.5f, 1, 0.25f}, 0.2f);
  h.frames(5);
  EXPECT_EQ(camera.backgroundColor, Color(0.5f, 1, 0.25f, 0.25f));
  Ease4::GoColorBy(&bare, {0, 0, 0, 0.5f}, 0.2f);
  h.frames(5);
  EXPECT_EQ(camera.backgroundColor, Color(0.5f, 1, 0.25f, 0.75f));
  EXPECT_EQ(Ease::GetAlpha(&bare), 0.75f);
}

}  // namespace
}  // namespace Delve
