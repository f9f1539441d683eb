// The lobby's Achievements button shows what the local game services hold: the twenty
// achievements by name and state, in the selected language; the panel's close button and the
// back key close it.
#include <gtest/gtest.h>

#include <string>

#include "LevelMenuFixture.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "lobby/AchievementsPanel.hpp"
#include "platform/ui/Text.hpp"

namespace {

class Achievements : public LevelMenuTest {
 protected:
  void start(int language) {
    startProcess([&] {
      for (int s = 0; s < 5; ++s) h().prefs().setInt("TutorState_" + std::to_string(s), 1);
      h().prefs().setInt("LanguageNo", language);
    });
  }
  std::string text(const std::string& path) {
    return at("AchievementsPanel/Window/" + path).getComponent<plat::Text>()->text;
  }
  void open() {
    tap("BottomBar/TrophyBtn");
    h().frames(30);
  }
};

TEST_F(Achievements, ShowsEachAchievementsNameAndStateInEveryLanguage) {
  for (int language = 0; language < 5; ++language) {
    SCOPED_TRACE("language " + std::to_string(language));
    start(language);
    // Two reached: the first weapon-clear step and the third survival step.
    const auto& ids = GameSettings::get().achievementIds;
    h().services().achievements[ids[0]] = 100;
    h().services().achievements[ids[12]] = 100;
    h().services().achievements[ids[13]] = 40;  // reported in part only: not reached
    open();
    ASSERT_TRUE(shown("AchievementsPanel"));
    // Not signed in yet: asked for now and again once the sign-in succeeds (one panel).
    EXPECT_EQ(h().services().achievementsShown, 2);
    EXPECT_EQ(text("Entries/Entry0/NameTxt"), Localization::Get("achievementGroup0") + " 1");
    EXPECT_EQ(text("Entries/Entry12/NameTxt"), Localization::Get("achievementGroup2") + " 3");
    EXPECT_EQ(text("Entries/Entry19/NameTxt"), Localization::Get("achievementGroup3") + " 5");
    const std::string reached = Localization::Get("achievementReached"),
                      open = Localization::Get("achievementOpen");
    EXPECT_NE(reached, "achievementReached") << "the table has the key";
    EXPECT_NE(reached, open);
    for (int i = 0; i < 20; ++i)
      EXPECT_EQ(text("Entries/Entry" + std::to_string(i) + "/StateTxt"),
                i == 0 || i == 12 ? reached : open)
          << i;
    EXPECT_NE(text("CountTxt").find("2"), std::string::npos) << text("CountTxt");
    if (language == 0) {
      EXPECT_EQ(text("Entries/Entry0/NameTxt"), "Weapon Master 1");
      EXPECT_EQ(text("CountTxt"), "2 / 20 reached");
    }
  }
}

TEST_F(Achievements, TheCloseButtonAndTheBackKeyCloseThePanelAndNothingElse) {
  start(4);
  open();
  ASSERT_TRUE(shown("AchievementsPanel"));
  tap("AchievementsPanel/Window/btnClose");
  h().frames(20);
  EXPECT_FALSE(shown("AchievementsPanel"));

  open();
  ASSERT_TRUE(shown("AchievementsPanel"));
  // While it is open the lobby's other buttons are not pressed through it.
  tap("BottomBar/btnMenu0");
  EXPECT_FALSE(shown("UnitScrollPanel"));
  h().pressKey(plat::Key::Back);
  h().frames(20);
  EXPECT_FALSE(shown("AchievementsPanel"));
  EXPECT_FALSE(shown("ConfirmPop")) << "the back key closed the panel, it did not ask to quit";
}

}  // namespace
