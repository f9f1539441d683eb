// The castle wall: hits against defence and the shield, healing, the stim gauges and the stim
// pack, the speed button, the win check and survival's next wave, the finish codes, the
// result popup routine, the continue, the back key and the time stop under popups.
#include <gtest/gtest.h>

#include "WallFixture.hpp"
#include "platform/core/Format.hpp"
#include "platform/scene/World.hpp"

namespace {

class WallTest : public WallFixture {
 protected:
  // Equal level and passed mean a first attempt; a win on level 5 ends with finish code 0.
  void startStage(int level = 5, int passed = 5) {
    gd().currentLevel = level;
    gd().passedLevel = passed;
    manager->Screen2_Active();
  }
  void startMode(int mode) {
    // Mode 1 is the boss battle and 2 survival; other values start a stage.
    if (mode == 1)
      manager->BossScreen2_Active();
    else if (mode == 2)
      manager->SurvivalScreen2_Active();
    else
      manager->Screen2_Active();
  }
};

TEST_F(WallTest, HitsLessDefenceAndTheShield) {
  // infoAfter is damage less defence, kept with its fraction and even when negative: 1 - 3 = -2.
  // The castle loses only the whole part of a positive rest, so 10.7 - 3 = 7.7 takes 7 and leaves
  // 993, while a rest of 0.9 costs nothing. Under the shield the array still becomes 47, but no
  // hit points go.
  struct Case {
    const char* label;
    float damage;
    bool shield;
    float hpAfter, infoAfter;
  } cases[] = {
      {"exactly the defence", 3, false, 1000, 0},  {"defence and 0.9", 3.9f, false, 1000, 0.9f},
      {"10.7 against 3", 10.7f, false, 993, 7.7f}, {"below the defence", 1, false, 1000, -2},
      {"under the shield", 50, true, 1000, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    gd().Castle_Hp = 1000;
    startStage();
    if (c.shield) {
      // Setting the flag by hand and taking the retry path puts the shield up without playing a
      // loss first.
      gd().isFail = true;
      manager->Screen2_FailRetryActive();
    }
    // The stale text shows that the hit itself rewrites the label, even when no hit points are
    // lost.
    castle->txthp->text = "stale";
    EXPECT_NEAR(hit(c.damage), c.infoAfter, 1e-5f) << "the message's array is changed in place";
    EXPECT_FLOAT_EQ(gd().Castle_Hp, c.hpAfter);
    EXPECT_EQ(castle->txthp->text, plat::fmt::general(c.hpAfter) + "/1000");
    EXPECT_FLOAT_EQ(castle->hppbr->fillAmount(), c.hpAfter / 1000);
  }
}

TEST_F(WallTest, TheShieldLastsThirtyOneTicks) {
  startStage();
  hit(2000);
  ASSERT_TRUE(gd().isFail);
  manager->Screen2_FailRetryActive();
  const double t0 = h.time().time;
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 1000);
  EXPECT_TRUE(castle->ProtectEnable);
  EXPECT_EQ(castle->ProtectTimer, 30);
  // 30 ticks count the timer down, the 31st finds it at 0 and ends the shield.
  ASSERT_TRUE(h.until([&] { return castle->ProtectTimer == 0; }));
  // 30 ticks of 0.1 s make 3.0 s and the 31st makes 3.1 s; both lower bounds leave 0.05 s of
  // slack.
  EXPECT_GE(h.time().time - t0, 2.95);
  EXPECT_TRUE(castle->ProtectEnable);
  // The timer is at 0 but the flag is still on, and it is the flag that keeps the damage out.
  hit(13);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 1000);
  ASSERT_TRUE(h.until([&] { return !castle->ProtectEnable; }));
  EXPECT_GE(h.time().time - t0, 3.05);
  hit(13);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 990);
  // At the usual rate five seconds would bring two heals of 10, enough to return to 1000.
  h.gameSeconds(5);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 990) << "no healing after a continue";
}

TEST_F(WallTest, HealsEveryTwoSecondsUpToTheMaximum) {
  startStage();
  gd().Castle_Hp = 975;
  // 1.9 s and then 2.1 s bracket the first heal at 2 s. The later steps of 2 s keep that 0.1 s
  // margin, so each holds exactly one heal.
  h.gameSeconds(1.9f);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 975);
  h.gameSeconds(0.2f);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 985) << "10.5 heals 10";
  h.gameSeconds(2);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 995);
  // 995 + 10 would be 1005, so this heal is cut at the maximum.
  h.gameSeconds(2);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 1000);
  EXPECT_EQ(castle->txthp->text, "1000/1000");
}

