// The frame-time overlay: what a recorded GUI pass draws, and its smoothing on the real clock.
#include <gtest/gtest.h>

#include "devtools/FrameCheck.hpp"
#include "platform/gui/GuiRecorder.hpp"
#include "platform/testing/Harness.hpp"

namespace {

TEST(FrameCheck, LabelTextAndRectangleFromARecordedPass) {
  plat::testing::Harness h;
  h.device().screenWidth = 1920;
  h.device().screenHeight = 1080;
  auto& check = h.make("Overlay").addComponent<FrameCheck>();
  plat::GuiRecorder rec;
  plat::gui::Scope scope(rec);
  check.onGui();  // before any frame: nothing to divide by
  ASSERT_EQ(rec.calls.size(), 1u);
  EXPECT_EQ(rec.calls[0], "screen 0 0 1920 48 size 48 color 0 0 1 1 | \u2013");

  rec.clear();
  check.deltaTime = 1.0f / 60;
  h.device().screenWidth = 1280;
  h.device().screenHeight = 720;  // 720 * 2 / 45 = 32
  check.onGui();
  EXPECT_EQ(rec.calls, std::vector<std::string>{"screen 0 0 1280 32 size 32 color 0 0 1 1 | "
                                                "16.7 ms (60 fps)"});
  const struct {
    float dt;
    const char* text;
  } labels[] = {{0.1f, "100.0 ms (10 fps)"}, {0.0333f, "33.3 ms (30 fps)"},
                {0.0016f, "1.6 ms (625 fps)"}, {-1.0f, "\u2013"}};
  for (const auto& l : labels) EXPECT_EQ(FrameCheck::Label(l.dt), l.text) << l.dt;
  // Heights that do not divide evenly round down.
  rec.clear();
  h.device().screenHeight = 1000;  // 2000 / 45 = 44.4
  check.onGui();
  EXPECT_EQ(rec.calls.at(0).substr(0, 23), "screen 0 0 1280 44 size");
}

TEST(FrameCheck, SmoothsTheRealFrameTimeWhateverTheTimeScale) {
  plat::testing::Harness h;
  auto& check = h.make("Overlay").addComponent<FrameCheck>();
  h.time().timeScale = 0;
  h.frame();
  const float dt = h.time().unscaledDeltaTime;
  ASSERT_GT(dt, 0);
  // The first sample is a tenth of the frame time: a very high rate that settles.
  EXPECT_NEAR(check.deltaTime, dt * 0.1f, 1e-6f);
  h.frames(59);
  EXPECT_NEAR(check.deltaTime, dt, dt * 0.01f);
  h.time().timeScale = 3;
  h.frames(10);
  EXPECT_NEAR(check.deltaTime, dt, dt * 0.01f);
}

}  // namespace
