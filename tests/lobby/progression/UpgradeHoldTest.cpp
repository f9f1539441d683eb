// Press-and-hold upgrades in simulated frames: a tap is one step; held, the second step comes in
// the 20th held frame and then one every second frame until the button turns off; milestones
// open the confirm popup instead of stepping; equipping always asks; the item selection is
// saved; closing the popup refreshes the hero's card only after a step.
#include "ProgressionFixture.hpp"
#include "core/SaveKeys.hpp"
#include "lobby/progression/UnitUpgradePop.hpp"
#include "platform/ui/PanelAnimation.hpp"

namespace {

class UpgradeHoldTest : public ProgressionTest {
 protected:
  UpgradeHoldTest() : obj(prefab("UnitUpgradePop")), pop(*obj.getComponent<UnitUpgradePop>()) {
    obj.setActive(true);
    lobby->UnitUpgradePop = &obj;
    plat::GameObject& c = harness.make("ConfirmPop");
    c.addComponent<plat::PanelAnimation>();
    confirm = &c.addComponent<ConfrimPopScript>();
    c.setActive(false);
    pop.ConfirmPop = &c;
    gd.Coin = 1000000;
    gd.BlueStone = 9999;
    pop.AllDataUpdate(0);
    harness.frame();
  }
  plat::GameObject& button(const char* name) {
    plat::Button* b = name == std::string("UnitUpgradeBtn")    ? pop.UnitUpgradeBtn.get()
                      : name == std::string("SkillUpgradeBtn") ? pop.SkillUpgradeBtn.get()
                      : name == std::string("WeaponUpgradeBtn") ? pop.WeaponUpgradeBtn.get()
                                                                 : pop.WeaponEquipBtn.get();
    return b->gameObject();
  }
  // Holds the button for `frames` frames (counting the frame of the press) and lets go.
  void hold(const char* name, int frames) {
    pop.OnPointerDown(&button(name));
    for (int i = 0; i < frames; ++i) harness.frame();
    pop.OnPointerUp(&button(name));
  }
  bool confirmOpen() { return confirm->gameObject().activeSelf(); }

  plat::GameObject& obj;
  UnitUpgradePop& pop;
  ConfrimPopScript* confirm = nullptr;
};

TEST_F(UpgradeHoldTest, ATapIsOneStepAndItsClickAddsNothing) {
  const int32_t coin = gd.Coin;
  pop.OnPointerDown(&button("UnitUpgradeBtn"));
  EXPECT_EQ(gd.UnitLv[0], 2);  // at once, before any frame
  for (int i = 0; i < 10; ++i) harness.frame();
  pop.OnPointerUp(&button("UnitUpgradeBtn"));
  pop.OnClick(&button("UnitUpgradeBtn"));  // the same press, bound to the click as well
  for (int i = 0; i < 30; ++i) harness.frame();
  EXPECT_EQ(gd.UnitLv[0], 2);
  EXPECT_EQ(gd.Coin, coin - gd.Unit_LvUpCost[0]);
  EXPECT_EQ(saved(SaveKeys::UnitLv(0)), 2);
  EXPECT_EQ(textOf(pop.LevelTxt), "2");
  EXPECT_TRUE(gd.DataUpdateFlag);
  EXPECT_TRUE(gd.UnitUpgradeUpdateFlag);
  // A click alone (no pointer press before it) is a step of its own.
  harness.frame();
  pop.OnClick(&button("UnitUpgradeBtn"));
  EXPECT_EQ(gd.UnitLv[0], 3);
}

TEST_F(UpgradeHoldTest, HoldingStepsAtTheTwentiethFrameThenEverySecondFrame) {
  // Level by frame held: 1 step at the press, the 2nd when the count reaches 20, then one
  // every second frame.
  pop.OnPointerDown(&button("UnitUpgradeBtn"));
  std::vector<int32_t> levels;
  for (int i = 0; i < 24; ++i) {
    harness.frame();
    levels.push_back(gd.UnitLv[0]);
  }
  pop.OnPointerUp(&button("UnitUpgradeBtn"));
  // Frame 0 is the press frame (count 1); the count reaches 20 in frame 19.
  for (int i = 0; i < 19; ++i) EXPECT_EQ(levels[size_t(i)], 2) << i;
  EXPECT_EQ(levels[19], 3);
  EXPECT_EQ(levels[20], 3);
  EXPECT_EQ(levels[21], 4);
  EXPECT_EQ(levels[22], 4);
  EXPECT_EQ(levels[23], 5);
  for (int i = 0; i < 10; ++i) harness.frame();
  EXPECT_EQ(gd.UnitLv[0], 5);
  EXPECT_EQ(pop.upgradeBtnTouchCount, 0);
}

TEST_F(UpgradeHoldTest, HoldingStopsWhenTheCoinsRunOut) {
  gd.UnitLv[0] = 5;  // 100 a level up to 10, then 200
  gd.Coin = 100 * 5 + 150;
  pop.AllDataUpdate(0);
  hold("UnitUpgradeBtn", 60);
  EXPECT_EQ(gd.UnitLv[0], 10);
  EXPECT_EQ(gd.Coin, 150);
  EXPECT_FALSE(pop.UnitUpgradeBtn->interactable);
  EXPECT_EQ(textOf(pop.Title_UnitUpgradeBtnTxt), "UnitLevelUpDisableBtn");
  EXPECT_EQ(saved(SaveKeys::Coin), 150);
}

TEST_F(UpgradeHoldTest, HeroMilestoneOpensTheConfirmInsteadOfStepping) {
  gd.UnitLv[0] = 20;
  pop.AllDataUpdate(0);
  hold("UnitUpgradeBtn", 40);
  EXPECT_EQ(gd.UnitLv[0], 25);
  EXPECT_TRUE(confirmOpen());
  EXPECT_EQ(confirm->ConfirmFunctionNo, 10);
  EXPECT_EQ(confirm->unit_No, 0);
}

TEST_F(UpgradeHoldTest, SkillMilestoneAsksForTheHerosOwnRing) {
  const struct {
    int32_t skill, ring, number;
  } cases[] = {{49, 3, 511}, {49, 4, 11}, {24, 0, 511}, {24, 1, 11}, {99, 7, 511}, {99, 8, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.skill) + " ring " + std::to_string(c.ring));
    confirm->gameObject().setActive(false);
    confirm->ConfirmFunctionNo = -1;
    gd.Skill_Lv[0] = c.skill;
    gd.Hero_RingLv[0] = c.ring;  // hero 0's own ring, not worn
    pop.AllDataUpdate(0);
    hold("SkillUpgradeBtn", 3);
    EXPECT_EQ(gd.Skill_Lv[0], c.skill);
    EXPECT_TRUE(confirmOpen());
    EXPECT_EQ(confirm->ConfirmFunctionNo, c.number);
  }
  gd.Skill_Lv[0] = 48;
  pop.AllDataUpdate(0);
  hold("SkillUpgradeBtn", 3);
  EXPECT_EQ(gd.Skill_Lv[0], 49);
}

