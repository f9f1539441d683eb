// The hero cards: stats and texts per hero and level, the skill class and its area prefix, the
// figure's skin by level, the lock stages of locked heroes.
#include "ProgressionFixture.hpp"
#include "core/Localization.hpp"
#include "lobby/progression/UnitCardScript.hpp"
#include "platform/animation/SkeletonAnimation.hpp"

namespace {

// Puts levels, damage totals and open flags straight into the shared game data, then checks the
// texts, panels, button and figure skin that the hero card derives from them. The helper only
// builds the prefab and sets the hero number, so the tests call DataUpdate after each change to
// have the card drawn. The skill class and skill text are static functions: they need no card, and
// the skill text is read from the game data by hero number.
class HeroCardTest : public ProgressionTest {
 protected:
  // Another prefab is built on each call, so a test can hold two cards at once.
  UnitCardScript& card(int32_t hero) {
    plat::GameObject& obj = prefab("HeroCard");
    auto* c = obj.getComponent<UnitCardScript>();
    c->unit_No = hero;
    return *c;
  }
};

TEST_F(HeroCardTest, LockedHeroesNameTheStageThatOpensThem) {
  const struct {
    int32_t hero;
    const char* stage;
  } cases[] = {{1, "Stage 1-3"}, {2, "Stage 2-1"},  {3, "Stage 3-1"},
               {4, "Stage 5-1"}, {5, "Stage 9-1"}, {6, "Stage 17-1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hero);
    // The store is empty at the start, so heroes 1 to 6 must be locked without any set-up. ASSERT
    // leaves the whole test at the first open one, as the checks below hold for locked heroes
    // only.
    ASSERT_EQ(gd.UnitOpen[c.hero], 0);
    UnitCardScript& k = card(c.hero);
    k.DataUpdate();
    EXPECT_EQ(k.LockTxt->text, c.stage);
    EXPECT_TRUE(k.LockPanel->activeSelf());
    EXPECT_FALSE(k.CostPanel->activeSelf());
    EXPECT_FALSE(k.UpgradeBtn->interactable);
    EXPECT_FALSE(k.UpgardeTxt->enabled());
    // Locked heroes wear e1, while the open hero of the level test gets p1 to p6.
    EXPECT_EQ(k.skeletonGraphic->skin(), "e1");
  }
}

TEST_F(HeroCardTest, OpenHeroShowsTheUpgradeCaptionAndLockedSorcererNamesNoStage) {
  UnitCardScript& open = card(0);
  open.DataUpdate();
  EXPECT_FALSE(open.LockPanel->activeSelf());
  EXPECT_FALSE(open.CostPanel->activeSelf());
  EXPECT_TRUE(open.UpgradeBtn->interactable);
  EXPECT_TRUE(open.UpgardeTxt->enabled());
  // This test makes no Localization object, so the caption is the text key itself.
  EXPECT_EQ(open.UpgardeTxt->text, "UpgradeTxt");

  gd.UnitOpen[7] = 0;  // only a developer preset stores it so
  UnitCardScript& locked = card(7);
  // The leftover text makes sure that DataUpdate empties the label and that it was not just empty
  // from the start.
  locked.LockTxt->text = "old";
  locked.DataUpdate();
  EXPECT_TRUE(locked.LockPanel->activeSelf());
  EXPECT_EQ(locked.LockTxt->text, "");
  EXPECT_FALSE(locked.UpgradeBtn->interactable);
}

TEST_F(HeroCardTest, SkillClassAndTheWholeFieldPrefix) {
  const struct {
    int32_t level, cls;
  } classes[] = {{-5, 0}, {1, 0}, {24, 0}, {25, 1}, {49, 1}, {50, 2}, {99, 2}, {100, 3}};
  // The class rises at 25, 50 and 100: level 24 gives 0, 25 gives 1, 99 still gives 2. A negative
  // level counts as class 0.
  for (const auto& c : classes) EXPECT_EQ(UnitCardScript::Skill_Class_Fuction(c.level), c.cls);

  // The level at which the prefix appears differs by hero: hero 1 switches from 49 to 50, hero 0
  // from 99 to 100, hero 2 has it at level 1 and hero 3 lacks it at 50.
  const struct {
    int32_t hero, skill;
    bool prefix;
  } cases[] = {{1, 49, false}, {1, 50, true},  {2, 1, true},   {0, 99, false},
               {0, 100, true}, {3, 50, false}, {9, 100, true}, {8, 99, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hero) + " at " + std::to_string(c.skill));
    gd.Skill_Lv[c.hero] = c.skill;
    const std::string info = UnitCardScript::SkillInfo(c.hero);
    // rfind from position 0 can match only at the very start, which makes this a starts-with test.
    EXPECT_EQ(info.rfind("Skill_AllArea ", 0) == 0, c.prefix) << info;
  }
}

TEST_F(HeroCardTest, SkinFollowsTheHeroLevel) {
  // The lower bounds are not alike: 25 is still p1 and 26 is p2, but 100 itself is already p5 and
  // 150 already p6.
  const struct {
    int32_t level;
    const char* skin;
  } cases[] = {{1, "p1"},  {25, "p1"},  {26, "p2"},  {50, "p2"},  {75, "p3"},
               {99, "p4"}, {100, "p5"}, {149, "p5"}, {150, "p6"}};
  UnitCardScript& k = card(0);
  for (const auto& c : cases) {
    gd.UnitLv[0] = c.level;
    k.DataUpdate();
    EXPECT_EQ(k.skeletonGraphic->skin(), c.skin) << c.level;
    EXPECT_EQ(k.LevelTxt->text, std::to_string(c.level));
  }
}

TEST_F(HeroCardTest, SkillTextsFillTheHeroesArguments) {
  // With the language tables of the game: the format texts get their numbers.
  plat::GameObject& texts = harness.make("Localization");
  auto& loc = texts.addComponent<Localization>();
  loc.languages = {"text/en", "text/ko", "text/ja", "text/zh-Hans", "text/es"};
  harness.frame();

  gd.Skill_Lv[4] = 10;
  gd.TotalHeroSkillAtk[4] = 321;
  const std::string freeze = UnitCardScript::SkillInfo(4);
  EXPECT_NE(freeze.find("2.5"), std::string::npos) << freeze;
  EXPECT_NE(freeze.find("321"), std::string::npos) << freeze;
  // A brace left in the text would be a placeholder that got no number.
  EXPECT_EQ(freeze.find('{'), std::string::npos) << freeze;

  // Hero 8 passes the swallow chance as {1} and the damage as {2}.
  gd.Skill_Lv[8] = 100;
  gd.TotalHeroSkillAtk[8] = 777;
  const std::string hole = UnitCardScript::SkillInfo(8);
  EXPECT_NE(hole.find("777"), std::string::npos) << hole;
  // Skill level 100 is class 3, hence element 3 of the chance table.
  EXPECT_NE(hole.find(std::to_string(gd.USkillAttackCount_Unit8_1[3]) + "%"), std::string::npos)
      << hole;
  EXPECT_EQ(hole.rfind(Localization::Get("Skill_AllArea") + " ", 0), 0u) << hole;
}

TEST_F(HeroCardTest, StatsAreWrittenInTheirFormatsAndARefreshChangesNothing) {
  gd.TotalHeroAtk[0] = 1234;
  gd.TotalHeroAtkTime[0] = 0.8f;
  gd.TotalHeroAtkCri[0] = 5;
  gd.TotalHeroSkillTime[0] = 3.25f;
  gd.Skill_Lv[0] = 7;
  UnitCardScript& k = card(0);
  // Taken before the first refresh, so the end of the test can tell whether drawing the card added
  // an entry or flushed the store.
  const size_t writes = harness.prefs().entries().size();
  const int flushes = harness.prefs().flushCount();
  k.DataUpdate();
  const std::vector<std::string> first = {
      k.JobText->text,   k.ATKTxt->text,      k.ATKSpeedTxt->text, k.CriticalTxt->text,
      k.SkillTimeTxt->text, k.SkillLvTxt->text, k.SkillName->text,  k.SkillInfoTxt1->text};
  EXPECT_EQ(first[0], "Hero0");
  EXPECT_EQ(first[1], "1234");
  EXPECT_EQ(first[2], "0.80s");
  EXPECT_EQ(first[3], "5.0%");
  // 3.25 is exact in binary, so this is a true tie: it must round up to 3.3, where printf rounding
  // ties to even would give 3.2.
  EXPECT_EQ(first[4], "3.3s");
  EXPECT_EQ(first[5], "Lv. 7");
  EXPECT_EQ(first[6], "Skill_0");
  k.DataUpdate();
  EXPECT_EQ(first, (std::vector<std::string>{k.JobText->text, k.ATKTxt->text,
                                             k.ATKSpeedTxt->text, k.CriticalTxt->text,
                                             k.SkillTimeTxt->text, k.SkillLvTxt->text,
                                             k.SkillName->text, k.SkillInfoTxt1->text}));
  EXPECT_EQ(harness.prefs().entries().size(), writes);
  EXPECT_EQ(harness.prefs().flushCount(), flushes);
}

}  // namespace
