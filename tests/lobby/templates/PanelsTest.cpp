// The template pause, reset, settings, store and video panels answer their buttons by name.
#include <gtest/gtest.h>

#include "TemplatesFixture.hpp"
#include "lobby/PanelFade.hpp"
#include "lobby/templates/PanelReset.hpp"
#include "lobby/templates/PanelSetting.hpp"
#include "lobby/templates/PanelWatchVideo.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace {

using Panels = TemplatesScene;

// Opening the panel only activates it, so the clock is stopped by hand; the 1 checked at the end
// then has to come from btnResume. Two buttons are pressed but one "click" is counted: btnLevel
// neither closes the panel, starts the clock nor makes that sound.
TEST_F(Panels, PauseResumesOnlyFromItsResumeButton) {
  open("PanelPause");
  h.time().timeScale = 0;
  EXPECT_EQ(at("PanelPause/Window/pauseTitle").getComponent<plat::Text>()->text, en("pauseTitle"));
  click("PanelPause/Window/btnLevel");
  EXPECT_TRUE(shown("PanelPause"));
  EXPECT_EQ(h.time().timeScale, 0.0f);
  click("PanelPause/Window/btnResume");
  EXPECT_FALSE(shown("PanelPause"));
  EXPECT_EQ(h.time().timeScale, 1.0f);
  EXPECT_EQ(sounds("click"), 1);
}

TEST_F(Panels, AConfirmedResetNeedsTheCoinsButTakesNone) {
  struct Case {
    int coins;
    bool notice;
  };
  // The limit is 3000 and counts as enough: 2999 raises the notice, 3000 does not.
  for (const Case c : {Case{2999, true}, Case{3000, false}, Case{0, true}}) {
    gd.Coin = c.coins;
    // The notice raised at 2999 would otherwise still be showing when the 3000 case expects none.
    at("PanelNotEnoughCoin1").setActive(false);
    open("PanelReset");
    click("PanelReset/Window/btnConfirm");
    EXPECT_FALSE(shown("PanelReset")) << c.coins;
    EXPECT_EQ(shown("PanelNotEnoughCoin1"), c.notice) << c.coins;
    EXPECT_EQ(gd.Coin, c.coins) << "a reset that resets nothing takes nothing";
  }
  open("PanelReset");
  EXPECT_EQ(at("PanelReset/Window/btnCancel/Label").getComponent<plat::Text>()->text,
            en("btnCancel"));
  click("PanelReset/Window/btnCancel");
  EXPECT_FALSE(shown("PanelReset"));
  // Three confirms and one cancel add up to a single "click".
  EXPECT_EQ(sounds("click"), 1);
}

TEST_F(Panels, SettingsShowTheSwitchesAndLeadToTheTutorialAndTheLevelMenu) {
  struct Case {
    int sound, sfx;
    bool musicOn, sfxOn;
  };
  // The stored flags are inverted: 0 means on. {1, 0} therefore switches the music off and leaves
  // the effects on.
  const Case cases[] = {{0, 0, true, true}, {1, 0, false, true}, {0, 1, true, false}};
  open("PanelSetting");
  auto& s = panel<PanelSetting>("PanelSetting");
  for (const Case& c : cases) {
    gd.isSoundOn = c.sound;
    gd.isSfxOn = c.sfx;
    // The panel has already started, so it has to be told to read the changed flags again.
    s.refresh();
    EXPECT_EQ(s.toggleMusicOn->isOn(), c.musicOn);
    EXPECT_EQ(s.toggleMusicOff->isOn(), !c.musicOn);
    EXPECT_EQ(s.toggleSFXOn->isOn(), c.sfxOn);
    EXPECT_EQ(s.toggleSFXOff->isOn(), !c.sfxOn);
  }
  gd.isSoundOn = gd.isSfxOn = 0;

  h.time().timeScale = 0;
  EXPECT_EQ(text(s.setTutorial), en("btnTutorial"));
  click("PanelSetting/Window/btnLevel");
  plat::GameObject* fade = h.world().find("FadeCanvas/panelFade");
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->getComponent<PanelFade>()->cScene, "LevelMenu");
  EXPECT_TRUE(shown("PanelSetting"));
  // Real time, since the game clock stands at 0; the fade runs out before the next press.
  h.realSeconds(2);

  // Stopped again so that the 1 read below must come from btnTutor.
  h.time().timeScale = 0;
  click("PanelSetting/Window/btnTutor");
  EXPECT_FALSE(shown("PanelSetting"));
  EXPECT_TRUE(shown("PanelTutor"));
  EXPECT_EQ(h.time().timeScale, 1.0f);
  EXPECT_EQ(sounds("menuclose"), 1);
}