TEST_F(UpgradeHoldTest, ItemAtLevelNineAsksAndAtEightSteps) {
  gd.Hero0_WeaponLv[0] = 8;
  gd.Hero0_WeaponCount[0] = 500;
  pop.AllDataUpdate(0);
  hold("WeaponUpgradeBtn", 3);
  EXPECT_EQ(gd.Hero0_WeaponLv[0], 9);
  EXPECT_FALSE(confirmOpen());
  EXPECT_EQ(textOf(pop.WeaponInfoClassTxt), "9");
  hold("WeaponUpgradeBtn", 3);
  EXPECT_EQ(gd.Hero0_WeaponLv[0], 9);
  EXPECT_TRUE(confirmOpen());
  EXPECT_EQ(confirm->ConfirmFunctionNo, 12);
  EXPECT_EQ(confirm->Weapon_Sel, 0);
}

TEST_F(UpgradeHoldTest, EquipAlwaysAsksAndASecondPressWithinTwoFramesIsIgnored) {
  gd.Hero0_WeaponLv[2] = 1;
  pop.WeaponBtnOnClick(2);
  ASSERT_TRUE(pop.WeaponEquipBtn->interactable);
  pop.OnClick(&button("WeaponEquipBtn"));
  EXPECT_TRUE(confirmOpen());
  EXPECT_EQ(confirm->ConfirmFunctionNo, 13);
  EXPECT_EQ(confirm->Weapon_Sel, 2);
  confirm->gameObject().setActive(false);
  pop.OnClick(&button("WeaponEquipBtn"));
  EXPECT_FALSE(confirmOpen());
  harness.frames(2);
  pop.OnClick(&button("WeaponEquipBtn"));
  EXPECT_TRUE(confirmOpen());
  EXPECT_EQ(gd.Weapon_Equip[0], 0);  // only the confirm's OK equips
}

TEST_F(UpgradeHoldTest, SelectionIsSavedAndShownAgainOnReopening) {
  gd.UnitOpen[2] = 1;
  pop.AllDataUpdate(2);
  pop.WeaponBtnOnClick(14);
  EXPECT_EQ(gd.WeaponSelectIndex[2], 14);
  EXPECT_EQ(saved(SaveKeys::WeaponSelectIndex(2)), 14);
  EXPECT_GE(harness.prefs().flushCount(), 1);
  pop.AllDataUpdate(0);
  pop.AllDataUpdate(2);
  EXPECT_TRUE(pop.WeaponCheckImage[14]->enabled());
  EXPECT_EQ(textOf(pop.WeaponInfoNameTxt), "RingNameTxt_4");
  pop.WeaponBtnOnClick(20);  // no such cell
  EXPECT_EQ(gd.WeaponSelectIndex[2], 14);
}

TEST_F(UpgradeHoldTest, ClosingRefreshesTheHerosCardOnlyAfterAStep) {
  gd.UnitUpgradeUpdateFlag = false;
  pop.OnClick(pop.transform().find("Window/btnClose") ? &pop.transform().find("Window/btnClose")->gameObject()
                                                   : nullptr);
  EXPECT_FALSE(obj.activeSelf());
  EXPECT_TRUE(recorder->of("UnitScrollpanelItemUpdateFunction").empty());
  EXPECT_EQ(recorder->of("UnitScrollPanelActive").size(), 1u);

  obj.setActive(true);
  pop.AllDataUpdate(0);
  harness.frame();
  hold("UnitUpgradeBtn", 1);
  pop.OnClick(&pop.transform().find("Window/btnClose")->gameObject());
  EXPECT_EQ(recorder->of("UnitScrollpanelItemUpdateFunction"), std::vector<int32_t>{0});
  EXPECT_FALSE(gd.UnitUpgradeUpdateFlag);
}

TEST_F(UpgradeHoldTest, LevelTextPunchesAndComesBackToItsSize) {
  hold("UnitUpgradeBtn", 1);
  plat::Transform& t = pop.LevelTxt->transform();
  harness.frames(3);
  EXPECT_NE(t.localScale().x, 1.0f);
  harness.frames(10);
  EXPECT_EQ(t.localScale(), plat::Vec3(1, 1, 1));
}

}  // namespace
