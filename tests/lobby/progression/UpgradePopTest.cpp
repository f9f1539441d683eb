// The hero upgrade popup's drawing: hero and skill costs and captions at their edges, the
// next-level gains, the stat bars, the ring box, the skill class, and the item section's cells,
// selected item, copies, costs and button states.
#include "ProgressionFixture.hpp"
#include "lobby/progression/UnitUpgradePop.hpp"

namespace {

// Checks what the hero upgrade popup draws for a given game state. Tests write levels, coins,
// copies or worn items straight into gd, have the popup redraw itself, then read back texts, bar
// fills, colours and button states. open() goes through AllDataUpdate, which also recomputes the
// hero totals, while a direct DataUpdate(hero, 0) draws from the totals as they stand. State has
// to be set before the redraw and widgets read after it. ItemSectionTest shares this setup and
// first picks one item of the hero.
class UpgradePopTest : public ProgressionTest {
 protected:
  UpgradePopTest() : obj(prefab("UnitUpgradePop")), pop(*obj.getComponent<UnitUpgradePop>()) {
    obj.setActive(true);
    lobby->UnitUpgradePop = &obj;
  }
  void open(int32_t hero) { pop.AllDataUpdate(hero); }
  std::string stat(size_t k) { return textOf(pop.UnitStatTxt, k); }
  std::string gain(size_t k) { return textOf(pop.UnitStatAddTxt, k); }
  float bar(size_t k) { return pop.UnitStatProgressBarImage[k]->fillAmount(); }

