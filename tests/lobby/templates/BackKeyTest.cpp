// The template panels sit in the middle of the view and the back key closes the one on top the
// way its own close, cancel or resume button does.
#include <gtest/gtest.h>

#include <string>

#include "TemplatesFixture.hpp"

namespace {

class BackKey : public TemplatesScene {};

TEST_F(BackKey, ClosesEachPanelAsItsOwnWayOutDoes) {
  const float middle = float(h.device().screenWidth) / 2;
  for (const char* name : {"PanelBuy", "PanelNotEnoughCoin1", "PanelNotEnoughCoin2", "PanelReset",
                           "PanelSetting", "PanelTutor", "PanelStrore", "PanelWatchVideo"}) {
    SCOPED_TRACE(name);
    open(name);
    ASSERT_TRUE(shown(name));
    // Its window (the panel's first child) is centred in the view.
    plat::Transform* window = at(name).transform().children().front();
    const plat::Rect w = window->gameObject().getComponent<plat::RectTransform>()->screenRect();
    EXPECT_NEAR(w.center().x, middle, 1.0f);
    h.pressKey(plat::Key::Back);
    h.frames(90);  // some leave with a tween
    EXPECT_FALSE(shown(name));
  }
}

TEST_F(BackKey, ClosesOnlyThePanelOnTopAndResumesAPause) {
  click("Menu/btnPause");
  ASSERT_TRUE(shown("PanelPause"));
  EXPECT_EQ(h.time().timeScale, 0.0f);
  open("PanelReset");
  h.pressKey(plat::Key::Back);
  h.frames(3);
  EXPECT_FALSE(shown("PanelReset"));
  EXPECT_TRUE(shown("PanelPause")) << "the panel below stays";
  h.pressKey(plat::Key::Back);
  h.frames(3);
  EXPECT_FALSE(shown("PanelPause"));
  EXPECT_EQ(h.time().timeScale, 1.0f) << "closed as its resume button closes it";
}

}  // namespace
