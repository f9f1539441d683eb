// The template result panel: captions and sound by outcome, the stars the castle's hit points
// earn, the level advanced once however many "refreshView" messages arrive, and its buttons.
#include <gtest/gtest.h>

#include <vector>

#include "TemplatesFixture.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/PanelFade.hpp"
#include "lobby/templates/PanelGameOver.hpp"
#include "lobby/templates/TemplatesDemo.hpp"

namespace {

// Drives the result panel through the scene's own TemplatesDemo, then overrides the castle's hit
// points, so that a test chooses the outcome and the stars separately.
class ResultPanel : public TemplatesScene {
 protected:
  // A result as a finished battle opens it (the scene's driver instantiates the prefab).
  PanelGameOver& openResult(bool win, float hp, float maxHp) {
    auto& demo = panel<TemplatesDemo>("TemplatesDemo");
    if (win)
      demo.ShowWin(0);
    else
      demo.ShowLoss();
    // Written after the driver has opened the panel and before the frame that runs its start-up,
    // which is when the stars are worked out. Later values would miss that start-up.
    gd.Castle_Hp = hp;
    gd.Castle_MaxHp = maxHp;
    h.frame();  // its start-up
    plat::GameObject* o = h.world().find("PanelGameOver");
    EXPECT_NE(o, nullptr);
    return *o->getComponent<PanelGameOver>();
  }
  // A lit star has scale 1 and an unlit one 0, so -1 marks a missing star and matches neither.
  static float scaleOf(const plat::Ref<plat::GameObject>& star) {
    return star ? star->transform().localScale().x : -1;
  }
  // -1 stands for a key that was never saved; the levels used here are all positive.
  int savedInt(std::string_view key) { return h.prefs().getInt(key, -1); }
};

TEST_F(ResultPanel, StarsFollowTheHitPointsLeftOnAWin) {
  struct Case {
    bool win;
    float hp, maxHp;
    std::vector<float> stars;
  };
  // The limits are strict: more than 85, 70 and 50 percent earn the third, second and first star.
  // 86 of 100 gives three, 85 gives two, 70 gives one and 50 none. A maximum of 0 earns nothing,
  // and neither does a loss at full health.
  const Case cases[] = {
      {.win = true, .hp = 86, .maxHp = 100, .stars = {1, 1, 1}},
      {.win = true, .hp = 85, .maxHp = 100, .stars = {1, 1, 0}},
      {.win = true, .hp = 71, .maxHp = 100, .stars = {1, 1, 0}},
      {.win = true, .hp = 70, .maxHp = 100, .stars = {1, 0, 0}},
      {.win = true, .hp = 51, .maxHp = 100, .stars = {1, 0, 0}},
      {.win = true, .hp = 50, .maxHp = 100, .stars = {0, 0, 0}},
      {.win = true, .hp = 100, .maxHp = 0, .stars = {0, 0, 0}},  // no castle set up
      {.win = false, .hp = 100, .maxHp = 100, .stars = {0, 0, 0}},
  };
  for (const Case& c : cases) {
    PanelGameOver& result = openResult(c.win, c.hp, c.maxHp);
    EXPECT_EQ(
        (std::vector<float>{scaleOf(result.star1), scaleOf(result.star2), scaleOf(result.star3)}),
        c.stars)
        << "win " << c.win << ", hp " << c.hp << "/" << c.maxHp;
  }
}

TEST_F(ResultPanel, AWinCaptionsItselfStopsTimeAndSavesTheNextLevel) {
  // Both levels start equal, so this win is at the furthest stage reached and moves the two of
  // them from 4 to 5.
  gd.currentLevel = gd.passedLevel = 4;
  PanelGameOver& r = openResult(true, 90, 100);
  EXPECT_EQ(h.time().timeScale, 0.0f);
  EXPECT_EQ(sounds("win"), 1);
  EXPECT_EQ(sounds("gamefail"), 0);
  EXPECT_EQ(text(r.panelTitle), en("summary"));
  EXPECT_EQ(text(r.txt_title), en("missionAcc"));
  EXPECT_EQ(text(r.txt_totalkilled), en("totalKill"));
  EXPECT_EQ(at("PanelGameOver/_bg/btnright/Label").getComponent<plat::Text>()->text, en("btnOK"));
  EXPECT_EQ(text(r.txt_timeusedNum), "187s");  // the scene's battle
  EXPECT_EQ(text(r.txt_totalArrowNum), "342");
  EXPECT_EQ(text(r.txt_totalkilledNum), "58");
  EXPECT_EQ(gd.currentLevel, 5);
  EXPECT_EQ(gd.passedLevel, 5);
  EXPECT_EQ(savedInt(SaveKeys::passedLevel), 5);
  EXPECT_EQ(savedInt(SaveKeys::currentLevel), -1) << "only the stage reached is saved";
  // A store that is not dirty has no unwritten changes, so passedLevel has gone beyond memory by
  // the time the panel is up.
  EXPECT_FALSE(h.prefs().dirty()) << "the result is flushed";
}

TEST_F(ResultPanel, ALossAdvancesNothing) {
  gd.currentLevel = gd.passedLevel = 4;
  PanelGameOver& r = openResult(false, 0, 100);
  EXPECT_EQ(sounds("gamefail"), 1);
  EXPECT_EQ(text(r.txt_title), en("missionFail"));
  // Opening a lost result must not advance the level, and a message arriving afterwards must not
  // either.
  h.world().find("PanelGameOver")->sendMessage("refreshView");
  EXPECT_EQ(gd.currentLevel, 4);
  EXPECT_EQ(gd.passedLevel, 4);
  EXPECT_EQ(savedInt(SaveKeys::passedLevel), -1);
}

TEST_F(ResultPanel, RefreshViewFromEveryEnemyDeathAdvancesOnceAndRedraws) {
  gd.currentLevel = gd.passedLevel = 4;
  // Opening the panel already takes the level from 4 to 5. If the 25 messages below counted as
  // well, it would end at 30.
  PanelGameOver& r = openResult(true, 90, 100);
  // Changed from the scene's 58 after the panel was drawn, so a 59 on the label proves that the
  // messages redraw it.
  gd.EnemyStageKilled = 59;
  for (int death = 0; death < 25; ++death)
    h.world().find("PanelGameOver")->sendMessage("refreshView");
  EXPECT_EQ(gd.currentLevel, 5);
  EXPECT_EQ(gd.passedLevel, 5);
  EXPECT_EQ(text(r.txt_totalkilledNum), "59") << "the numbers still follow";
}

TEST_F(ResultPanel, TheLevelStopsAtTheLastAndAReplayKeepsTheLevelReached) {
  struct Case {
    int current, passed, wantCurrent, wantPassed;
  };
  // 660 is the last level, so a win there stays put while 659 still moves up. Replaying 3 after
  // reaching 10 leads on to 4 but leaves the level reached at 10, which a plain copy of the
  // current level would lower.
  const Case cases[] = {
      {.current = 660, .passed = 660, .wantCurrent = 660, .wantPassed = 660},
      {.current = 659, .passed = 659, .wantCurrent = 660, .wantPassed = 660},
      {.current = 3, .passed = 10, .wantCurrent = 4, .wantPassed = 10},
  };
  for (const Case& c : cases) {
    gd.currentLevel = c.current;
    gd.passedLevel = c.passed;
    openResult(true, 90, 100);
    EXPECT_EQ(gd.currentLevel, c.wantCurrent) << c.current << "/" << c.passed;
    EXPECT_EQ(gd.passedLevel, c.wantPassed) << c.current << "/" << c.passed;
  }
}

TEST_F(ResultPanel, OkFadesToTheLevelMenuAndEveryButtonClosesThePanel) {
  openResult(true, 90, 100);
  click("PanelGameOver/_bg/btnright");
  EXPECT_EQ(h.world().find("PanelGameOver"), nullptr);
  EXPECT_EQ(sounds("click"), 1);
  // A lookup from the world finds the fade while it is showing; the null expected at the end of
  // this test relies on the same behaviour.
  plat::GameObject* fade = h.world().find("FadeCanvas/panelFade");
  ASSERT_NE(fade, nullptr) << "the fade is shown";
  EXPECT_EQ(fade->getComponent<PanelFade>()->cScene, "LevelMenu");

  // Without this wait the first fade could still be showing and spoil the check that btnleft
  // starts none.
  h.realSeconds(2);  // the scene answers the cover with a reveal
  openResult(false, 0, 100);
  click("PanelGameOver/_bg/btnleft");
  EXPECT_EQ(h.world().find("PanelGameOver"), nullptr);
  EXPECT_EQ(h.world().find("FadeCanvas/panelFade"), nullptr) << "no fade for the other button";
}

TEST_F(ResultPanel, TheDeveloperRunGoesOnAtTheTestSpeedThenFades) {
  PanelGameOver& r = openResult(true, 90, 100);
  // Set before the routine starts, because the routine applies the speed in its first step.
  gd.test_SpeedX = 7;  // read as 3, as every reader clamps it
  r.startRoutine("test_AutoProceed");
  // The win had stopped the clock at 0; the routine sets it going at once, without waiting for a
  // frame.
  EXPECT_EQ(h.time().timeScale, 3.0f);
  // The two waits bracket the end of the run: the panel is still there after 5.9 game seconds and
  // gone after 6.1. At speed 3 that is about two real seconds.
  EXPECT_TRUE(h.gameSeconds(5.9f));
  EXPECT_NE(h.world().find("PanelGameOver"), nullptr);
  EXPECT_TRUE(h.gameSeconds(0.2f));
  h.frame();
  EXPECT_EQ(h.world().find("PanelGameOver"), nullptr);
  EXPECT_NE(h.world().find("FadeCanvas/panelFade"), nullptr);
}

}  // namespace
