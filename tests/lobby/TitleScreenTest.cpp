// The title screen of "MainMenu": heroes dressed by level, the silent mute toggles, the loading
// bar and tip, and the hand-over to the lobby without a press.
#include "LobbyFixture.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/PanelMain.hpp"
#include "lobby/SceneController.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace {

// The title starts a process: nothing of the game exists before it.
class Title : public ::testing::Test {
 protected:
  // Searches the world afresh on each call, so it turns null once the title has been replaced; the
  // tests use that as the sign of the hand-over.
  PanelMain* title() { return harness.world().findObjectOfType<PanelMain>(); }
  // Whatever the title should find in the store must be set before this call, because the scene is
  // loaded and runs its first frame here.
  void boot() {
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("MainMenu"));
    harness.frame();
    ASSERT_NE(title(), nullptr);
  }
  plat::testing::Harness harness;
};

TEST(TitleSkins, FollowTheHeroLevel) {
  // Both edges of each closed band are listed: 25 is the last level of p1 and 26 the first of p2,
  // while p5 runs from 100 to 149.
  const std::pair<int, const char*> cases[] = {{1, "p1"},  {25, "p1"},  {26, "p2"},  {50, "p2"},
                                               {51, "p3"}, {75, "p3"},  {76, "p4"},  {99, "p4"},
                                               {100, "p5"}, {149, "p5"}, {150, "p6"}};
  for (auto [level, skin] : cases) EXPECT_STREQ(PanelMain::skinForLevel(level), skin) << level;
}

TEST_F(Title, ShowsTheOpenHeroesDressedByTheirLevels) {
  harness.prefs().setInt(SaveKeys::UnitOpen(3), 1);
  harness.prefs().setInt(SaveKeys::UnitLv(3), 120);
  harness.prefs().setInt(SaveKeys::UnitOpen(8), 0);
  harness.prefs().setInt(SaveKeys::UnitOpen(0), 0);
  boot();
  PanelMain& t = *title();
  // Heroes 0, 3, 7 and 9 are shown. Hero 3 was opened above, and hero 0 appears although its
  // stored flag is 0, whereas hero 8 with the same 0 stays hidden.
  const bool expected[] = {true, false, false, true, false, false, false, true, false, true};
  for (int h = 0; h < 10; ++h) EXPECT_EQ(t.UnitImageObject[size_t(h)]->activeSelf(), expected[h]) << h;
  // Level 120 falls between 100 and 149, hence p5; hero 7 was given no level here and wears p1.
  EXPECT_EQ(t.skeletonGraphic[3]->skin(), "p5");
  EXPECT_EQ(t.skeletonGraphic[7]->skin(), "p1");
  EXPECT_EQ(t.btnStart->text, "Start");  // the title selects the language: real texts here
  EXPECT_EQ(t.loadingTxt->text, "Loading");
}

TEST_F(Title, TheMuteTogglesShowTheColdFlagsWithoutWritingThem) {
  harness.prefs().setInt(SaveKeys::isSoundOn, 1);
  harness.prefs().flush();
  boot();
  EXPECT_FALSE(title()->toggleMusic->isOn());  // the defaults of the moment
  EXPECT_EQ(harness.prefs().getInt(SaveKeys::isSoundOn), 1);
  EXPECT_EQ(GameData::getInstance().isSoundOn, 1);  // the saved flag governs the music
  // A change made after the start is written: switching this toggle on stores 1.
  title()->toggleSFX->setIsOn(true);
  EXPECT_EQ(harness.prefs().getInt(SaveKeys::isSfxOn), 1);
}

TEST_F(Title, LoadsTheLobbyBehindTheBarAndHandsOverOnItsOwn) {
  boot();
  PanelMain* t = title();
  plat::Image* bar = t->progressBar.get();
  EXPECT_FALSE(t->AlarmMessage->activeSelf());
  EXPECT_FALSE(t->BtnObject->activeSelf());
  float lowest = 1;
  bool sawTip = false;
  // Ends as soon as the title is gone; 200 frames is only the cap that keeps a stuck load from
  // looping forever.
  for (int frame = 0; frame < 200 && title(); ++frame) {
    lowest = std::min(lowest, bar->fillAmount());
    if (t->doneLoadingScenes && !sawTip) {
      sawTip = true;
      EXPECT_TRUE(t->AlarmMessage->activeSelf());
      EXPECT_EQ(t->loading_tip->text, Localization::Get("Loading_Tip"));
    }
    harness.frame();
    // The frame may have removed the title together with its bar, so the pointer is renewed only
    // while a title exists, and the loop condition ends the loop before an old one is read.
    if (title()) bar = title()->progressBar.get();
  }
  EXPECT_TRUE(sawTip);
  EXPECT_GE(lowest, 0.1f);
  EXPECT_EQ(title(), nullptr);  // the title is gone
  EXPECT_NE(SceneController::find(), nullptr);
  EXPECT_EQ(harness.prefs().getInt(SaveKeys::firstConnect), 1);
  EXPECT_EQ(GameData::getInstance().firstConnect, 1);
}

TEST_F(Title, LaterStartsShowTheSecondTip) {
  harness.prefs().setInt(SaveKeys::firstConnect, 1);
  boot();
  // The tip has to be read between the end of loading and the hand-over, so waiting stops at the
  // first frame where both conditions hold.
  harness.until([&] { return title() && title()->doneLoadingScenes; }, 100);
  EXPECT_EQ(title()->loading_tip->text, Localization::Get("Loading_Tip2"));
}

TEST_F(Title, TheSignInAnswerAfterTheTitleIsGoneOnlyLogs) {
  // The delay outlasts the 301 frames run before the title is checked, and the 501 frames run in
  // total leave room for the answer to arrive.
  harness.services().framesLater = 400;
  boot();
  harness.frames(300);  // the title is gone
  ASSERT_EQ(title(), nullptr);
  harness.frames(200);
  EXPECT_TRUE(harness.log().contains("Success"));
  EXPECT_FALSE(harness.log().contains("Success : "));  // never the player's name
}

}  // namespace