TEST_F(WallTest, FinishCodesByModeAndLevel) {
  // Level 20 gives code 1 while passed is also 20, and 0 once passed is 21. The boss mode row
  // gives 3, and survival has no win, hence -1.
  struct Case {
    int mode, level, passed, code;
  } cases[] = {{0, 20, 20, 1}, {0, 20, 21, 0}, {0, 21, 21, 0},
               {0, 15, 40, 0}, {1, 20, 20, 3}, {2, 20, 20, -1}};
  for (const Case& c : cases)
    EXPECT_EQ(Wall::winCode(c.mode, c.level, c.passed), c.code) << c.mode << " " << c.level;

  // Modes 0 and 1 share a popup and differ in the fill call and the code, so the method name has
  // to be checked as well as the object.
  struct Fall {
    int mode;
    int code;
    plat::Ref<plat::GameObject> Wall::*popup;
    const char* fill;
  } falls[] = {{0, 2, &Wall::BattleFinishFailPop, "FailTxtUpdate"},
               {1, 4, &Wall::BattleFinishFailPop, "BossModeFailTxtUpdate"},
               {2, 5, &Wall::BattleFinishSurvivalFailPop, "SurvivalModeFailTxtUpdate"}};
  for (const Fall& f : falls) {
    SCOPED_TRACE(f.code);
    // The counts below must cover this fall alone, not the ones before it.
    CallLog::log().clear();
    gd().Castle_Hp = 1000;
    startMode(f.mode);
    hit(5000);
    EXPECT_TRUE(gd().isFail);
    EXPECT_TRUE(castle->isdead);
    EXPECT_FLOAT_EQ(gd().Castle_Hp, 0);
    EXPECT_FALSE(aimer->activeSelf());
    EXPECT_EQ(CallLog::count("Anim_die"), 3) << "slots 0, 1 and 7";
    // The popup is due 2 s after the fall; 1.9 s and 2.1 s bracket it.
    h.gameSeconds(1.9f);
    EXPECT_FALSE(popup(f.popup)->activeSelf());
    h.gameSeconds(0.2f);
    EXPECT_EQ(gd().BattleFinishFlag, f.code);
    EXPECT_TRUE(popup(f.popup)->activeSelf());
    EXPECT_EQ(CallLog::count(f.fill, popup(f.popup)), 1);
    // The next round expects the shared popup to be off again at 1.9 s, so the battle is left
    // through its exit first.
    manager->Screen2_GameOut();
  }
}

TEST_F(WallTest, WinDeclaredThreeSecondsAfterTheLastDeath) {
  startStage(20, 20);
  plat::GameObject& a = tagged("enemy");
  plat::GameObject& b = tagged("enemy");
  enemyDies(&a);
  h.gameSeconds(2);
  enemyDies(&b);  // moves the declaration
  // The first check at 0 s would declare the win at 3 s, but the second at 2 s moves it to 5 s.
  // The test looks at 4.9 s and again at 5.1 s.
  h.gameSeconds(2.9f);
  EXPECT_FALSE(gd().isWin);
  h.gameSeconds(0.2f);
  EXPECT_TRUE(gd().isWin);
  EXPECT_EQ(CallLog::count("Anim_win"), 3);
  h.gameSeconds(2.1f);
  EXPECT_EQ(gd().BattleFinishFlag, 1) << "level 20, first clear";
  EXPECT_TRUE(popup(&Wall::BattleFinishBossPop)->activeSelf());
}

TEST_F(WallTest, TheWinCheckWaitsWhileEnemiesAreLeft) {
  startStage();
  plat::GameObject& a = tagged("enemy");
  enemyDies();
  // 9.5 s is longer than three waits of 3 s. The test sends no further message once the enemy is
  // gone, so the win below shows that the check repeats by itself.
  h.gameSeconds(9.5f);
  EXPECT_FALSE(gd().isWin);
  a.setActive(false);
  h.gameSeconds(3.1f);
  EXPECT_TRUE(gd().isWin);
}

