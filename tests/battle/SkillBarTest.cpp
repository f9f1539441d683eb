// The skill bar: each slot's start of cool-down, its range and aim area, the cool-down clocks,
// tap and drag, the automatic use by mode, the automatic switch and the hint under the bar.
#include <gtest/gtest.h>

#include "WallFixture.hpp"
#include "heroes/skills/HeroSkills.hpp"
#include "platform/scene/World.hpp"

namespace {

// Drives the skill bar through real screen changes and game time, then reads casts back from the
// call log. Opening a battle screen refills the slots' cool-downs, so a test sets up levels,
// formation and mode first, opens the screen next and calls ready() last. From there a drag, a tap
// or the automatic routine may cast, and skillPoses() counts the result. The tests share the
// global game data, the hero skills object, the per-slot drag handlers and the single aimer.
class SkillBar : public WallFixture {
 protected:
  // Casts of the hero's skill: its skill poses begun.
  int skillPoses(int hero) {
    // Only entries with argument 1 count as a cast. The total runs from the last clearing of the
    // log, not from the last action.
    int n = 0;
    for (const auto& c :
         CallLog::of("Anim_skill", &figures[hero]->transform().find("image")->gameObject()))
      n += c.arg == 1;
    return n;
  }
  void ready(int s) {
    // The clock and both masks are cleared together, because a tap or drag may look at any of
    // them. The slot's drag flag is left alone.
    skills->currentCoolTime[size_t(s)] = 0;
    skills->CoolTimeMask[size_t(s)]->setFillAmount(0);
    skills->BtnMask[size_t(s)]->setFillAmount(0);
  }
  plat::PointerEventData pointerAt(float x, float y) {
    plat::PointerEventData e;
    e.position = px(x, y);
    return e;
  }
};

TEST_F(SkillBar, SlotStartsWithTheFloorAndTheHeadStart) {
  struct Case {
    float T, I, left, mask;
  } cases[] = {
      {20, 0, 15, 0.75f}, {8, 0, 5, 0.125f}, {20, 3, 12, 0.6f}, {10, 0, 5, 0.5f}, {30, 40, 25, 0}};
  for (const Case& c : cases) {
    const auto st = RightSection::slotStart(c.T, c.I);
    EXPECT_FLOAT_EQ(st.currentCoolTime, c.left) << c.T << " " << c.I;
    EXPECT_NEAR(st.mask, c.mask, 1e-6f) << c.T << " " << c.I;
  }

  // Must precede the screen change, which reads the time. Slot 0 keeps its 20 seconds.
  gd().TotalHeroSkillTime[1] = 8;
  manager->Screen2_Active();
  EXPECT_FLOAT_EQ(skills->currentCoolTime[0], 15);
  EXPECT_NEAR(skills->CoolTimeMask[0]->fillAmount(), 0.75f, 0.01f);
  EXPECT_FLOAT_EQ(skills->currentCoolTime[1], 5);
  EXPECT_EQ(skills->coolTimeCounter[0]->text, "15");
  EXPECT_FALSE(drags[2]->gameObject().activeSelf()) << "an empty formation slot is hidden";
  EXPECT_FALSE(drags[2]->slotDragEnabled);
  // One second takes 1 off the clock and 1 / 20 off the mask, so 0.75 becomes 0.70.
  h.gameSeconds(1.0f);
  EXPECT_FLOAT_EQ(skills->currentCoolTime[0], 14);
  EXPECT_EQ(skills->coolTimeCounter[0]->text, "14");
  EXPECT_NEAR(skills->CoolTimeMask[0]->fillAmount(), 0.70f, 0.01f);
}

TEST_F(SkillBar, RangeColumnsAndAimArea) {
  struct Case {
    // Columns come in pairs, one for each of two sizes, so the result moves in steps of 2 at
    // levels 25, 50 and 100.
    int level, col;
  } cases[] = {{1, 0}, {24, 0}, {25, 2}, {49, 2}, {50, 4}, {99, 4}, {100, 6}};
  for (const Case& c : cases) EXPECT_EQ(RightSection::rangeColumn(c.level), c.col) << c.level;

  gd().Skill_Lv[1] = 30;
  manager->Screen2_Active();
  const auto& lim = gd().Skill_LimitRange[1];
  // Level 30 selects columns 2 and 3. Half the area's size is taken off each field edge, so the
  // whole area stays inside when the aim point sits on a limit.
  EXPECT_FLOAT_EQ(drags[1]->limitposMinX, -5 + lim[2] / 2);
  EXPECT_FLOAT_EQ(drags[1]->limitposMaxX, 9.4f - lim[2] / 2);
  EXPECT_FLOAT_EQ(drags[1]->limitposMaxY, 3 - lim[3] / 2);
  EXPECT_EQ(drags[1]->HeroCode, "Hero01");
  plat::Transform* r = aimer->transform().find("skillRangeImage1");
  EXPECT_FLOAT_EQ(r->localScale().x, gd().Skill_Range[1][2]);
  plat::Transform* cross = aimer->transform().find("skillRangeAddImage1");
  EXPECT_FLOAT_EQ(cross->localScale().x, gd().Skill_Range[1][3])
      << "the Barbarian's crossing image";
}

TEST_F(SkillBar, DragOntoTheFieldCastsOnlyWhenReady) {
  manager->Screen2_Active();
  auto e = pointerAt(4, 1);
  // Still cooling: shows no range, casts nothing, disarms the slot.
  drags[0]->onBeginDrag(e);
  EXPECT_TRUE(drags[0]->BeingDragged);
  EXPECT_FALSE(aimer->transform().find("skillRangeImage0")->gameObject().activeSelf());
  drags[0]->onEndDrag(e);
  EXPECT_EQ(skillPoses(0), 0);
  EXPECT_FALSE(drags[0]->slotDragEnabled);
  EXPECT_FALSE(drags[0]->BeingDragged);

  // Clearing the clock does not arm the slot again. A routine does that, so some game time has to
  // pass before the second drag.
  ready(0);
  h.gameSeconds(0.1f);  // the re-arm routine
  EXPECT_TRUE(drags[0]->slotDragEnabled);
  drags[0]->onBeginDrag(e);
  EXPECT_TRUE(aimer->transform().find("skillRangeImage0")->gameObject().activeSelf());
  EXPECT_NEAR(aimerAt().x, 4, 1e-3f) << "the aimer jumps to the finger";
  drags[0]->onEndDrag(e);
  EXPECT_EQ(skillPoses(0), 1);
  EXPECT_TRUE(skills->isRoutineRunning(HeroSkills::routineName(0))) << "the Swordsman's skill runs";
  EXPECT_EQ(CallLog::of("Anim_skill").front().arg, 1);
  EXPECT_FLOAT_EQ(skills->skill_posX, 4);
  // A cast starts the full 20 seconds with a full mask, without the 5 seconds taken off at battle
  // start.
  EXPECT_FLOAT_EQ(skills->currentCoolTime[0], 20);
  EXPECT_FLOAT_EQ(skills->CoolTimeMask[0]->fillAmount(), 1);
  EXPECT_EQ(gd().SkillUseCount, 1);
  EXPECT_FALSE(aimer->transform().find("skillRangeImage0")->gameObject().activeSelf());
}

TEST_F(SkillBar, TapCastsWhenTheHiddenMaskIsEmpty) {
  manager->Screen2_Active();
  skills->OnClick(0);
  EXPECT_EQ(skillPoses(0), 0);
  ready(0);
  // No game time passes after ready(), so a tap does not wait for the re-arm routine as a drag
  // does.
  skills->OnClick(0);
  EXPECT_EQ(skillPoses(0), 1);
  EXPECT_EQ(gd().Trophy4_Need_SkillUse, 1);
}

TEST_F(SkillBar, AutomaticUseByMode) {
  gd().AutoBattleflag = 1;
  // Slots 0 and 1 hold heroes 0 and 1, so slot and hero numbers agree below.
  gd().equip_Hero = {0, 1, -1, -1, -1, -1, -1, -1, -1, -1};
  manager->SurvivalScreen2_Active();
  ready(0);
  ready(1);
  for (int i = 0; i < 6; ++i) tagged("enemy");
  const double t0 = h.time().time;
  // Passes come every half second: the first cast falls at about 0.5 s and the second five passes
  // later, at about 3.0 s. The three waits end at 0.55, 2.95 and 3.05 s, which brackets both.
  h.gameSeconds(0.55f);
  EXPECT_EQ(skillPoses(0), 1);
  EXPECT_EQ(skillPoses(1), 0);
  h.gameSeconds(2.4f);
  EXPECT_EQ(skillPoses(1), 0);
  h.gameSeconds(0.1f);
  EXPECT_EQ(skillPoses(1), 1) << "five passes after the first cast";
  EXPECT_GT(h.time().time - t0, 2.9);

  struct Case {
    // Up to level 30 a single enemy is enough; at 31 one is too few and five will do.
    int level, enemies;
    bool casts;
  } cases[] = {{30, 1, true}, {31, 1, false}, {31, 5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // Enemies and log entries of the previous case would otherwise count towards this one.
    for (auto* e : plat::findAllWithTag("enemy")) e->setActive(false);
    manager->Screen1_Active();
    CallLog::log().clear();
    gd().currentLevel = c.level;
    manager->Screen2_Active();
    ready(0);
    for (int i = 0; i < c.enemies; ++i) tagged("enemy");
    h.gameSeconds(0.6f);
    EXPECT_EQ(skillPoses(0) > 0, c.casts);
  }
  EXPECT_TRUE(RightSection::autoAllowed(1, 3, 1));
  EXPECT_FALSE(RightSection::autoAllowed(3, 0, 9));
}

TEST_F(SkillBar, AutomaticAimIsClampedExceptInBossMode) {
  gd().AutoBattleflag = 1;
  manager->Screen2_Active();
  // Beyond the right edge of 9.4 and the top edge of 3, so both coordinates have to be pulled
  // back.
  aimer->transform().setPosition({20, 20, 0});
  ready(0);
  skills->UseSkill(0);
  EXPECT_FLOAT_EQ(skills->skill_posX, drags[0]->limitposMaxX);
  EXPECT_FLOAT_EQ(skills->skill_posY, drags[0]->limitposMaxY);
  manager->Screen1_Active();
  manager->BossScreen2_Active();
  aimer->transform().setPosition({20, 20, 0});
  skills->UseSkill(0);
  // The previous cast left a clamped value here, so 20 can only come from the boss-mode cast.
  EXPECT_FLOAT_EQ(skills->skill_posX, 20);
}

TEST_F(SkillBar, AutoSwitchIsSavedAndFlushed) {
  manager->Screen2_Active();
  // Taken after the screen has opened, so that only the two presses are counted, one flush each.
  const int flushes = h.prefs().flushCount();
  skills->AutoBtnOnclick();
  EXPECT_EQ(gd().AutoBattleflag, 1);
  EXPECT_EQ(h.prefs().getInt("AutoBattleflag", -1), 1);
  EXPECT_TRUE(skills->isRoutineRunning("AutoUseSkill"));
  skills->AutoBtnOnclick();
  EXPECT_EQ(gd().AutoBattleflag, 0);
  EXPECT_FALSE(skills->isRoutineRunning("AutoUseSkill"));
  EXPECT_EQ(h.prefs().flushCount(), flushes + 2);
}

TEST_F(SkillBar, HintBlinksWhileASkillIsReady) {
  manager->Screen2_Active();
  ready(0);
  std::vector<std::string> seen;
  h.gameSeconds(0.5f);  // half way between two ticks of the hint
  for (int t = 0; t < 7; ++t) {
    h.gameSeconds(1.0f);
    seen.push_back(skills->AutoTimer->text);
  }
  // The text shows for three ticks and is blank for the fourth. Sampling joins part-way through a
  // cycle, hence two texts before the first blank and three before the next.
  const std::vector<std::string> want = {"Drag", "Drag", "", "Drag", "Drag", "Drag", ""};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(RightSection::hint(true, false, 3), "Auto");
  EXPECT_EQ(RightSection::hint(false, false, 1), "");
}

TEST_F(SkillBar, ContinueRestartsTheClocksAndKeepsTheCoolDowns) {
  manager->Screen2_Active();
  h.gameSeconds(2);
  gd().isFail = true;
  h.gameSeconds(1);  // the clocks end with the battle
  // Read only after the clocks have stopped, since they may still tick during the second in which
  // the battle fails.
  const float left = skills->currentCoolTime[0];
  EXPECT_FALSE(skills->isRoutineRunning("CoolTimeCounter"));
  manager->Screen2_FailRetryActive();
  EXPECT_FLOAT_EQ(skills->currentCoolTime[0], left);
  EXPECT_TRUE(skills->isRoutineRunning("CoolTimeCounter"));
  h.gameSeconds(1.0f);
  // A loss of exactly 1 also shows that a single clock was restarted, not two side by side.
  EXPECT_FLOAT_EQ(skills->currentCoolTime[0], left - 1);
}

}  // namespace
