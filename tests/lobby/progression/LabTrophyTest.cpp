// Lab cards (values, costs, the maximum by every path, the hold rule with the card's own
// fields) and trophy cards (stars, need, bar, effects, "Max").
#include "ProgressionFixture.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/progression/LabCardScript.hpp"
#include "lobby/progression/TrophyCardScript.hpp"

namespace {

// Runs lab and trophy cards built from the real prefabs against levels, counts and green stones
// placed in the shared game data. A lab card is entered in the lobby's list and drawn once, then
// pressed, held or stepped by number, and the tests compare level, price, texts and button. Trophy
// cards are only drawn: a test sets level and count, calls DataUpdate and reads stars, need, bar
// and effects. After a direct change to the game data the tests call DataUpdate or BtnUpdate
// before they look at the card again.
class LabCardTest : public ProgressionTest {
 protected:
  // A lab card of the lobby's lab list: the lobby refreshes it after a lab step.
  LabCardScript& card(int32_t n) {
    plat::GameObject& obj = prefab("LabCard");
    auto* c = obj.getComponent<LabCardScript>();
    c->Lab_No = n;
    // One slot for each research number 0 to 6. Resizing to the same length keeps cards entered
    // earlier, so several can be listed at once.
    lobby->LabScrollpanelItem.resize(7);
    lobby->LabScrollpanelItem[size_t(n)] = &obj;
    // The number and the list entry are in place before the card's first frame, and the DataUpdate
    // after it draws the card with them.
    harness.frame();
    c->DataUpdate();
    return *c;
  }
  // Gives a reference to the game data's own field, so a test can set a level through it as well
  // as read it. The number must be 0 to 6.
  int32_t& level(int32_t n) {
    int32_t* levels[] = {&gd.CastleHPLevel,    &gd.CastleDefLevel,    &gd.CastleHealLevel,
                         &gd.StimActTimeLevel, &gd.StimCoolTimeLevel, &gd.GoldPlusLevel,
                         &gd.WeaponPlusLevel};
    return *levels[n];
  }
};

TEST_F(LabCardTest, CastleHitPointsFromLevelOneToTheMaximum) {
  gd.GreenStone = 9999;
  LabCardScript& c = card(0);
  EXPECT_EQ(c.CostTxt->text, "<color=#ffffff>4</color>");
  EXPECT_EQ(c.LabStatAddTxt->text, "+1000");
  EXPECT_EQ(c.LevelTxt->text, "1");
  EXPECT_EQ(c.TitleText->text, "Title_TitleLab0_Txt_0");
  EXPECT_TRUE(c.UpgradeBtn->interactable);

  // One below the maximum of 200, so a single press reaches it. The step costs 80 here, where
  // level 1 asked for 4.
  gd.CastleHPLevel = 199;
  c.DataUpdate();
  EXPECT_EQ(c.CostTxt->text, "<color=#ffffff>80</color>");
  // No frame runs between press and release, so the step cannot come from holding.
  c.OnPointerDown();
  c.OnPointerUp();
  EXPECT_EQ(gd.CastleHPLevel, 200);
  EXPECT_EQ(saved(SaveKeys::CastleHPLevel), 200);
  EXPECT_EQ(gd.GreenStone, 9999 - 80);
  EXPECT_EQ(c.LevelTxt->text, "Max");
  EXPECT_EQ(c.CostTxt->text, "Lv.Max");
  EXPECT_EQ(c.LabStatAddTxt->text, "-");
  EXPECT_EQ(c.TitleLabEffectTxt->text, "-");
  EXPECT_FALSE(c.UpgradeBtn->interactable);
}

TEST_F(LabCardTest, EveryResearchStopsAtItsMaximumByEveryPath) {
  gd.GreenStone = 9999;
  for (int32_t n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    // Level 99 leaves one step to the maximum of 100. The 40 held frames are enough for several
    // more steps, so the level would run past 100 if holding did not stop there.
    level(n) = 99;
    LabCardScript& c = card(n);
    c.OnPointerDown();
    harness.frames(40);
    c.OnPointerUp();
    EXPECT_EQ(level(n), 100);
    EXPECT_EQ(c.LevelTxt->text, "Max");
    // The scene-bound step skips the button test; it still never passes the maximum.
    harness.frames(3);
    c.UpgradePopBtnOnClick(100 + n);
    EXPECT_EQ(level(n), 100);
  }
  // A number that names no research steps nothing.
  LabCardScript& c = card(0);
  const int32_t green = gd.GreenStone;
  // The argument is 100 plus the research number, so 100 to 106 are in use and 107 and 99 are the
  // nearest values outside. Unchanged green stones show that nothing was bought.
  c.UpgradePopBtnOnClick(107);
  c.UpgradePopBtnOnClick(99);
  EXPECT_EQ(gd.GreenStone, green);
}

TEST_F(LabCardTest, CostColourAndAHeldButtonStopsWhenGreenStonesRunOut) {
  gd.CastleDefLevel = 1;
  // The price table starts at level 1: element 0 is the price of the step from level 1 to level 2.
  const int32_t price = gd.CastleDef_LvUpGreenCost[0];
  gd.GreenStone = price;
  LabCardScript& c = card(1);
  EXPECT_EQ(c.CostTxt->text, "<color=#ffffff>" + std::to_string(price) + "</color>");
  EXPECT_TRUE(c.UpgradeBtn->interactable);
  // Exactly the price was enough above; one stone less must turn the text red and the button off.
  gd.GreenStone = price - 1;
  c.BtnUpdate();
  EXPECT_EQ(c.CostTxt->text, "<color=#ff0000>" + std::to_string(price) + "</color>");
  EXPECT_FALSE(c.UpgradeBtn->interactable);

  gd.GreenStone = price * 3;  // levels 1-4 share the price
  c.BtnUpdate();
  c.OnPointerDown();
  std::vector<int32_t> levels;
  for (int i = 0; i < 30; ++i) {
    harness.frame();
    levels.push_back(gd.CastleDefLevel);
  }
  c.OnPointerUp();
  // Entry i is taken after held frame i + 1, so entry 19 belongs to count 20. With stones for
  // three steps from level 1, the press gives 2, count 20 gives 3 and count 22 gives 4, and then
  // the button is off.
  EXPECT_EQ(levels[18], 2);  // one step at the press
  EXPECT_EQ(levels[19], 3);  // the count reaches 20
  EXPECT_EQ(levels[20], 3);
  EXPECT_EQ(levels[21], 4);
  EXPECT_EQ(levels[29], 4);  // out of green stones
  EXPECT_EQ(gd.GreenStone, 0);
  EXPECT_FALSE(c.UpgradeBtn->interactable);
  EXPECT_TRUE(gd.DataUpdateFlag);
}

TEST_F(LabCardTest, GoldAndWeaponCardsShowOnlyTheLabsShare) {
  gd.Trophy6_Level = 3;
  // The total is one below the trophy's effect at level 3, so taking that effect away would leave
  // -1. The card has to show +0% instead of a negative share.
  gd.GoldPlus = gd.Trophy6_Effect[3] - 1;
  // The starting value is not the lab's work, so 12 above it must read +12%.
  gd.WeaponPlus = gd.TrophyGrowth_WeaponInitValue + 12;
  LabCardScript& gold = card(5);
  LabCardScript& weapon = card(6);
  gold.DataUpdate();
  weapon.DataUpdate();
  EXPECT_EQ(gold.LabStatTxt->text, "+0%");
  EXPECT_EQ(gold.LabStatAddTxt->text, "+" + std::to_string(gd.TrophyGrowth_GoldPlus2) + "%");
  EXPECT_EQ(weapon.LabStatTxt->text, "+12%");
  LabCardScript& stim = card(3);
  gd.StimActTimePlus = 0.5f;
  stim.DataUpdate();
  EXPECT_EQ(stim.LabStatTxt->text, "+0.5s");
  EXPECT_EQ(stim.LabStatAddTxt->text, "+0.1s");
  LabCardScript& cool = card(4);
  gd.StimCoolTimeMinus = 0.4f;
  cool.DataUpdate();
  // The saving is held as a positive 0.4 and gets its minus sign only in the text.
  EXPECT_EQ(cool.LabStatTxt->text, "-0.4s");
  EXPECT_EQ(cool.LabStatAddTxt->text, "-0.2s");
}

// ---- Trophy cards ----

class TrophyCardTest : public ProgressionTest {
 protected:
  TrophyCardScript& card(int32_t n) {
    auto* c = prefab("TrophyCard").getComponent<TrophyCardScript>();
    c->Trophy_No = n;
    return *c;
  }
  // Counts the enabled star images; it does not check which of them are lit.
  static int stars(TrophyCardScript& c) {
    int on = 0;
    for (auto& s : c.ClassStarImage) on += s->enabled() ? 1 : 0;
    return on;
  }
};

TEST_F(TrophyCardTest, LevelsStarsNeedsAndEffects) {
  TrophyCardScript& zero = card(1);
  zero.DataUpdate();
  EXPECT_EQ(stars(zero), 0);
  EXPECT_EQ(zero.TrophyNeedTxt->text, "0/" + std::to_string(gd.Trophy1_Need[0]));
  EXPECT_EQ(zero.TrophyStatTxt->text, "+0%");
  // The effect table holds totals by level, so the gain of the next level is the difference
  // between two neighbouring entries.
  EXPECT_EQ(zero.TrophyStatAddTxt->text,
            "+" + std::to_string(gd.Trophy1_Effect[1] - gd.Trophy1_Effect[0]) + "%");

  gd.Trophy2_Level = 2;
  gd.Trophy2_Need_EnemyKill = 60000;
  TrophyCardScript& kills = card(2);
  kills.DataUpdate();
  EXPECT_EQ(stars(kills), 2);
  EXPECT_EQ(kills.TrophyNeedTxt->text, "60000/100000");
  // 60000 of 100000 is 0.6; dividing the two as whole numbers would leave the bar at 0.
  EXPECT_FLOAT_EQ(kills.TrophyNeedProgressBarImage->fillAmount(), 0.6f);
  EXPECT_EQ(kills.TrophyStatTxt->text, "+4%");
  EXPECT_EQ(kills.TrophyStatAddTxt->text, "+4%");

  gd.Trophy4_Level = 1;
  TrophyCardScript& skills = card(4);
  skills.DataUpdate();
  EXPECT_EQ(skills.TrophyStatTxt->text, "-0.2s");
  EXPECT_EQ(skills.TrophyStatAddTxt->text, "-0.2s");

  gd.Trophy5_Level = 1;
  gd.SurvivalTime = 150;
  TrophyCardScript& survival = card(5);
  survival.DataUpdate();
  EXPECT_EQ(survival.TrophyNeedTxt->text, "150s/180s");

  gd.Trophy3_Level = 0;
  gd.Trophy3_Need_BossKill = gd.Trophy3_Need[0] * 5;  // not yet recomputed
  TrophyCardScript& bosses = card(3);
  bosses.DataUpdate();
  // Five times the need would give a fill of 5, so the bar has to be held at 1.
  EXPECT_FLOAT_EQ(bosses.TrophyNeedProgressBarImage->fillAmount(), 1.0f);
  EXPECT_EQ(bosses.TrophyStatTxt->text.back(), '0');  // no unit
}

TEST_F(TrophyCardTest, LevelFiveShowsMaxAndAZeroNeedAFullBar) {
  for (int32_t n = 0; n < 7; ++n) {
    SCOPED_TRACE(n);
    gd.trophyLevel(n) = 5;
    TrophyCardScript& c = card(n);
    c.DataUpdate();
    EXPECT_EQ(stars(c), 5);
    EXPECT_EQ(c.TitleTrophyNeedTxt->text, "Max");
    EXPECT_EQ(c.TrophyNeedTxt->text, "Max");
    EXPECT_EQ(c.TrophyStatAddTxt->text, "-");
    // At level 5 no further need exists and the bar is empty, unlike the zero need below, which
    // fills it.
    EXPECT_FLOAT_EQ(c.TrophyNeedProgressBarImage->fillAmount(), 0.0f);
  }
  gd.Trophy0_Level = 5;
  TrophyCardScript& c = card(0);
  c.DataUpdate();
  EXPECT_EQ(c.TrophyStatTxt->text, "+" + std::to_string(gd.Trophy0_Effect[5]) + "%");

  gd.Trophy6_Level = 0;
  // A need of zero cannot be divided by; the card has to treat it as met and show a full bar.
  gd.Trophy6_Need[0] = 0;
  TrophyCardScript& zeroNeed = card(6);
  zeroNeed.DataUpdate();
  EXPECT_FLOAT_EQ(zeroNeed.TrophyNeedProgressBarImage->fillAmount(), 1.0f);
}

}  // namespace