TEST_F(WallTest, ABattleIsSettledOnce) {
  startStage();
  enemyDies();
  h.gameSeconds(3.1f);
  ASSERT_TRUE(gd().isWin);
  // isWin is already set, so even a hit of 5000 must not turn the result into a loss.
  hit(5000);  // a late bullet after the win
  EXPECT_FALSE(gd().isFail);
  EXPECT_FALSE(castle->isdead);
  h.gameSeconds(2.1f);
  EXPECT_EQ(gd().BattleFinishFlag, 0);
  EXPECT_FALSE(popup(&Wall::BattleFinishFailPop)->activeSelf());

  manager->Screen2_GameOut();
  startStage();
  hit(5000);
  ASSERT_TRUE(gd().isFail);
  // The message goes straight to the wall, past the count of enemies, so only the loss already
  // declared can stop it.
  wall->sendMessage("gameWin");  // an older boss dying after the loss
  EXPECT_FALSE(gd().isWin);
  h.gameSeconds(2.1f);
  EXPECT_EQ(gd().BattleFinishFlag, 2);
}

TEST_F(WallTest, PerfectClearAtEightyPercent) {
  // The bound is inclusive: 800 of 1000 is 80 percent and counts, 799 does not. Boss mode adds
  // nothing even at full hit points.
  struct Case {
    int mode;
    float hp;
    int gain;
  } cases[] = {{0, 800, 1}, {0, 799, 0}, {1, 1000, 0}};
  for (const Case& c : cases) {
    gd().Castle_Hp = 1000;
    gd().CastleHealLevel = 0;  // no healing on the way to the win
    startMode(c.mode);
    // Set after the start, so that nothing the start does to the hit points can replace the value
    // under test.
    gd().Castle_Hp = c.hp;
    const int before = gd().Trophy1_Need_PerfectClear;
    enemyDies();
    // The streams' own end asks again, which may restart the 3 s check.
    ASSERT_TRUE(h.until([&] { return gd().isWin; }, 60 * 10));
    EXPECT_EQ(gd().Trophy1_Need_PerfectClear - before, c.gain) << c.hp;
    manager->Screen2_GameOut();
  }
}

TEST_F(WallTest, SurvivalsNextWaveFiveSecondsAfterTheCheckEvenWithEnemiesLeft) {
  manager->SurvivalScreen2_Active();
  tagged("enemy");
  auto waveRuns = [&] { return generator->isRoutineRunning("BCzombieGenerator1"); };
  // Without this stop the first wave's routine would still run, and waveRuns() would be true
  // before the next wave is due.
  generator->StopCoroutineAction();  // the first wave is done
  enemyDies();
  h.gameSeconds(4.9f);
  EXPECT_FALSE(waveRuns());
  h.gameSeconds(0.2f);
  EXPECT_TRUE(waveRuns()) << "the next wave is built";
  EXPECT_FALSE(gd().isWin) << "only a loss ends survival";

  generator->StopCoroutineAction();
  enemyDies();
  // The loss comes after the check was asked for, so the wave already pending has to be dropped.
  // 5.5 s is past its time.
  hit(5000);
  h.gameSeconds(5.5f);
  EXPECT_FALSE(waveRuns()) << "a lost battle builds no more waves";
}

TEST_F(WallTest, SpeedButtonStepsAfterItsLock) {
  // Starting at 2 lets three presses cover the last speed, the wrap from 3 to 0 and the step after
  // it.
  gd().BattelSpeedNo = 2;
  startStage();
  EXPECT_EQ(castle->SpeedTxt->text, "Fast");
  const struct {
    int index;
    const char* label;
  } want[] = {{3, "FFast"}, {0, "Slow"}, {1, "Normal"}};
  for (const auto& w : want) {
    speedBtn->press();
    EXPECT_EQ(gd().BattelSpeedNo, w.index);
    EXPECT_EQ(castle->SpeedTxt->text, w.label);
    EXPECT_FLOAT_EQ(plat::time().timeScale, gd().BattelSpeed[size_t(w.index)]);
    EXPECT_EQ(h.prefs().getInt("BattelSpeedNo", -1), w.index);
    // 30 frames is about half of the lock. The 32 frames after the refused press make 62 in all,
    // enough for the button to open again.
    h.frames(30);
    speedBtn->press();  // locked: refused
    EXPECT_EQ(gd().BattelSpeedNo, w.index);
    h.frames(32);  // the lock ends on the 61st frame, the button follows at the next step
  }
  castle->BattlePausePop->setActive(true);
  // The wait rules out the lock as the reason for the refusal, which leaves the popup.
  h.frames(62);
  speedBtn->press();
  EXPECT_EQ(gd().BattelSpeedNo, 1) << "nothing under a popup";
}

