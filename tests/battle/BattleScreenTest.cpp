// The battle screens' life: the three starts, leaving for the next battle or the lobby, the
// continue, the clean-up, the back key, the music; and the battle input: the heroes' dash and
// shooting loops, finger-0 aiming, automatic aim, the captions, the clocks and the play time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "BattleScreenFixture.hpp"
#include "platform/scene/World.hpp"

namespace {

// Every test gets a fresh screen and an empty call log from the fixture's constructor. The helpers
// here read that log, so shots are counted from the attack calls made on a hero's image, not from
// missile objects.
class BattleScreen : public BattleScreenFixture {
 protected:
  // Attack calls on a figure's image since `from`.
  std::vector<double> shots(int hero, double from = 0) {
    // `hero` is the hero's number, not the slot it stands in: with the default equipment, slot 7's
    // hero is read with shots(2). `from` is game time on the harness clock, as in the log entries,
    // so a test takes h.time().time first to count only what follows.
    std::vector<double> out;
    for (const auto& c :
         CallLog::of("Anim_attack", &figures[hero]->transform().find("image")->gameObject()))
      if (c.time >= from) out.push_back(c.time);
    return out;
  }
  int routinesNamed(plat::Component& host, std::string_view name) {
    return host.isRoutineRunning(name) ? 1 : 0;
  }
};

// One way of starting a battle: the levels set beforehand, then the mode, music and caption
// expected after the call. `track` is written as music() returns it, one digit for each track, so
// "0010" means that only the third plays.
struct StartCase {
  const char* label;
  std::function<void(CanvasManager&)> start;
  int level, bossLevel, mode;
  const char* track;
  const char* caption;
};

TEST_F(BattleScreen, EachModeStartsTheSameWay) {
  // The levels are picked to separate the music rules. Stage 20, a tenth level, takes the fourth
  // track and stage 21 the third. Boss mode takes the fourth even at level 21, and survival takes
  // the third even at level 20. Survival's caption is empty at the start because its clock writes
  // the text later.
  const StartCase cases[] = {
      {"stage 20", [](CanvasManager& m) { m.Screen2_Active(); }, 20, 1, 0, "0001", "STAGE 2-10"},
      {"stage 21", [](CanvasManager& m) { m.Screen2_Active(); }, 21, 1, 0, "0010", "STAGE 3-1"},
      {"boss mode", [](CanvasManager& m) { m.BossScreen2_Active(); }, 21, 7, 1, "0001",
       "BOSS STAGE 7"},
      {"survival", [](CanvasManager& m) { m.SurvivalScreen2_Active(); }, 20, 1, 2, "0010", ""},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Going through the lobby first gives each case the same starting point: flag 1 and the second
    // track alone. The tracks checked after the start are therefore the work of that start and not
    // left over from the case before.
    manager->Screen1_Active();
    EXPECT_EQ(manager->screen2_Flag, 1);
    EXPECT_EQ(music(), "0100");
    gd().currentLevel = c.level;
    gd().Boss_currentLevel = c.bossLevel;
    // A wave number other than 0 shows who resets it: survival must bring it to 0, while the other
    // modes must leave the 4 alone.
    gd().SurvivalWave = 4;
    // Cleared after the return to the lobby, so the counts of 1 below cover this start alone.
    CallLog::log().clear();
    c.start(*manager);
    EXPECT_EQ(manager->screen2_Flag, 2);
    EXPECT_TRUE(battleCanvas->activeSelf());
    EXPECT_FALSE(lobbyCanvas->activeSelf());
    EXPECT_FLOAT_EQ(battleGroup->alpha, 1);
    EXPECT_TRUE(battleGroup->interactable);
    EXPECT_FLOAT_EQ(lobbyGroup->alpha, 0);
    EXPECT_EQ(gd().BattleMode, c.mode);
    EXPECT_EQ(gd().SurvivalWave, c.mode == 2 ? 0 : 4);
    EXPECT_TRUE(generator->gameObject().activeSelf());
    EXPECT_TRUE(generator->isRoutineRunning("BCzombieGenerator1")) << "waves built, streams on";
    EXPECT_EQ(music(), c.track);
    EXPECT_EQ(stage->text, c.caption);
    EXPECT_EQ(CallLog::count("initHP_ATK", wall), 1);
    EXPECT_EQ(CallLog::count("Skill_Start", bar), 1);
    EXPECT_EQ(CallLog::count("GameTutorialPop", lobby), 1);
    EXPECT_TRUE(support->isRoutineRunning("check")) << "the helpers are armed in every battle";
  }
}

// The stage numbers run ten levels to a group, counted from 1: level 655 gives 654 / 10 + 1 = 66
// and 654 % 10 + 1 = 5. Levels 10 and 20 guard the edge, where a plain division would give 2-0 and
// 3-0. Boss mode ignores the level and shows the boss number.
TEST_F(BattleScreen, Captions) {
  struct Case {
    int mode, level, boss;
    const char* want;
  } cases[] = {{0, 1, 1, "STAGE 1-1"},
               {0, 10, 1, "STAGE 1-10"},
               {0, 11, 1, "STAGE 2-1"},
               {0, 20, 1, "STAGE 2-10"},
               {0, 655, 1, "STAGE 66-5"},
               {1, 3, 7, "BOSS STAGE 7"},
               {2, 30, 1, ""}};
  for (const Case& c : cases)
    EXPECT_EQ(TouchScreen::caption(c.mode, c.level, c.boss), c.want) << c.mode << " " << c.level;
}

// The pairs across modes matter here: level 15 starts the aimer at x 3.2 in stage mode but at
// (8.5, 0.5) in boss mode, and survival at level 20 starts at 3.2 like an ordinary stage. The
// aimer is read with no frame in between, so nothing but BattleStart can have placed it.
TEST_F(BattleScreen, AimerStartsByModeAndBossStage) {
  struct Case {
    int mode, level;
    plat::Vec3 want;
  } cases[] = {{0, 15, {3.2f, 0, 0}},  {0, 10, {2, 0, 0}},  {0, 70, {0.2f, 0, 0}},
               {0, 250, {2, 0, 0}},    {0, 480, {5, 0, 0}}, {0, 500, {-1.5f, 0, 0}},
               {0, 660, {0.5f, 0, 0}}, {0, 670, {0, 0, 0}}, {1, 15, {8.5f, 0.5f, 0}},
               {2, 20, {3.2f, 0, 0}}};
  for (const Case& c : cases) {
    gd().BattleMode = c.mode;
    gd().currentLevel = c.level;
    // BattleStart is called directly here, without the manager that would show the battle canvas,
    // so the parent of "Ground" is switched on by hand.
    battleCanvas->setActive(true);
    touch->BattleStart();
    const plat::Vec3 a = aimerAt();
    EXPECT_NEAR(a.x, c.want.x, 1e-5f) << c.mode << " " << c.level;
    EXPECT_NEAR(a.y, c.want.y, 1e-5f) << c.mode << " " << c.level;
  }
}

TEST_F(BattleScreen, HeroesDashForOneAndAHalfSecondsThenShootOnlyAtEnemies) {
  gd().AutoShootFlag = true;
  manager->Screen2_Active();
  const plat::Vec3 p0 = places[0]->transform().position();
  // Place 0 is at x = -7.5, so its hero starts the dash at -11.5. The figure of slot 7 is checked
  // through its hero number, 2, against place 7.
  EXPECT_NEAR(figures[0]->transform().position().x, p0.x - 4, 1e-4f);
  EXPECT_NEAR(figures[2]->transform().position().x, places[7]->transform().position().x - 4, 1e-4f)
      << "slot 7 holds hero 2: placed at its place";
  EXPECT_NEAR(figures[5]->transform().position().x, places[5]->transform().position().x - 6, 1e-4f)
      << "an unequipped figure is parked";
  // A linear dash: halfway in time, halfway along its 4 units.
  const double t0 = h.time().time;
  h.gameSeconds(0.75f);
  // The wait ends on a whole frame, so the expected position comes from the time that really
  // passed. At exactly 0.75 s it would be -11.5 + 4 × 0.5 = -9.5.
  const double half = (h.time().time - t0) / 1.5;
  EXPECT_NEAR(half, 0.5, 0.03);
  EXPECT_NEAR(figures[0]->transform().position().x, p0.x - 4 + 4 * half, 1e-3f);
  // This brings the clock to about 1.45 s, just short of the dash's 1.5 s, and the next 0.1 s
  // carries it over. The two checks together pin the Anim_dash call to the end of the dash.
  h.gameSeconds(0.7f);
  EXPECT_EQ(CallLog::count("Anim_dash"), 0);
  h.gameSeconds(0.1f);
  EXPECT_NEAR(figures[0]->transform().position().x, p0.x, 1e-4f);
  EXPECT_EQ(CallLog::count("Anim_dash"), 2) << "slots 0 and 1 dash, slot 7 does not";
  // The launch point must be taken from where the hero ends up: the "arrowpos" child sits 0.3 to
  // the right of the figure, so this is -7.2 and not a point 4 units further left.
  EXPECT_NEAR(touch->arrowPos[0].x, p0.x + 0.3f, 1e-4f);
  EXPECT_EQ(CallLog::count("Anim_attack"), 0) << "no enemy: no shot";

  plat::GameObject& enemy = tagged("enemy", {4, 1, 0});
  const double shooting = h.time().time;
  h.gameSeconds(3.05f);
  const auto s = shots(0, shooting);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_NEAR(s[1] - s[0], 1.0, 0.025);  // waits end on a frame
  EXPECT_EQ(shots(2).size(), 0u) << "the hero in slot 7 never shoots";
  const auto shot = CallLog::of("MissleName").back();
  ASSERT_EQ(shot.floats.size(), 8u);
  // Values 3 and 4 of the launch call carry the target's x and y, which is why the enemy was put
  // at (4, 1), away from the aimer's start.
  EXPECT_FLOAT_EQ(shot.floats[3], 4);
  EXPECT_FLOAT_EQ(shot.floats[4], 1);
  EXPECT_EQ(CallLog::of("MissleItem").back().text.substr(0, 9), "Missile_0");
  EXPECT_EQ(touch->HeroTargetObject[0].get(), &enemy);

  // The loops keep running and must look for an enemy before each shot. The last target still
  // exists as an object, so firing at the remembered one would show up in the three seconds that
  // follow.
  enemy.setActive(false);
  const double t1 = h.time().time;
  h.gameSeconds(3);
  EXPECT_TRUE(shots(0, t1).empty());
}

// The attack time is 1 s. Aiming by hand shortens it to 0.9 s and stim to 0.5 s, and the two do
// not multiply: together they give 0.5 s, not 0.45 s.
TEST_F(BattleScreen, AttackIntervalByAimAndStim) {
  struct Case {
    const char* label;
    bool holdFinger, stim;
    double want;
  } cases[] = {{"automatic", false, false, 1.0},
               {"by hand", true, false, 0.9},
               {"stim", false, true, 0.5},
               {"stim by hand", true, true, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CallLog::log().clear();
    manager->Screen1_Active();
    gd().AutoShootFlag = !c.holdFinger;
    manager->Screen2_Active();
    gd().crazyMode[0] = c.stim;
    tagged("enemy", {4, 0, 0});
    // The finger stays down for the whole measurement, because automatic aim comes back soon after
    // a touch ends and the interval would return to 1 s.
    if (c.holdFinger) h.touchBegin(px(4, 0));
    h.gameSeconds(4.2f);
    const auto s = shots(0, 1.6);
    ASSERT_GE(s.size(), 3u);
    EXPECT_NEAR(s[2] - s[1], c.want, 0.025);
    if (c.holdFinger) h.touchEnd(px(4, 0));
    h.frame();
    // Each case makes its own enemy, so the last one is switched off to leave the next case with a
    // single target.
    for (auto* e : plat::findAllWithTag("enemy")) e->setActive(false);
  }
}

TEST_F(BattleScreen, FingerZeroAimsInsideTheRulesOfTheField) {
  manager->Screen2_Active();
  h.gameSeconds(1.6f);  // dashes done: launch points known
  // The cases build on each other. The zone's markers are at x = -5 and y = 3. A touch at (-7, -2)
  // is inside it, so the aimer stays at (2, 1) from the case before, though the touch position is
  // still pulled to x = -5. At (-7, 4) the touch is above the zone, so the aimer moves too, to the
  // limited point.
  struct Case {
    const char* label;
    plat::Vec2 at;
    plat::Vec3 aimer, touchPos;
  } cases[] = {
      {"on the field", {2, 1}, {2, 1, 0}, {2, 1, 0}},
      {"in the hero zone", {-7, -2}, {2, 1, 0}, {-5, -2, 0}},
      {"left of the wall, above the zone", {-7, 4}, {-5, 4, 0}, {-5, 4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    h.touchBegin(px(c.at.x, c.at.y));
    h.frames(2);
    EXPECT_FALSE(gd().AutoShootFlag);
    EXPECT_NEAR(aimerAt().x, c.aimer.x, 1e-3f);
    EXPECT_NEAR(aimerAt().y, c.aimer.y, 1e-3f);
    EXPECT_NEAR(touch->touchPos.x, c.touchPos.x, 1e-3f);
    EXPECT_NEAR(touch->touchPos.y, c.touchPos.y, 1e-3f);
    h.touchEnd(px(c.at.x, c.at.y));
    h.frames(2);
  }
  // The angle from slot 0's launch point to the last touch, by atan2 on the screen.
  const plat::Vec3 from = touch->arrowPosW[0];
  // The aim uses the limited point (-5, 4), pixel (460, 940), not the finger's own place at x =
  // -7. From a launch point at world (-7.2, -2.5), pixel (240, 290), the angle is atan2(650, 220),
  // about 71.3 degrees; 57.29578 turns radians into degrees.
  const plat::Vec2 to = px(-5, 4);
  EXPECT_NEAR(touch->ManualShootAngle[0], std::atan2(to.y - from.y, to.x - from.x) * 57.29578f,
              1e-3f);

  // A dragged slot keeps the aim inside its area.
  drags[1]->BeingDragged = true;
  // The limits are set by hand in place of a real drag. A touch at (6, 3) must stop at the corner
  // (2, 1), and a move to (-4, -3) at the opposite one, so both the first contact and the movement
  // are held inside.
  drags[1]->limitposMinX = -2, drags[1]->limitposMaxX = 2;
  drags[1]->limitposMinY = -1, drags[1]->limitposMaxY = 1;
  h.touchBegin(px(6, 3));
  h.frames(2);
  EXPECT_NEAR(aimerAt().x, 2, 1e-3f);
  EXPECT_NEAR(aimerAt().y, 1, 1e-3f);
  h.touchMove(px(-4, -3));
  h.frames(2);
  EXPECT_NEAR(aimerAt().x, -2, 1e-3f);
  EXPECT_NEAR(aimerAt().y, -1, 1e-3f);
  h.touchEnd(px(-4, -3));
  h.frames(2);
  drags[1]->BeingDragged = false;
}

TEST_F(BattleScreen, OtherFingersNeitherAimNorHoldOffAutomaticAim) {
  manager->Screen2_Active();
  h.gameSeconds(1.6f);
  EXPECT_TRUE(gd().AutoShootFlag);
  const plat::Vec3 before = aimerAt();
  // The second argument is the finger's number. Finger 1 alone must count as no touch at all, for
  // the aimer as well as for the flag.
  h.touchBegin(px(1, 1), 1);
  h.frames(10);
  EXPECT_TRUE(gd().AutoShootFlag);
  EXPECT_NEAR(aimerAt().x, before.x, 1e-5f);
  h.touchEnd(px(1, 1), 1);
  h.frames(2);

  // A resting finger 0 keeps automatic aim off without aiming again.
  h.touchBegin(px(1, 1));
  h.frames(2);
  EXPECT_NEAR(aimerAt().x, 1, 1e-3f);
  // The aimer is moved away under the resting finger. If a stationary touch aimed again, x would
  // jump back from 5 to 1.
  aimer->transform().setPosition({5, 0, 0});
  h.frames(10);  // no movement: stationary
  EXPECT_FALSE(gd().AutoShootFlag);
  EXPECT_NEAR(aimerAt().x, 5, 1e-5f);
  h.touchEnd(px(1, 1));
}

TEST_F(BattleScreen, AutomaticAimReturnsOnTheThirdStepWithoutATouch) {
  manager->Screen2_Active();
  plat::time().timeScale = 0;  // no physics steps of their own: the test makes each one
  h.touchBegin(px(2, 0));
  h.frame();
  touch->fixedUpdate();
  EXPECT_FALSE(gd().AutoShootFlag);
  h.touchEnd(px(2, 0));
  h.frame();
  touch->fixedUpdate();  // the ending touch still counts as a touch
  EXPECT_FALSE(gd().AutoShootFlag);
  // This frame drops the ended touch. With the time scale at 0 it adds no physics step, so the
  // count of steps without a touch begins with the next direct call.
  h.frame();
  touch->fixedUpdate();
  touch->fixedUpdate();
  EXPECT_FALSE(gd().AutoShootFlag) << "two steps without a touch";
  touch->fixedUpdate();
  EXPECT_TRUE(gd().AutoShootFlag) << "the third";
}

// The clock counts whole seconds and shows minutes and seconds: 65 becomes "01:05". In the second
// part the play time grows by whole minutes, but by at least 1: 59 and 2 seconds both give 1, 119
// still gives 1, and 120 gives 2.
TEST_F(BattleScreen, SurvivalClockAndPlayTime) {
  gd().BattleMode = 2;
  manager->SurvivalScreen2_Active();
  ASSERT_TRUE(h.until([&] { return touch->ttimer == 1; }));
  EXPECT_EQ(stage->text, "00:01");
  ASSERT_TRUE(h.until([&] { return touch->ttimer == 65; }));
  EXPECT_EQ(stage->text, "01:05");
  EXPECT_EQ(gd().SurvivalTime_Try, 65);

  struct Case {
    int lastTick, gain;
  } cases[] = {{59, 1}, {119, 1}, {120, 2}, {2, 1}};
  for (const Case& c : cases) {
    manager->Screen1_Active();
    manager->Screen2_Active();
    // The battle is ended one tick early because the timer finishes the second it is in before it
    // sees the win: for 120, the win is set at 119 and the last tick is 120.
    ASSERT_TRUE(h.until([&] { return touch->ttimer == c.lastTick - 1; }, 100000));
    const int before = gd().PlayTime;
    const int flushes = h.prefs().flushCount();
    gd().isWin = true;
    ASSERT_TRUE(h.until([&] { return !touch->isRoutineRunning("SecTimer"); }));
    EXPECT_EQ(touch->ttimer, c.lastTick);
    EXPECT_EQ(gd().PlayTime - before, c.gain) << c.lastTick;
    EXPECT_EQ(h.prefs().getInt("PlayTime", -1), gd().PlayTime);
    // The new total has to be flushed as well as set, so that it is stored when the battle ends.
    EXPECT_GT(h.prefs().flushCount(), flushes);
    EXPECT_FALSE(touch->isRoutineRunning("SecTimer"));
  }
  // About 130 s are worth 2 minutes, which would pass the maximum by 1 from here, so the total
  // must stop at the maximum.
  gd().PlayTime = gd().MaxPlayTime - 1;
  manager->Screen1_Active();
  manager->Screen2_Active();
  h.gameSeconds(130);
  gd().isFail = true;
  h.gameSeconds(1.0f);
  EXPECT_EQ(gd().PlayTime, gd().MaxPlayTime);
}

TEST_F(BattleScreen, HomeReturnsEveryTaggedObjectAtOnce) {
  manager->Screen2_Active();
  std::vector<plat::GameObject*> away = {&tagged("enemy"),   &tagged("enemy"),   &tagged("enemy"),
                                         &tagged("Missile"), &tagged("Missile"), &tagged("Skill")};
  // Without a call log this object ignores the order to go home. A clean-up that repeated until no
  // tagged object was left would never finish on it.
  plat::GameObject& stuck = tagged("enemy", {4, 0, 0}, false);  // no way home
  CallLog::log().clear();
  manager->Screen2_GameOut();
  // Checked before any frame runs, so the return has to happen inside the call itself.
  for (plat::GameObject* o : away) EXPECT_FALSE(o->activeSelf()) << o->name();
  EXPECT_TRUE(stuck.activeSelf());
  EXPECT_EQ(manager->screen2_Flag, 1);
  EXPECT_TRUE(lobbyCanvas->activeSelf());
  EXPECT_FALSE(battleCanvas->activeSelf());
  EXPECT_FLOAT_EQ(lobbyGroup->alpha, 1);
  EXPECT_FLOAT_EQ(battleGroup->alpha, 0);
  EXPECT_TRUE(generator->gameObject().activeSelf()) << "home leaves the generator on";
  EXPECT_FALSE(generator->isRoutineRunning("BCzombieGenerator1")) << "but its streams stop";
  EXPECT_FALSE(support->isRoutineRunning("check"));
  EXPECT_EQ(CallLog::count("DataUpdate", lobby), 1);
  EXPECT_EQ(CallLog::count("TrophypanelItemUpdateFunction", lobby), 1);
  EXPECT_EQ(music(), "0100");
  EXPECT_FLOAT_EQ(plat::time().timeScale, 1);
  h.frames(5);
  EXPECT_TRUE(stuck.activeSelf()) << "left behind, not returned again and again";

  // Unlike leaving a battle, this call also switches the generator object off.
  manager->Screen1_Active();
  EXPECT_FALSE(generator->gameObject().activeSelf());
}

TEST_F(BattleScreen, NextBattleRestartsAfterTheDelayWithOneLoopPerSlot) {
  gd().AutoShootFlag = true;
  // Level 21 separates the two music rules: a first boss start plays the fourth track, while the
  // restart goes by the level and plays the third.
  gd().currentLevel = 21;
  manager->BossScreen2_Active();
  EXPECT_EQ(music(), "0001");
  h.gameSeconds(2);
  plat::GameObject& old = tagged("enemy");
  CallLog::log().clear();
  manager->Screen2_GameOut_NextActive(0.6f);
  EXPECT_FALSE(old.activeSelf());
  // Flag 0 marks the wait between two battles, neither lobby (1) nor battle (2), which is why the
  // back key below reaches neither the lobby nor the wall.
  EXPECT_EQ(manager->screen2_Flag, 0);
  EXPECT_TRUE(fade->activeSelf());
  EXPECT_EQ(CallLog::count("fadeIn", fade), 1);
  EXPECT_FALSE(battleGroup->interactable);
  EXPECT_EQ(CallLog::count("DataUpdate", lobby), 1);

  // During the delay the back key does nothing.
  h.pressKey(plat::Key::Back);
  h.frames(3);
  EXPECT_EQ(CallLog::count("BackFunction"), 0);
  h.gameSeconds(0.6f);
  EXPECT_EQ(manager->screen2_Flag, 2);
  EXPECT_FALSE(fade->activeSelf());
  EXPECT_EQ(gd().BattleMode, 1);
  EXPECT_EQ(music(), "0010") << "boss mode at level 21 restarts with the battle track";
  EXPECT_EQ(CallLog::count("initHP_ATK", wall), 1);

  // A new battle's enemy is never taken by the last clean-up, and each slot shoots once a second.
  tagged("enemy");
  // Long enough for the 1.5 s dash, so the three seconds measured next hold shooting only. A loop
  // left over from the first battle would double the count to six.
  h.gameSeconds(1.6f);
  const double t0 = h.time().time;
  h.gameSeconds(3.0f);
  EXPECT_EQ(shots(0, t0).size(), 3u);
  EXPECT_EQ(shots(1, t0).size(), 3u);

  // A continue adds no loop and rebuilds nothing.
  gd().isFail = true;
  // The count is kept from before the continue, so an unchanged number proves that it used
  // initHP_ATK2 in place of the full initHP_ATK.
  const int builds = CallLog::count("initHP_ATK", wall);
  manager->Screen2_FailRetryActive();
  EXPECT_EQ(manager->screen2_Flag, 2);
  EXPECT_FALSE(gd().isFail);
  EXPECT_EQ(CallLog::count("initHP_ATK2", wall), 1);
  EXPECT_EQ(CallLog::count("Skill_Start2", bar), 1);
  EXPECT_EQ(CallLog::count("initHP_ATK", wall), builds);
  EXPECT_EQ(CallLog::count("Anim_Init2"), 2);
  const double t1 = h.time().time;
  h.gameSeconds(3.0f);
  EXPECT_EQ(shots(0, t1).size(), 3u);
}

TEST_F(BattleScreen, RestartAfterALossComesTwoSecondsLater) {
  gd().currentLevel = 30;
  manager->SurvivalScreen2_Active();
  EXPECT_EQ(music(), "0010");
  gd().SurvivalWave = 3;
  manager->Screen2_GameOut_FailActive();
  // The wave is still 3 straight after the call; it goes to 0 when the new battle starts, not when
  // the old one is left.
  EXPECT_EQ(gd().SurvivalWave, 3);
  // The restart is caught between 1.9 s and 2.1 s, on either side of the two-second delay.
  h.gameSeconds(1.9f);
  EXPECT_EQ(manager->screen2_Flag, 0);
  h.gameSeconds(0.2f);
  EXPECT_EQ(manager->screen2_Flag, 2);
  EXPECT_EQ(gd().SurvivalWave, 0);
  EXPECT_EQ(music(), "0001") << "a restart follows the tenth-level rule in every mode";
}

TEST_F(BattleScreen, BackKeyGoesToTheWallInBattleAndToTheLobbyOutside) {
  // The fixture starts outside a battle, so this press belongs to the lobby. Five frames with the
  // key down must still give one call.
  h.keyDown(plat::Key::Back);
  h.frames(5);  // held: acts once
  EXPECT_EQ(CallLog::count("BackFunction", lobby), 1);
  h.keyUp(plat::Key::Back);
  h.frame();
  manager->Screen2_Active();
  h.pressKey(plat::Key::Back);
  h.frames(3);
  EXPECT_EQ(CallLog::count("BackFunction", wall), 1);
  EXPECT_EQ(CallLog::count("BackFunction", lobby), 1);
}

TEST_F(BattleScreen, EquippedValuesOutOfRangeHaveNoHero) {
  // Heroes are numbered 0 to 9, so 12 and 99 are too high and -3 too low. Such a value must read
  // as an empty slot before it is used as an index into the figures. heroIn(10) tests the slot
  // number itself in the same way.
  gd().equip_Hero = {12, -3, 1, -1, -1, -1, -1, -1, -1, 99};
  EXPECT_EQ(TouchScreen::heroIn(0), -1);
  EXPECT_EQ(TouchScreen::heroIn(1), -1);
  EXPECT_EQ(TouchScreen::heroIn(2), 1);
  EXPECT_EQ(TouchScreen::heroIn(9), -1);
  EXPECT_EQ(TouchScreen::heroIn(10), -1);
  manager->Screen2_Active();
  tagged("enemy");
  // After the 1.5 s dash about 1.5 s remain, enough for one shot and another a second later.
  h.gameSeconds(3);
  EXPECT_GE(shots(1).size(), 2u) << "slot 2 holds hero 1";
  EXPECT_TRUE(shots(0).empty());
  EXPECT_EQ(CallLog::count("Anim_Init"), 1);
}

}  // namespace
