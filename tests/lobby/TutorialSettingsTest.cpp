// The tutorial popup's paging and saved state, and the settings panel.
#include "LobbySceneFixture.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "core/musicScript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"

namespace {

class Tutorials : public LobbyScene {
 protected:
  // The lobby is already running when a test body begins, so the tests change gd directly instead
  // of preparing the store.
  Tutorials() { start(); }
  PanelTutorial& tut(const plat::Ref<plat::GameObject>& o) { return *o->getComponent<PanelTutorial>(); }
  void openSet(const plat::Ref<plat::GameObject>& o, int32_t set) {
    o->setActive(true);
    tut(o).DataUpdate(set);
  }
  // Calls the popup's handler directly rather than tapping through the event system, so whether
  // the button could really be reached is not tested. The name must exist under Window, because
  // the found transform is dereferenced at once.
  void pressOn(const plat::Ref<plat::GameObject>& o, const std::string& name) {
    tut(o).OnClick(&o->transform().find("Window/" + name)->gameObject());
  }
  // Reads the button's own active flag, which does not depend on whether its parents are active.
  bool btn(const plat::Ref<plat::Button>& b) { return b->gameObject().activeSelf(); }
  std::vector<bool> pages(const plat::Ref<plat::GameObject>& o) {
    std::vector<bool> out;
    for (const auto& p : tut(o).tutorpanels) out.push_back(p->activeSelf());
    return out;
  }
};

TEST_F(Tutorials, PagesOneAtATimeAndRecordsTheSetAtTheLastPage) {
  const auto& pop = lobby->PanelTutorial;
  // Page 7 lies outside the five pages of set 0, so opening has to switch off every page object
  // and not just those of the set.
  pop->getComponent<PanelTutorial>()->tutorpanels[7]->setActive(true);  // left on by a scene
  openSet(pop, 0);
  PanelTutorial& t = tut(pop);
  // An open tutorial holds the game still; each way of closing it must put a running time scale
  // back.
  EXPECT_EQ(harness.time().timeScale, 0.0f);
  EXPECT_EQ(text(t.PageTxt), "1/5");
  EXPECT_EQ(pages(pop), (std::vector<bool>{true, false, false, false, false, false, false, false,
                                           false, false}));
  EXPECT_FALSE(btn(t.btnPrev));
  EXPECT_FALSE(btn(t.btnPlay));
  EXPECT_TRUE(btn(t.btnSkip));
  // Page 5 is not on show yet, but its text and picture are already filled in: opening prepares
  // the pages of the set at once.
  EXPECT_EQ(text(t.tutorTxt[4]), "tutorTxt4");
  EXPECT_EQ(t.guideImage[4]->sprite, t.GuideSpr[4]);
  // The picture's caption is text of its page drawn over it, not part of the picture.
  auto caption = [&](size_t page) {
    plat::Transform* c = t.guideImage[page]->transform().find("CaptionBand/Caption");
    // A missing caption yields a readable mismatch in the comparison instead of a null
    // dereference.
    return c ? c->gameObject().getComponent<plat::Text>()->text : std::string("(none)");
  };
  EXPECT_EQ(caption(4), "tutorCap4");
  // Three presses lead to 2/5, 3/5 and 4/5, and none of them may record the set.
  for (int press = 1; press <= 3; ++press) {
    pressOn(pop, "btnNext");
    EXPECT_EQ(text(t.PageTxt), std::to_string(press + 1) + "/5");
    EXPECT_TRUE(btn(t.btnPrev));
    EXPECT_EQ(gd.TutorState[0], 0);
  }
  pressOn(pop, "btnNext");
  EXPECT_EQ(text(t.PageTxt), "5/5");
  EXPECT_FALSE(btn(t.btnNext));
  EXPECT_TRUE(btn(t.btnPlay));
  EXPECT_TRUE(pages(pop)[4]);
  // Reaching the last page is enough to record the set, in memory and flushed to the store, before
  // play is pressed.
  EXPECT_EQ(gd.TutorState[0], 1);
  EXPECT_EQ(saved(SaveKeys::TutorState(0)), 1);
  EXPECT_FALSE(harness.prefs().dirty());

  pressOn(pop, "btnPrev");  // back from the last page: next again, play stays
  EXPECT_EQ(text(t.PageTxt), "4/5");
  EXPECT_TRUE(btn(t.btnNext));
  EXPECT_TRUE(btn(t.btnPlay));
  pressOn(pop, "btnPrev");
  pressOn(pop, "btnPrev");
  pressOn(pop, "btnPrev");
  EXPECT_EQ(text(t.PageTxt), "1/5");
  EXPECT_FALSE(btn(t.btnPrev));

  // Changed while the popup is open, which shows that the speed is looked up on closing and not
  // remembered from the opening.
  gd.BattelSpeedNo = 3;
  pressOn(pop, "btnPlay");
  EXPECT_FALSE(shown(pop));
  EXPECT_FLOAT_EQ(harness.time().timeScale, 2.2f);  // the battle speed
}

TEST_F(Tutorials, SkippingRecordsTheSetAndResumesTheGame) {
  gd.BattelSpeedNo = 0;
  openSet(lobby->PanelTutorial, 0);
  pressOn(lobby->PanelTutorial, "btnSkip");
  EXPECT_EQ(saved(SaveKeys::TutorState(0)), 1);
  // Speed number 0 stands for a scale of 1.3, not for a stopped game.
  EXPECT_FLOAT_EQ(harness.time().timeScale, 1.3f);

  // The test mode takes precedence over BattelSpeedNo, which is still 0 here. The clamped 3 is
  // also written back to test_SpeedX in place of the 7.
  gd.test_SpeedMode = true;
  gd.test_SpeedX = 7;
  openSet(lobby->PanelTutorial, 0);
  pressOn(lobby->PanelTutorial, "btnSkip");
  EXPECT_FLOAT_EQ(harness.time().timeScale, 3.0f);  // the auto-test speed, clamped
  EXPECT_FLOAT_EQ(gd.test_SpeedX, 3.0f);

  // The test mode is still on with a speed of 3, yet closing this popup returns to 1.0: the battle
  // speed applies to the other popup only.
  openSet(lobby->GuideTutorial, 1);
  pressOn(lobby->GuideTutorial, "btnSkip");
  EXPECT_EQ(saved(SaveKeys::TutorState(1)), 1);
  EXPECT_EQ(harness.time().timeScale, 1.0f);
}

TEST_F(Tutorials, TheHelpHasTenPagesAndACloseButton) {
  const auto& pop = lobby->GuideTutorial;
  gd.LanguageNo = 1;
  openSet(pop, 2);
  PanelTutorial& t = tut(pop);
  EXPECT_EQ(text(t.PageTxt), "1/10");
  EXPECT_FALSE(btn(t.btnSkip));
  EXPECT_TRUE(btn(t.btnClose));
  EXPECT_EQ(t.guideImage[5]->sprite, t.GuideSpr[5]);  // Korean upgrade pictures
  EXPECT_EQ(text(t.tutorTxt[9]), "tutorTxt9");
  EXPECT_EQ(t.guideImage[9]->transform().find("CaptionBand/Caption")->gameObject()
                .getComponent<plat::Text>()->text,
            "tutorCap9");
  // Nine presses go from page 1 to page 10, and arriving there records set 2 just as it does for
  // the shorter sets.
  for (int i = 0; i < 9; ++i) pressOn(pop, "btnNext");
  EXPECT_EQ(text(t.PageTxt), "10/10");
  EXPECT_EQ(saved(SaveKeys::TutorState(2)), 1);
  pressOn(pop, "btnClose");
  EXPECT_EQ(harness.time().timeScale, 1.0f);

  // Reopening the same popup with a five-page set must undo what the help left behind: the page
  // count returns to 5 and the close button disappears. Under language 4 the first picture comes
  // from index 10.
  gd.LanguageNo = 4;
  openSet(pop, 1);
  EXPECT_EQ(t.guideImage[0]->sprite, t.GuideSpr[10]);
  EXPECT_FALSE(btn(t.btnClose));
  EXPECT_EQ(text(t.PageTxt), "1/5");
}

class Settings : public LobbyScene {
 protected:
  Settings() { start(); }
  SettingScript& set() { return *lobby->SettingPanel->getComponent<SettingScript>(); }
  // Goes through the lobby's own click handler, so the panel fills itself as it does for a player.
  void openPanel() { lobby->OnClick(&button("SettingBtn")); }
  plat::Toggle& lang(int i) { return *set().toggleLang[size_t(i)]; }
};

TEST_F(Settings, OpeningShowsTheSavedChoicesAndEveryChangeIsSavedAtOnce) {
  // The sound flag is inverted against its toggle: a stored 1 shows the music toggle off.
  gd.isSoundOn = 1;
  gd.BattelSpeedNo = 1;
  openPanel();
  ASSERT_TRUE(shown(lobby->SettingPanel));
  EXPECT_FALSE(set().toggleMusic->isOn());
  EXPECT_TRUE(set().toggleSFX->isOn());
  EXPECT_TRUE(lang(0).isOn());
  EXPECT_TRUE(set().toggleSpeed[1]->isOn());
  EXPECT_EQ(text(set().VerTxt), "Ver.1.0.7.5");
  EXPECT_EQ(text(set().ThanksTxt), "ThanksTxt");

  struct Step {
    plat::Toggle* toggle;
    bool on;
    std::string_view key;
    int32_t value;
  };
  // Both sound flags store the opposite of their toggle, so music on saves 0 and effects off saves
  // 1. Speed and language save the index of the toggle switched on.
  const Step steps[] = {
      {set().toggleMusic.get(), true, SaveKeys::isSoundOn, 0},
      {set().toggleSFX.get(), false, SaveKeys::isSfxOn, 1},
      {set().toggleSpeed[3].get(), true, SaveKeys::BattelSpeedNo, 3},
      {&lang(2), true, SaveKeys::LanguageNo, 2},
  };
  for (const Step& s : steps) {
    // Taken anew for each step, so every change has to cause a flush of its own and cannot pass on
    // an earlier one.
    const int flushes = harness.prefs().flushCount();
    s.toggle->setIsOn(s.on);
    EXPECT_EQ(saved(s.key), s.value) << s.key;
    EXPECT_GT(harness.prefs().flushCount(), flushes) << s.key;
    EXPECT_FALSE(harness.prefs().dirty());
  }
  EXPECT_EQ(gd.isSoundOn, 0);
  EXPECT_EQ(gd.isSfxOn, 1);
  EXPECT_EQ(gd.BattelSpeedNo, 3);
  EXPECT_EQ(gd.LanguageNo, 2);
  EXPECT_FALSE(lang(0).isOn());  // the group switched the old language off
}

TEST_F(Settings, OpeningThePanelLeavesThePlayingTrackRunning) {
  GameManager& gm = GameManager::getInstance();
  // The music host has to be assigned before InitMusic, and the track is fetched only after
  // playMusic has started it.
  gm.music2 = &musicScript::hostWithoutBoot().gameObject();
  gm.InitMusic();
  gm.playMusic(1);
  harness.realSeconds(2.0f);
  plat::AudioSource* track = gm.bgMusic2.get();
  ASSERT_NE(track, nullptr);
  // The second round covers reopening after a close, when the toggles already hold the values they
  // are given.
  for (int open = 0; open < 2; ++open) {
    const float before = track->time();
    openPanel();
    ASSERT_TRUE(shown(lobby->SettingPanel));
    EXPECT_TRUE(set().toggleMusic->isOn());
    harness.realSeconds(0.5f);
    EXPECT_TRUE(track->isPlaying()) << open;
    // A restarted track would fail here: after the two seconds above it would be back at about
    // 0.5, well below before + 0.4. The 0.1 left over allows for frame timing.
    EXPECT_GT(track->time(), before + 0.4f) << open;
    // A full fade value shows that the track is not merely still playing while being faded out.
    EXPECT_FLOAT_EQ(plat::Mixer::get().voiceFade(track->voice()), 1.0f) << open;
    set().OnClick(&at("LobbyCanvas/SettingPanel/Window/btnClose"));
    // Lets the close take effect before the panel is opened again.
    harness.frames(2);
  }
}

TEST_F(Settings, ALanguageChangeRedrawsEveryListAtOnceAndNothingOtherwise) {
  // The recorder stands in for the four lists and notes each redraw in order, so the checks below
  // cover both which lists are redrawn and how often.
  ScreenLog cards;
  fakeCards(cards);
  plat::GameObject& close = at("LobbyCanvas/SettingPanel/Window/btnClose");

  openPanel();
  set().toggleSpeed[3]->setIsOn(true);  // not a language: nothing to redraw
  EXPECT_TRUE(cards.calls.empty());
  // Nothing redraws the coin text at this point, so finding 1234 in it later proves that the
  // language change refreshed the lobby too.
  gd.Coin = 1234;
  lang(3).setIsOn(true);
  // Redrawn while the panel is still open: the lobby behind it reads the new language.
  EXPECT_TRUE(shown(lobby->SettingPanel));
  EXPECT_EQ(cards.calls, (std::vector<std::string>{"hero.DataUpdate()", "lab.DataUpdate()",
                                                   "shop.DataUpdate()", "trophy.DataUpdate()"}));
  EXPECT_EQ(text(lobby->CoinTxt), "1234");  // the lobby refresh ran first
  // Emptied so that whatever is recorded from here on can only come from closing the panel.
  cards.calls.clear();
  set().OnClick(&close);
  EXPECT_FALSE(shown(lobby->SettingPanel));
  EXPECT_TRUE(cards.calls.empty()) << "already redrawn: closing redraws nothing more";
}

}  // namespace