TEST_F(WallTest, StimGaugesFillSwitchAndDrain) {
  // The gauges are indexed by hero number and not by slot: hero 8 stands in slot 1 but uses
  // crazyExp[8].
  gd().equip_Hero = {0, 8, -1, -1, -1, -1, -1, -1, -1, -1};
  // A full gauge is 30, so the start value is cut to 25.
  gd().TotalHeroStim_InitTime[0] = 100;  // beyond the full gauge: starts 5 s short
  startStage();
  tagged("enemy", {4, 0, 0}, false);  // one enemy stays on the field: the battle goes on
  EXPECT_FLOAT_EQ(gd().crazyExp[0], 25);
  // Ticks of 0.1 s end on frames, so they count a little slower than the game clock.
  const double t0 = h.time().time;
  ASSERT_TRUE(h.until([&] { return gd().crazyMode[0]; }));
  // The missing 5 points fill at one a second; 4.9 allows for rounding.
  EXPECT_GT(h.time().time - t0, 4.9);
  const double t1 = h.time().time;
  ASSERT_TRUE(h.until([&] { return !gd().crazyMode[0]; }));
  EXPECT_GT(h.time().time - t1, 9.9) << "stim mode lasts its time";
  EXPECT_LT(h.time().time - t1, 13.0);

  gd().crazyExp[8] = 30;
  h.gameSeconds(0.1f);
  ASSERT_TRUE(gd().crazyMode[8]);
  // Four times the 10 s of an ordinary stim mode. The loss below is what ends it for hero 8 and
  // empties the gauge.
  h.gameSeconds(40);
  EXPECT_TRUE(gd().crazyMode[8]) << "hero 8 stays in stim mode";
  hit(5000);
  h.gameSeconds(0.1f);
  EXPECT_FALSE(gd().crazyMode[8]);
  EXPECT_FLOAT_EQ(gd().crazyExp[8], 0);
}

TEST_F(WallTest, StimPackFillsGaugesAndShortensCoolDowns) {
  gd().StimPackIn = 2;
  startStage();
  // A negative time and two empty masks make slot 1 look ready, while slot 0 is still cooling
  // down.
  skills->currentCoolTime[1] = -3;  // ready
  skills->CoolTimeMask[1]->setFillAmount(0);
  skills->BtnMask[1]->setFillAmount(0);
  const float left0 = skills->currentCoolTime[0];
  castle->StimPackOnclick();
  EXPECT_EQ(gd().StimPackIn, 1);
  EXPECT_EQ(h.prefs().getInt("StimPackIn", -1), 1);
  EXPECT_FLOAT_EQ(gd().crazyExp[0], 30);
  // The pack takes 6 s off a running cool-down. On slot 1 the same step would give -9, so the
  // result is held at 0.
  EXPECT_NEAR(skills->currentCoolTime[0], left0 - 6, 1e-4f);
  EXPECT_FLOAT_EQ(skills->currentCoolTime[1], 0) << "a ready skill stays at 0";
  EXPECT_FLOAT_EQ(skills->CoolTimeMask[1]->fillAmount(), 0);
}

TEST_F(WallTest, BackKeyPausesAndResumes) {
  startStage();
  h.gameSeconds(0.5f);
  castle->BackFunction();
  EXPECT_TRUE(castle->BattlePausePop->activeSelf());
  EXPECT_TRUE(gd().isPause);
  h.frames(3);
  EXPECT_FLOAT_EQ(plat::time().timeScale, 0) << "the next physics step stops game time";
  castle->BackFunction();
  EXPECT_FALSE(castle->BattlePausePop->activeSelf());
  EXPECT_FALSE(gd().isPause);
  EXPECT_GE(plat::time().timeScale, 1);

  castle->PanelTutorial->setActive(true);
  // The tutorial case is set up by hand, time stop included, so the back key has to both close the
  // panel and start time again.
  plat::time().timeScale = 0;
  castle->BackFunction();
  EXPECT_FALSE(castle->PanelTutorial->activeSelf());
  EXPECT_GE(plat::time().timeScale, 1);

  castle->BattleFinishPop->setActive(true);
  castle->BackFunction();
  EXPECT_FALSE(castle->BattlePausePop->activeSelf()) << "nothing under a result popup";
}

}  // namespace
