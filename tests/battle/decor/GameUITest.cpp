// The heads-up display's settings and pause buttons, its fade-in at start and its resume routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/decor/GameUI.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/musicScript.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/PanelAnimation.hpp"

namespace {

// Stands in for the fade panel's own component and only counts calls. The method is registered
// under the name "fadeOut", so a caller that knows just the name can reach it.
class FadeRecorder : public plat::Component {
  PLAT_COMPONENT(FadeRecorder)
 public:
  static void describe(plat::Describe<FadeRecorder>& d) {
    d.method("fadeOut", &FadeRecorder::fadeOut);
  }
  int fades = 0;
  void fadeOut() { ++fades; }
};

class GameUITest : public ::testing::Test {
 protected:
  // The active flags set here are what the tests measure against: pause and fade panels off
  // themselves, the settings panel off only through its parent. The panels are handed to the
  // GameUI before the one frame that runs its start, because start already uses panelFade.
  GameUITest() {
    // The sound host the boot scene makes, without its start (which would load the title).
    plat::GameObject& music = h.make("music");
    music.addComponent<musicScript>().setEnabled(false);
    GameManager::getInstance().music2 = &music;
    plat::GameObject& settingRoot = h.make("SettingRoot");
    settingRoot.setActive(false);
    plat::GameObject& setting = h.make("panelSettingbg", &settingRoot);
    settingAnim = &setting.addComponent<plat::PanelAnimation>();
    plat::GameObject& pause = h.make("panelPause");
    pauseAnim = &pause.addComponent<plat::PanelAnimation>();
    pause.setActive(false);
    plat::GameObject& fadeObj = h.make("panelFade");
    fade = &fadeObj.addComponent<FadeRecorder>();
    fadeObj.setActive(false);
    ui = &h.make("HUD").addComponent<GameUI>();
    ui->panelSettingbg = &setting;
    ui->panelPause = &pause;
    ui->panelFade = &fadeObj;
    btnsetting = &h.make("btnsetting");
    btnpause = &h.make("btnpause");
    other = &h.make("btnshop");
    h.frame();
  }
  // Effects played on the sound host since the game started.
  static bool played(const std::string& sfx) {
    // An entry shows that the effect was played at least once, not how often.
    return GameManager::getInstance().sfxdic.contains(sfx);
  }
  plat::testing::Harness h;
  plat::PanelAnimation* settingAnim = nullptr;
  plat::PanelAnimation* pauseAnim = nullptr;
  FadeRecorder* fade = nullptr;
  GameUI* ui = nullptr;
  plat::GameObject *btnsetting = nullptr, *btnpause = nullptr, *other = nullptr;
};

TEST_F(GameUITest, StartShowsTheFadePanelAndFadesIn) {
  EXPECT_TRUE(ui->panelFade->activeSelf());
  EXPECT_EQ(fade->fades, 1);
}

TEST_F(GameUITest, PauseStopsGameTimeAndAnimatesThePausePanelInOnRealTime) {
  ui->OnClick(btnpause);
  EXPECT_EQ(h.time().timeScale, 0);
  EXPECT_TRUE(ui->panelPause->activeSelf());
  EXPECT_TRUE(pauseAnim->isPlaying());
  EXPECT_TRUE(played("click"));
  // Real seconds, because game time stands at scale 0 and would never reach a wait counted in it.
  h.realSeconds(1);
  EXPECT_TRUE(pauseAnim->finished());  // it ran while the game stood still
  EXPECT_EQ(h.time().timeScale, 0);
}

TEST_F(GameUITest, SettingsStopGameTimeAndShowTheSettingsPanelsParent) {
  ui->OnClick(btnsetting);
  EXPECT_EQ(h.time().timeScale, 0);
  EXPECT_TRUE(ui->panelSettingbg->transform().parent()->gameObject().activeSelf());
  EXPECT_TRUE(settingAnim->isPlaying());
  EXPECT_TRUE(played("menuup"));
  EXPECT_FALSE(played("click"));
  EXPECT_FALSE(ui->panelPause->activeSelf());
}

TEST_F(GameUITest, OtherButtonsAndNoButtonDoNothing) {
  ui->OnClick(other);
  ui->OnClick(nullptr);
  EXPECT_EQ(h.time().timeScale, 1);
  EXPECT_FALSE(ui->panelPause->activeSelf());
  // The settings panel's own flag was never turned off, so only activeInHierarchy shows that its
  // parent still hides it.
  EXPECT_FALSE(ui->panelSettingbg->activeInHierarchy());
  EXPECT_TRUE(GameManager::getInstance().sfxdic.empty());
}

TEST_F(GameUITest, TheStartupRoutineRestoresThePlayersTimeScaleAfterOneAndAHalfSeconds) {
  GameData::getInstance().timeScale = 2;
  h.time().timeScale = 0.5f;
  ui->startRoutine("showOnStartup");
  h.gameSeconds(1.4f);
  EXPECT_EQ(h.time().timeScale, 0.5f);
  h.gameSeconds(0.2f);
  EXPECT_EQ(h.time().timeScale, 2);
}

}  // namespace
