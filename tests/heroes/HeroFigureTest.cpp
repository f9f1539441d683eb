// Hero figures: skins by level, poses of both kinds, and the shot leaving at the attack moment.
#include <gtest/gtest.h>

#include "HeroFixture.hpp"

namespace {

// The cases take the first level of each band and, up to p5, the last one too. The bands are not
// equally wide: p4 ends at 99, so level 100 already wears p5. The skins are C strings, hence the
// comparison by characters rather than by pointer.
TEST(HeroSkin, FollowsTheHeroLevel) {
  const struct {
    int32_t level;
    const char* skin;
  } cases[] = {{1, "p1"},  {25, "p1"},  {26, "p2"},  {50, "p2"},  {51, "p3"},  {75, "p3"},
               {76, "p4"}, {99, "p4"},  {100, "p5"}, {149, "p5"}, {150, "p6"}, {200, "p6"}};
  for (const auto& c : cases) EXPECT_STREQ(HeroScript::skinFor(c.level), c.skin) << c.level;
}

class HeroFigureTest : public HeroFixture {
 protected:
  // A skeletal hero 3 standing at its place with its next shot stored.
  HeroScript& standingSkeletal(int32_t hero = 3) {
    // The order matters: a frame runs before the first pose call, Anim_Init leaves the figure
    // walking, and a walking figure drops attacks, so Anim_dash(false) must come before a test
    // asks for a shot.
    HeroScript& fig = makeHero(hero, true);
    h.frame();
    fig.Anim_Init();
    fig.Anim_dash(false);
    fig.MissleName("Missile_0" + std::to_string(hero), {-6, 0.5f, 0}, {3, 0.5f, 0}, 0, 2);
    return fig;
  }
  plat::SkeletonAnimation& skel(HeroScript& f) {
    return *f.gameObject().getComponent<plat::SkeletonAnimation>();
  }
  // The 2 is the number of copies addMissile gives each missile item, so both must change
  // together. A missile that has gone back to the pool no longer counts as out. The cast keeps the
  // subtraction signed.
  int missilesOut(const std::string& item) { return 2 - static_cast<int>(freeCopies(item)); }
};

TEST_F(HeroFigureTest, SkinAtCreationInitAndContinue) {
  // The level is set before the figure exists, so that its first frame already picks the skin: 60
  // lies in 51 to 75, which gives p3. Later changes are picked up by the next Anim_Init or
  // Anim_Init2.
  gd().UnitLv[3] = 60;
  HeroScript& fig = makeHero(3, true);
  h.frame();
  EXPECT_EQ(skel(fig).skin(), "p3");
  EXPECT_EQ(skel(fig).currentAnimation(), "walking");
  gd().UnitLv[3] = 120;
  fig.Anim_Init();
  EXPECT_EQ(skel(fig).skin(), "p5");
  EXPECT_FLOAT_EQ(skel(fig).timeScale, 2);
  EXPECT_FALSE(fig.CrazyBar->activeSelf());
  fig.Anim_dash(false);
  EXPECT_TRUE(fig.CrazyBar->activeSelf());
  EXPECT_EQ(skel(fig).currentAnimation(), "idle");
  gd().UnitLv[3] = 150;
  fig.Anim_Init2();
  EXPECT_EQ(skel(fig).skin(), "p6");
  EXPECT_EQ(skel(fig).currentAnimation(), "idle");
  EXPECT_FALSE(fig.CrazyBar->activeSelf());
}

TEST_F(HeroFigureTest, SkeletalShotLeavesAfterFourHundredthsAndBusyShotsAreDropped) {
  HeroScript& fig = standingSkeletal();
  fig.Anim_attack(true);
  EXPECT_EQ(skel(fig).currentAnimation(), "attack");
  EXPECT_FLOAT_EQ(skel(fig).timeScale, 7);
  EXPECT_EQ(missilesOut("Missile_03"), 0);
  fig.Anim_attack(true);  // still attacking: dropped
  // 0.05 s is just past the launch at 0.04 s. The next 0.15 s carry the figure past the end of the
  // attack, time enough for a queued second request to show up as a second missile.
  h.gameSeconds(0.05f);
  EXPECT_EQ(missilesOut("Missile_03"), 1);
  h.gameSeconds(0.15f);
  EXPECT_EQ(skel(fig).currentAnimation(), "idle");
  EXPECT_FLOAT_EQ(skel(fig).timeScale, 2);
  EXPECT_EQ(missilesOut("Missile_03"), 1) << "the dropped request never fires";
  fig.Anim_attack(true);
  h.gameSeconds(0.05f);
  EXPECT_EQ(missilesOut("Missile_03"), 2);

  fig.Anim_dash(true);
  fig.Anim_attack(true);
  h.gameSeconds(0.1f);
  EXPECT_EQ(missilesOut("Missile_03"), 2) << "walking: dropped";
}

TEST_F(HeroFigureTest, SkillPoseKeepsItsSpeedAndEndsByHero) {
  // The fixture pools no Missile_04, so for hero 4 the attack only matters as a pose that the
  // skill interrupts; this test counts no missiles.
  for (int32_t hero : {3, 4}) {
    SCOPED_TRACE(hero);
    HeroScript& fig = standingSkeletal(hero);
    fig.Anim_attack(true);
    h.gameSeconds(0.05f);
    // The skill starts while the attack is still running. The end of that attack must not touch
    // the new pose, or the speed would drop from 6 to 2 in the middle of the skill.
    fig.Anim_skill(true);
    EXPECT_TRUE(fig.skill_Act);
    EXPECT_EQ(skel(fig).currentAnimation(), "skill");
    h.gameSeconds(0.12f);  // the attack's end has passed
    EXPECT_FLOAT_EQ(skel(fig).timeScale, 6);
    // Counted from the start of the skill, hero 3 is still in it at 0.37 s and done by 0.47 s,
    // while hero 4 is still in it at 0.27 s and done by 0.37 s.
    h.gameSeconds(hero == 3 ? 0.25f : 0.15f);
    EXPECT_TRUE(fig.skill_Act) << "not yet over";
    h.gameSeconds(0.1f);
    EXPECT_FALSE(fig.skill_Act);
    EXPECT_FLOAT_EQ(skel(fig).timeScale, 2);
    fig.Anim_skill(false);  // no effect on a skeletal figure
    EXPECT_FLOAT_EQ(skel(fig).timeScale, 2);
  }
}

TEST_F(HeroFigureTest, EndOfBattlePoses) {
  HeroScript& skeletal = standingSkeletal();
  HeroScript& animated = makeHero(5, false);
  h.frame();
  animated.Anim_Init();
  animated.Anim_dash(false);
  h.frames(2);

  // A win: the state-machine figure cheers, the skeletal one carries on.
  skeletal.Anim_win(true);
  animated.Anim_win(true);
  h.frames(2);
  EXPECT_EQ(animated.anim->currentState(), "Win");
  EXPECT_EQ(skel(skeletal).currentAnimation(), "idle");

  // A loss: both fall; the skeletal figure freezes 0.2 s later until the continue.
  animated.Anim_die(true);
  skeletal.Anim_die(true);
  h.frames(2);
  EXPECT_EQ(animated.anim->currentState(), "Die");
  EXPECT_EQ(skel(skeletal).currentAnimation(), "landing");
  h.gameSeconds(0.25f);
  EXPECT_FLOAT_EQ(skel(skeletal).timeScale, 0);
  // A time scale of 0 should stop the track altogether, so the track time is compared across a
  // whole second to show that the fall stays on one picture.
  const float held = skel(skeletal).trackTime();
  h.gameSeconds(1);
  EXPECT_FLOAT_EQ(skel(skeletal).trackTime(), held);
  skeletal.Anim_Init2();
  animated.Anim_Init2();
  h.frames(2);
  EXPECT_FLOAT_EQ(skel(skeletal).timeScale, 2);
  EXPECT_EQ(skel(skeletal).currentAnimation(), "idle");
  EXPECT_EQ(animated.anim->currentState(), "Idle");
}

TEST_F(HeroFigureTest, StateMachineFigureShootsOnItsAttackEvent) {
  HeroScript& fig = makeHero(5, false);
  h.frame();
  fig.Anim_Init();
  EXPECT_TRUE(fig.anim->getBool("dash"));
  fig.MissleName("Missile_05", {-6, 0.5f, 0}, {3, 0.5f, 0}, 0, 1);
  // Walking in: the event fires nothing but clears "attack".
  fig.Anim_attack(true);
  // Calling the event by hand tests the walking case apart from the state machine's timing.
  // Further down the test only runs frames, and the event has to come from the played attack
  // within 0.2 s.
  fig.AniEvent_OnAttack_Func();
  EXPECT_FALSE(fig.anim->getBool("attack"));
  EXPECT_EQ(missilesOut("Missile_05"), 0);

  fig.Anim_dash(false);
  h.frames(2);
  fig.Anim_attack(true);
  h.gameSeconds(0.2f);
  EXPECT_EQ(missilesOut("Missile_05"), 1);
  EXPECT_FALSE(fig.anim->getBool("attack"));

  // On this kind of figure both calls act on the state machine's flags, so Anim_skill(false) does
  // end the skill, unlike on a skeletal one.
  fig.Anim_skill(true);
  EXPECT_TRUE(fig.anim->getBool("skill"));
  EXPECT_FALSE(fig.anim->getBool("idle"));
  fig.Anim_skill(false);
  EXPECT_FALSE(fig.anim->getBool("skill"));
}

TEST_F(HeroFigureTest, AShotWithoutAPoolListLaunchesNothing) {
  HeroScript& fig = standingSkeletal();
  // This replaces the Missile_03 shot stored by standingSkeletal with an item the fixture never
  // pools. The log is cleared afterwards so that the message can only come from this attack.
  fig.MissleName("Missile_09", {-6, 0.5f, 0}, {3, 0.5f, 0}, 0, 2);
  h.log().clear();
  fig.Anim_attack(true);
  h.gameSeconds(0.1f);
  EXPECT_TRUE(h.log().contains("There's no matched pool list."));
}

}  // namespace