// The fade is reached through its parent's transform, which also finds inactive children. It is
// switched on before the panel opens, because the reveal belongs to the panel's start-up.
TEST_F(Panels, SettingsRevealAShowingFadeAtStartUp) {
  plat::GameObject& fade =
      h.world().find("FadeCanvas")->transform().find("panelFade")->gameObject();
  fade.setActive(true);
  open("PanelSetting");
  h.realSeconds(0.6f);
  EXPECT_FALSE(fade.activeSelf()) << "revealed and hidden";
}

TEST_F(Panels, TheVideoOfferClosesOnNoAndOk) {
  open("PanelWatchVideo");
  auto& v = panel<PanelWatchVideo>("PanelWatchVideo");
  EXPECT_EQ(text(v.notCachedTitle), en("videoNotReadey"));
  // With no video ready, Yes opens the notCached box inside the offer and leaves the offer itself
  // open.
  click("PanelWatchVideo/Window/btnYes");
  EXPECT_TRUE(shown("PanelWatchVideo"));
  EXPECT_TRUE(shown("PanelWatchVideo/Window/notCached"));
  click("PanelWatchVideo/Window/notCached/btnOK");
  EXPECT_FALSE(shown("PanelWatchVideo"));
  // shown() would be false here anyway, as the parent is closed; activeSelf() proves that the box
  // itself was switched off and will not reappear with the next offer.
  EXPECT_FALSE(at("PanelWatchVideo/Window/notCached").activeSelf());
  open("PanelWatchVideo");
  click("PanelWatchVideo/Window/btnNo");
  EXPECT_FALSE(shown("PanelWatchVideo"));
  // Yes, OK and No were pressed, yet two clicks are counted.
  EXPECT_EQ(sounds("click"), 2);
}

}  // namespace

namespace {

TEST_F(Panels, TheScenesMenuOpensEachPanelWithTheMouse) {
  struct Case {
    const char* button;
    const char* panel;
    float timeScale;
  };
  // The last column is the clock after the press: the pause and settings entries stop it, the
  // others leave it at 1.
  const Case cases[] = {
      {"btnShop", "PanelBuy", 1},
      {"btnNotice1", "PanelNotEnoughCoin1", 1},
      {"btnNotice2", "PanelNotEnoughCoin2", 1},
      {"btnPause", "PanelPause", 0},
      {"btnReset", "PanelReset", 1},
      {"btnSetting", "PanelSetting", 0},
      {"btnStore", "PanelStrore", 1},
      {"btnVideo", "PanelWatchVideo", 1},
  };
  for (const Case& c : cases) {
    click(std::string("Menu/") + c.button);
    EXPECT_TRUE(shown(c.panel)) << c.button;
    EXPECT_EQ(h.time().timeScale, c.timeScale) << c.button;
    // Closing the panel and restarting the clock keep one case from covering the next button or
    // passing on its zero.
    at(c.panel).setActive(false);
    h.time().timeScale = 1;
  }
  click("Menu/btnWin90");
  // The result panel is created by the press, so it gets a further frame for its start-up before
  // its stars are read.
  h.frame();
  ASSERT_NE(h.world().find("PanelGameOver"), nullptr);
  EXPECT_EQ(at("PanelGameOver/_bg/starContainer2/star3").transform().localScale().x, 1.0f);
}

}  // namespace
