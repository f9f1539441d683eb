// The hero-card list as a player moves it: its bottom row starts cut off under the viewport's
// edge, the mouse wheel and a finger's drag both bring it fully into view, and what the viewport
// clips cannot be tapped.
#include <gtest/gtest.h>

#include <string>

#include "LevelMenuFixture.hpp"
#include "platform/ui/RectMask.hpp"

namespace {

class HeroList : public LevelMenuTest {
 protected:
  void SetUp() override {
    startProcess([&] {
      for (int s = 0; s < 5; ++s) h().prefs().setInt("TutorState_" + std::to_string(s), 1);
    });
    tap("BottomBar/btnMenu0");
    ASSERT_TRUE(shown("UnitScrollPanel"));
    h().frames(30);  // past the panel's opening
  }
  static constexpr const char* kView = "UnitScrollPanel/Window/CardView";
  plat::Rect screenRect(const std::string& path) {
    return at(path).getComponent<plat::RectTransform>()->screenRect();
  }
  // How far the last row's bottom edge lies under the viewport's (≤ 0: fully in view).
  float lastRowCut() {
    return screenRect(kView).y - screenRect(std::string(kView) + "/Cards/UnitCard9").y;
  }
  // The last row in view: the viewport's clip holds all of its cards.
  void expectLastRowShown() {
    EXPECT_LE(lastRowCut(), 0.5f);
    for (int h = 5; h < 10; ++h) {
      const std::string card = std::string(kView) + "/Cards/UnitCard" + std::to_string(h);
      auto clip = plat::RectMask::clipOf(at(card));
      ASSERT_TRUE(clip) << card;
      EXPECT_LE(clip->y, screenRect(card).y + 0.5f) << card;
    }
  }
};

TEST_F(HeroList, TheWheelScrollsToTheLastRowAndBack) {
  ASSERT_GT(lastRowCut(), 1.0f) << "the last row starts cut by the viewport's edge";
  const plat::Vec2 over = screenRect(std::string(kView) + "/Cards/UnitCard7").center();
  h().input().feedMouseMove(over);
  for (int i = 0; i < 10; ++i) {
    h().input().feedWheel(-1);  // towards the player: the list moves up
    h().frame();
  }
  h().frames(2);
  expectLastRowShown();
  for (int i = 0; i < 10; ++i) {
    h().input().feedWheel(1);
    h().frame();
  }
  h().frames(2);
  EXPECT_GT(lastRowCut(), 1.0f) << "back at the top";
}

TEST_F(HeroList, ADragFromACardScrollsToTheLastRowAndWhatTheViewClipsIsNotHit) {
  // The cut-off upgrade button of the last row is not there for a finger.
  const std::string button = std::string(kView) + "/Cards/UnitCard7/UpgradeBtn";
  const plat::Rect cut = screenRect(button);
  ASSERT_LT(cut.y, screenRect(kView).y) << "the button starts below the viewport's edge";
  tap(button);
  EXPECT_FALSE(shown("UnitUpgradePop"));

  plat::Vec2 p = screenRect(std::string(kView) + "/Cards/UnitCard7").center();
  h().touchBegin(p);
  h().frame();
  for (int i = 0; i < 12; ++i) {
    p.y += 15;  // upwards on the screen (y grows upwards)
    h().touchMove(p);
    h().frame();
  }
  h().touchEnd(p);
  h().frames(30);
  expectLastRowShown();
  EXPECT_FALSE(shown("UnitUpgradePop")) << "a drag is not a tap";
  // Now in view, the same button opens its hero.
  tap(button);
  EXPECT_TRUE(shown("UnitUpgradePop"));
}

}  // namespace