  // Declared before pop because members are initialised in declaration order and pop is taken from
  // obj's component.
  plat::GameObject& obj;
  UnitUpgradePop& pop;
};

// Holding exactly the cost is enough: 100 coins pay for the step from level 1, while 99 turn the
// number red and the button off. At 150 there is no next step, so even 999999 coins leave the
// button off.
TEST_F(UpgradePopTest, HeroCostAndCaptionAtTheEdges) {
  const struct {
    int32_t level, coin;
    const char* cost;
    const char* caption;
    bool on;
  } cases[] = {
      {1, 100, "<color=#ffffff>100</color>", "Title_UnitUpgradeBtnTxt", true},
      {1, 99, "<color=#ff0000>100</color>", "UnitLevelUpDisableBtn", false},
      {149, 10000, "<color=#ffffff>10000</color>", "Title_UnitUpgradeBtnTxt", true},
      {149, 9999, "<color=#ff0000>10000</color>", "UnitLevelUpDisableBtn", false},
      {150, 999999, "<color=#ffffff>-</color>", "LV MAX", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    gd.UnitLv[0] = c.level;
    gd.Coin = c.coin;
    open(0);
    EXPECT_EQ(textOf(pop.UnitUpgradeCostTxt), c.cost);
    EXPECT_EQ(textOf(pop.Title_UnitUpgradeBtnTxt), c.caption);
    EXPECT_EQ(pop.UnitUpgradeBtn->interactable, c.on);
    // The popup is reused between rows, so the gains drawn for level 149 must be cleared here, not
    // merely left undrawn.
    if (c.level == 150) {
      for (size_t k = 0; k < 6; ++k) EXPECT_EQ(gain(k), "") << k;
    }
  }
}

TEST_F(UpgradePopTest, NextLevelGainsOfHeroAndSkill) {
  // The time gain shows at multiples of 25 and on the last step, 149 to 150; 26 and 1 are levels
  // without it. The attack gain is read from a table with one entry per ten levels: level 25 uses
  // entry 2, level 149 entry 14.
  for (int32_t lv : {25, 50, 75, 100, 125, 149, 26, 1}) {
    gd.UnitLv[0] = lv;
    open(0);
    const bool step = lv % 25 == 0 || lv == 149;
    EXPECT_EQ(gain(1), step ? "-0.02s" : "") << lv;
    EXPECT_EQ(gain(2), "+0.2%") << lv;
    EXPECT_EQ(gain(0), "+" + std::to_string(gd.UnitGrowth_Low_ATK[size_t(lv / 10)])) << lv;
  }
  ASSERT_EQ(gd.Unit_Class_Growth[0], 0);
  const struct {
    int32_t skill;
    const char* timeGain;
    const char* caption;
  } skills[] = {{10, "-0.1s", "Title_SkillUpgradeBtnTxt"},
                {11, "", "Title_SkillUpgradeBtnTxt"},
                {99, "-0.1s", "Title_SkillUpgradeBtnTxt"},
                {100, "", "LV MAX"}};
  // Enough stones for the steps below, so that only the skill level can turn the button off.
  gd.BlueStone = 1000;
  for (const auto& s : skills) {
    gd.Skill_Lv[0] = s.skill;
    open(0);
    EXPECT_EQ(textOf(pop.SkillStatAddTxt, 1), s.timeGain) << s.skill;
    EXPECT_EQ(textOf(pop.Title_SkillUpgradeBtnTxt), s.caption) << s.skill;
    EXPECT_EQ(pop.SkillUpgradeBtn->interactable, s.skill < 100) << s.skill;
  }
  // The loop ended at skill 100, so the popup still shows the maximum, where a dash replaces the
  // price.
  EXPECT_EQ(textOf(pop.SkillUpgradeCostTxt), "<color=#ffffff>-</color>");
  gd.Skill_Lv[0] = 5;
  // One stone short of the price; skill level 5 pays by entry 1 of the cost table.
  gd.BlueStone = gd.Skill_LvUpCost[1] - 1;
  open(0);
  EXPECT_EQ(textOf(pop.Title_SkillUpgradeBtnTxt), "SkillLevelUpDisableBtn");
  EXPECT_EQ(textOf(pop.SkillUpgradeCostTxt),
            "<color=#ff0000>" + std::to_string(gd.Skill_LvUpCost[1]) + "</color>");
  EXPECT_FALSE(pop.SkillUpgradeBtn->interactable);
}

// The digit changes exactly at 25 and 50: 24 is still 1, 25 gives 2 and 50 gives 3. Level 100
// stays at 3 and does not open a fourth class.
TEST_F(UpgradePopTest, SkillClassDigit) {
  const struct {
    int32_t skill;
    const char* digit;
  } cases[] = {{24, "1"}, {25, "2"}, {50, "3"}, {100, "3"}};
  for (const auto& c : cases) {
    gd.Skill_Lv[0] = c.skill;
    open(0);
    EXPECT_EQ(textOf(pop.SkillClassTxt), c.digit) << c.skill;
  }
}

TEST_F(UpgradePopTest, StatBarsAndTheHeroesWithoutStimTime) {
  open(0);  // totals recomputed: now set them as the rows' edges
  gd.TotalHeroAtk[0] = 0;
  gd.TotalHeroAtkTime[0] = 1.5f;
  gd.TotalHeroAtkCri[0] = 200;
  gd.TotalHeroStimCoolTime[0] = 40;
  // Calling open() here would recompute the totals and overwrite the four values just set.
  pop.DataUpdate(0, 0);
  // An attack of 0 still draws a sliver of 0.05, unlike the other bars, which may be empty. The
  // attack time bar runs the other way round: 1.5 s is empty, and the shorter time held in
  // UnitStat_Max[1] fills it.
  EXPECT_FLOAT_EQ(bar(0), 0.05f);
  EXPECT_FLOAT_EQ(bar(1), 0.0f);
  EXPECT_FLOAT_EQ(bar(2), 1.0f);
  EXPECT_FLOAT_EQ(bar(4), 0.0f);
  gd.TotalHeroAtkTime[0] = gd.UnitStat_Max[1];
  pop.DataUpdate(0, 0);
  EXPECT_FLOAT_EQ(bar(1), 1.0f);
  EXPECT_EQ(stat(1), "0.68s");

  // These heroes show a dash for this stat, and the bar is drawn full rather than empty.
  for (int32_t h : {7, 8, 9}) {
    open(h);
    EXPECT_EQ(stat(3), "-") << h;
    EXPECT_FLOAT_EQ(bar(3), 1.0f) << h;
  }
}

TEST_F(UpgradePopTest, RingBox) {
  open(0);
  EXPECT_EQ(textOf(pop.EquipRingNameTxt), "RingEmptyTxt");
  EXPECT_TRUE(pop.EmptyRingIcon->enabled());
  EXPECT_FALSE(pop.EquipRingIcon->enabled());
  EXPECT_EQ(textOf(pop.EquipRingEquipTxt), "");

  // Ring_Equip is indexed by hero and holds a ring number, while Hero_RingLv is indexed by ring.
  // Both indexes are 3 here, and the ring's level 2 becomes the class digit.
  gd.UnitOpen[3] = 1;
  gd.Ring_Equip[3] = 3;
  gd.Hero_RingLv[3] = 2;
  open(3);
  EXPECT_FALSE(pop.EmptyRingIcon->enabled());
  EXPECT_TRUE(pop.EquipRingIcon->enabled());
  EXPECT_TRUE(pop.EquipRingClassIcon->enabled());
  EXPECT_EQ(textOf(pop.EquipRingClassTxt), "2");
  EXPECT_EQ(textOf(pop.EquipRingNameTxt), "RingNameTxt_3");
  EXPECT_EQ(textOf(pop.EquipRingEquipTxt), "E");
  // The popup was opened for hero 0 before, so the change of hero must also switch the old picture
  // off.
  EXPECT_TRUE(pop.UnitImageObject[3]->activeSelf());
  EXPECT_FALSE(pop.UnitImageObject[0]->activeSelf());
}

TEST_F(UpgradePopTest, WornWeaponNameUsesTheSameTierAsItsLevel) {
  // A tier of -1 falls back to tier 0 for the name and the level alike. Correcting only one of
  // them would show a name and a class from different tiers.
  gd.Weapon_Equip[0] = -1;  // a damaged save
  open(0);
  EXPECT_EQ(textOf(pop.EquipWeaponNameTxt), "WeaponEquipTxt0_0");
  EXPECT_EQ(textOf(pop.EquipWeaponClassTxt), "1");
  gd.Weapon_Equip[2] = 4;
  gd.Hero2_WeaponLv[4] = 7;
  gd.UnitOpen[2] = 1;
  open(2);
  EXPECT_EQ(textOf(pop.EquipWeaponNameTxt), "WeaponEquipTxt2_4");
  EXPECT_EQ(textOf(pop.EquipWeaponClassTxt), "7");
}

// ---- Item section ----

class ItemSectionTest : public UpgradePopTest {
 protected:
  // Items below 10 are weapon tiers and 10 + n is ring n, so item 14 is ring 4. The selection is
  // kept per hero and must be stored before the redraw that reads it.
  void select(int32_t hero, int32_t item) {
    gd.WeaponSelectIndex[hero] = item;
    open(hero);
  }
  std::string wstat(size_t k) { return textOf(pop.WeaponStatTxt, k); }
  std::string wgain(size_t k) { return textOf(pop.WeaponStatAddTxt, k); }
};

TEST_F(ItemSectionTest, WeaponCopiesCostAndStats) {
  // 12 copies against the 10 needed: the surplus is shown in the text, but the bar stops at 1.0
  // instead of 1.2.
  gd.Hero0_WeaponCount[0] = 12;
  gd.Coin = 1000;
  select(0, 0);
  EXPECT_EQ(textOf(pop.WeaponPartUpgradeCostTxt), "<color=#ffffff>12</color>/10");
  EXPECT_EQ(textOf(pop.WeaponUpgradeCostTxt), "<color=#ffffff>20</color>");
  EXPECT_EQ(pop.WeaponUpdateCost, 20);
  EXPECT_TRUE(pop.WeaponUpgradeBtn->interactable);
  EXPECT_FLOAT_EQ(pop.WeaponPartProgressBarImage->fillAmount(), 1.0f);

  // Coins are still plentiful, so the missing copy alone turns the button off and picks the
  // caption.
  gd.Hero0_WeaponCount[0] = 9;
  select(0, 0);
  EXPECT_EQ(textOf(pop.WeaponPartUpgradeCostTxt), "<color=#ff0000>9</color>/10");
  EXPECT_EQ(textOf(pop.Title_WeaponUpgradeBtnTxt), "Title_WeaponUpgradeBtnTxtDisablePart");
  EXPECT_FALSE(pop.WeaponUpgradeBtn->interactable);
  EXPECT_FLOAT_EQ(pop.WeaponPartProgressBarImage->fillAmount(), 0.9f);

  // The percentages are level times step: 3 x 5 = 15 and 3 x 2 = 6. Attack counts its base as
  // level 1, so level 3 adds the growth only twice.
  gd.Hero0_WeaponLv[0] = 3;
  select(0, 0);
  EXPECT_EQ(wstat(1), "15%");
  EXPECT_EQ(wgain(1), "+5%");
  EXPECT_EQ(wstat(2), "6%");
  EXPECT_EQ(wgain(2), "+2%");
  const int32_t base = gd.Weapon_InitTable_Low_ATK[0], growth = gd.WeaponGrowth_Low_ATK[0];
  EXPECT_EQ(wstat(0), std::to_string(base + growth * 2));
  EXPECT_EQ(wgain(0), "+" + std::to_string(growth));

  // Short coins on a weapon: red cost, button off, the caption stays.
  gd.Hero0_WeaponCount[0] = 100;
  gd.Coin = 0;
  select(0, 0);
  EXPECT_EQ(textOf(pop.WeaponUpgradeCostTxt), "<color=#ff0000>50</color>");
  EXPECT_EQ(textOf(pop.Title_WeaponUpgradeBtnTxt), "Title_WeaponUpgradeBtnTxt");
  EXPECT_FALSE(pop.WeaponUpgradeBtn->interactable);
}

TEST_F(ItemSectionTest, RingValuesByRing) {
  // A ring's value is its level times its gain: ring 0 at level 3 gives 3 x 5 = 15%, ring 6 at
  // level 2 gives 2 x 0.4 = 0.8 s. The sign belongs to the ring, and the second stat row stays
  // empty.
  const struct {
    int32_t ring, level;
    const char* value;
    const char* gain;
  } cases[] = {{0, 3, "+15%", "+5%"}, {2, 1, "-0.01s", "-0.01s"}, {6, 2, "+0.8s", "+0.4s"},
               {7, 1, "+10%", "+10%"}, {3, 2, "-0.8s", "-0.4s"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ring);
    gd.Hero_RingLv[c.ring] = c.level;
    select(0, 10 + c.ring);
    EXPECT_EQ(wstat(0), c.value);
    EXPECT_EQ(wgain(0), c.gain);
    EXPECT_EQ(wstat(1), "");
    EXPECT_EQ(textOf(pop.Title_WeaponStatTxt, 0), "Title_RingStatTxt_" + std::to_string(c.ring));
    EXPECT_EQ(textOf(pop.WeaponInfoNameTxt), "RingNameTxt_" + std::to_string(c.ring));
  }
  // Short coins on a ring change its caption.
  gd.Hero_RingLv[0] = 2;
  gd.Hero_RingCount[0] = 5;
  gd.Coin = 0;
  select(0, 10);
  EXPECT_EQ(textOf(pop.Title_WeaponUpgradeBtnTxt), "Title_WeaponUpgradeBtnTxtDisableCoin");
}

TEST_F(ItemSectionTest, RingEquipOnlyOnItsOwnHeroUntilWorn) {
  // With all ten heroes unlocked, a lock cannot be the reason the equip button is off.
  for (int h = 0; h < 10; ++h) gd.UnitOpen[h] = 1;
  gd.Hero_RingLv[4] = 1;
  select(3, 14);
  EXPECT_FALSE(pop.WeaponEquipBtn->interactable);
  select(4, 14);
  EXPECT_TRUE(pop.WeaponEquipBtn->interactable);
  gd.Ring_Equip[4] = 4;
  select(4, 14);
  EXPECT_FALSE(pop.WeaponEquipBtn->interactable);
  EXPECT_EQ(textOf(pop.WeaponEquipTxt, 14), "<color=#ffffff>E</color>");
  // A worn ring is marked in other heroes' popups too, but in grey; white is kept for the hero who
  // wears it.
  select(2, 14);
  EXPECT_EQ(textOf(pop.WeaponEquipTxt, 14), "<color=#666666>E</color>");
}

TEST_F(ItemSectionTest, WeaponEquipMarksAndButton) {
  // Owning a tier that is not worn is what enables the button. Selecting it moves no mark: E stays
  // on tier 0.
  gd.Hero0_WeaponLv[3] = 2;
  select(0, 3);
  EXPECT_TRUE(pop.WeaponEquipBtn->interactable);
  EXPECT_EQ(textOf(pop.Title_WeaponEquipBtnTxt), "Title_WeaponEquipBtnTxt");
  EXPECT_EQ(textOf(pop.WeaponEquipTxt, 0), "E");
  EXPECT_EQ(textOf(pop.WeaponEquipTxt, 3), "");
  select(0, 0);  // the worn one
  EXPECT_FALSE(pop.WeaponEquipBtn->interactable);
  EXPECT_EQ(textOf(pop.Title_WeaponEquipBtnTxt), "Title_WeaponEquipBtnTxt2");
  // A locked hero's worn tier carries no mark.
  select(5, 0);
  EXPECT_EQ(textOf(pop.WeaponEquipTxt, 0), "");
  EXPECT_TRUE(pop.WeaponCheckImage[0]->enabled());
  EXPECT_FALSE(pop.WeaponCheckImage[1]->enabled());
}

TEST_F(ItemSectionTest, NotOwnedAndMaximumItems) {
  gd.Hero0_WeaponCount[5] = 3;  // copies of a tier not owned are not counted
  // Tier 5 has no level, so its details are masked and its icon is black, while the owned tier 0
  // beside it keeps its colours.
  select(0, 5);
  EXPECT_EQ(textOf(pop.WeaponClassTxt, 5), "-");
  EXPECT_EQ(pop.WeaponIcon[5]->color, plat::Color(0, 0, 0, 1));
  EXPECT_EQ(pop.WeaponIcon[0]->color, plat::Color(1, 1, 1, 1));
  EXPECT_EQ(textOf(pop.WeaponInfoClassTxt), "-");
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(wstat(k), "???");
  EXPECT_EQ(textOf(pop.WeaponInfoTxt), "???");
  EXPECT_EQ(textOf(pop.WeaponAddInfoTxt), "???");
  EXPECT_EQ(textOf(pop.WeaponPartUpgradeCostTxt), "-");
  EXPECT_EQ(textOf(pop.WeaponUpgradeCostTxt), "-");
  EXPECT_EQ(textOf(pop.Title_WeaponUpgradeBtnTxt), "-");
  EXPECT_FALSE(pop.WeaponUpgradeBtn->interactable);
  EXPECT_EQ(pop.WeaponPartCostIcon->color, plat::Color(0, 0, 0, 1));
  EXPECT_FLOAT_EQ(pop.WeaponPartProgressBarImage->fillAmount(), 0.0f);

  // Level 10 is the last one, so neither 33 copies nor plenty of coins may enable the button.
  gd.Hero0_WeaponLv[1] = 10;
  gd.Hero0_WeaponCount[1] = 33;
  gd.Coin = 999999;
  select(0, 1);
  EXPECT_EQ(textOf(pop.Title_WeaponUpgradeBtnTxt), "Class Max");
  EXPECT_EQ(textOf(pop.WeaponPartUpgradeCostTxt), "-");
  EXPECT_EQ(textOf(pop.WeaponUpgradeCostTxt), "-");
  EXPECT_FALSE(pop.WeaponUpgradeBtn->interactable);
  for (size_t k = 0; k < 3; ++k) EXPECT_EQ(wgain(k), "") << k;
  // At the maximum the bar measures the copies against 99, so 33 fill a third of it.
  EXPECT_FLOAT_EQ(pop.WeaponPartProgressBarImage->fillAmount(), 33.0f / 99.0f);
  EXPECT_EQ(textOf(pop.WeaponAddInfoTxt),
            "WeaponAddInfoTxt0_1");  // tier 1 of hero 0: element 1
}

TEST_F(ItemSectionTest, HeroAtTheMaximumKeepsLvMaxAfterAnItemStep) {
  gd.UnitLv[0] = 150;
  gd.Coin = 0;
  open(0);
  // This redraw checks the hero button against the coins left. The maximum has to win over that
  // check, or 0 coins would replace LV MAX with the disabled caption.
  pop.DataUpdate(0, 2);
  EXPECT_EQ(textOf(pop.Title_UnitUpgradeBtnTxt), "LV MAX");
  EXPECT_FALSE(pop.UnitUpgradeBtn->interactable);
  // Below the maximum, an item step that leaves too few coins turns the hero button off.
  gd.UnitLv[0] = 10;
  gd.Coin = 1000;
  open(0);
  EXPECT_TRUE(pop.UnitUpgradeBtn->interactable);
  gd.Coin = 10;
  pop.DataUpdate(0, 2);
  EXPECT_EQ(textOf(pop.Title_UnitUpgradeBtnTxt), "UnitLevelUpDisableBtn");
  EXPECT_FALSE(pop.UnitUpgradeBtn->interactable);
}

}  // namespace
