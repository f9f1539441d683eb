// The progression screens reached as a player reaches them: the real "LevelMenu" scene, every
// panel opened by tapping the lobby's own buttons through the event system, the level button
// held down, and a milestone upgrade confirmed, refused or unpaid in the lobby's confirm popup,
// with the store checked after each (also after a restart that drops what was never flushed).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "LevelMenuFixture.hpp"
#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/SceneController.hpp"
#include "lobby/progression/UnitUpgradePop.hpp"
#include "lobby/progression/UpgradeEffectScript.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

namespace {

class ProgressionFromLobby : public LevelMenuTest {
 protected:
  // A returning player past every tutorial, with the given coins and hero 0's level.
  void start(int coin, int heroLevel, int ruby = 80,
             const std::vector<std::pair<std::string, int>>& more = {}) {
    startProcess([&] {
      for (const auto& [key, value] : more) h().prefs().setInt(key, value);
      for (int s = 0; s < 5; ++s) h().prefs().setInt("TutorState_" + std::to_string(s), 1);
      h().prefs().setInt("Coin", coin);
      h().prefs().setInt("UnitLv_0", heroLevel);
      h().prefs().setInt("GreenStone", 5000);
      h().prefs().setInt("Ruby", ruby);
    });
  }
  UnitUpgradePop& upgrade() { return *at("UnitUpgradePop").getComponent<UnitUpgradePop>(); }
  ConfrimPopScript& confirm() { return *lobby->ConfirmPop->getComponent<ConfrimPopScript>(); }
  void openHero0() {
    tap("BottomBar/btnMenu0");
    ASSERT_TRUE(shown("UnitScrollPanel"));
    tap("UnitScrollPanel/Window/CardView/Cards/UnitCard0/UpgradeBtn");
    ASSERT_TRUE(shown("UnitUpgradePop"));
    ASSERT_EQ(upgrade().unit_No, 0);
  }
  static constexpr const char* kLevelBtn = "UnitUpgradePop/Window/Upgrade/HeroLevel/UnitUpgradeBtn";
};

TEST_F(ProgressionFromLobby, AHeroCardOpensTheUpgradePopupWhereATapIsOneStepAndHoldingRepeats) {
  start(100000, 1);
  openHero0();
  const int flushes = h().prefs().flushCount();
  tap(kLevelBtn);
  EXPECT_EQ(gd().UnitLv[0], 2);
  EXPECT_EQ(gd().Coin, 100000 - 100);
  EXPECT_NE(upgrade().LevelTxt->text.find('2'), std::string::npos) << upgrade().LevelTxt->text;
  EXPECT_GT(h().prefs().flushCount(), flushes);

  // Held: one step on the press, the next at held frame 20, then one every second frame.
  const plat::Vec2 p = centre(kLevelBtn);
  h().touchBegin(p);
  h().frame();
  EXPECT_EQ(gd().UnitLv[0], 3);
  h().frames(18);
  EXPECT_EQ(gd().UnitLv[0], 3);
  h().frames(10);
  const int held = gd().UnitLv[0];
  EXPECT_GE(held, 6);
  EXPECT_LE(held, 8);
  h().touchEnd(p);
  h().frames(10);
  EXPECT_EQ(gd().UnitLv[0], held);  // released: no more steps
  EXPECT_LT(gd().Coin, 100000 - 100 * 6);

  // What the popup showed is what was saved and flushed.
  h().prefs().simulateRestart();
  EXPECT_EQ(h().prefs().getInt("UnitLv_0"), held);
  EXPECT_EQ(h().prefs().getInt("Coin"), gd().Coin);
}

TEST_F(ProgressionFromLobby, HoldingUpToAMilestoneOpensTheConfirmPopupInsteadOfStepping) {
  start(100000, 22);
  openHero0();
  const plat::Vec2 p = centre(kLevelBtn);
  h().touchBegin(p);
  h().frames(60);
  h().touchEnd(p);
  h().frames(3);
  EXPECT_EQ(gd().UnitLv[0], 25);  // 25 is a milestone: the next level waits for the OK
  EXPECT_TRUE(shown("ConfirmPop"));
  EXPECT_EQ(confirm().ConfirmFunctionNo, 10);
  EXPECT_EQ(confirm().unit_No, 0);
}

TEST_F(ProgressionFromLobby,
       AConfirmedMilestoneStepsPopsAndSavesARefusedOrUnpaidOneChangesNothing) {
  struct Case {
    const char* what;
    const char* press;  // the confirm popup's button
    int coinAtOk;       // coins when the button is pressed (0: as they are)
    bool steps;
  };
  const Case cases[] = {
      {"confirmed with enough coins", "btnConfirmOk", 0, true},
      {"refused", "btnConfirmClose", 0, false},
      {"confirmed without enough coins", "btnConfirmOk", 299, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(10000, 25);  // each case in a fresh process
    openHero0();
    tap(kLevelBtn);
    ASSERT_TRUE(shown("ConfirmPop"));
    ASSERT_EQ(confirm().ConfirmFunctionNo, 10);
    ASSERT_EQ(gd().UnitLv[0], 25);
    if (c.coinAtOk) {
      gd().Coin = c.coinAtOk;  // spent elsewhere while the question was open
      h().prefs().setInt("Coin", c.coinAtOk);
      h().prefs().flush();
    }
    const int coinBefore = gd().Coin;
    const int flushes = h().prefs().flushCount();
    plat::GameObject& effect = *confirm().UpgradeEffectObject;
    tap(std::string("ConfirmPop/Window/ConfirmPanel/") + c.press);
    const bool popped = effect.activeInHierarchy() && confirm().UpgradeTxtPopText &&
                        confirm().UpgradeTxtPopText->activeInHierarchy();
    const plat::Animator* anim = confirm().anim.get();
    const bool levelup = anim && anim->currentState() == "levelup";
    if (c.steps) {
      EXPECT_EQ(gd().UnitLv[0], 26);
      EXPECT_EQ(gd().Coin, coinBefore - 300);
      EXPECT_TRUE(popped);
      EXPECT_TRUE(levelup);
      EXPECT_GT(h().prefs().flushCount(), flushes);
      h().realSeconds(2);  // the effect's end closes the popup and redraws the hero
      EXPECT_FALSE(shown("ConfirmPop"));
      EXPECT_TRUE(shown("UnitUpgradePop"));
      EXPECT_NE(upgrade().LevelTxt->text.find("26"), std::string::npos) << upgrade().LevelTxt->text;
    } else {
      EXPECT_EQ(gd().UnitLv[0], 25);
      EXPECT_EQ(gd().Coin, coinBefore);
      EXPECT_FALSE(popped);
      EXPECT_FALSE(levelup);
    }
    h().prefs().simulateRestart();
    EXPECT_EQ(h().prefs().getInt("UnitLv_0"), gd().UnitLv[0]);
    EXPECT_EQ(h().prefs().getInt("Coin"), gd().Coin);
  }
}

}  // namespace

namespace {

TEST_F(ProgressionFromLobby, LabTrophyShopPackAndFormationOpenFromTheirButtonsAndWork) {
  start(1000, 1, 5000);

  // Lab: a held upgrade button steps the castle's hit points, paid in GreenStone.
  tap("BottomBar/btnMenu1");
  ASSERT_TRUE(shown("LabPanel"));
  const int stones = gd().GreenStone;
  const plat::Vec2 lab = centre("LabPanel/Window/Cards/LabCard0/UpgradeBtn");
  h().touchBegin(lab);
  h().frames(30);
  h().touchEnd(lab);
  h().frames(3);
  EXPECT_GE(gd().CastleHPLevel, 4);
  EXPECT_LT(gd().GreenStone, stones);
  tap("LabPanel/Window/btnClose");
  EXPECT_FALSE(shown("LabPanel"));

  tap("BottomBar/btnMenu3");
  EXPECT_TRUE(shown("TrophyPanel"));
  tap("TrophyPanel/Window/btnClose");
  EXPECT_FALSE(shown("TrophyPanel"));

  // Shop: the weapon pack on offer, bought through the confirm popup, shows its results.
  tap("BottomBar/btnMenu2");
  ASSERT_TRUE(shown("ShopPanel"));
  tap("ShopPanel/Window/btnShopMenu0");
  ASSERT_TRUE(shown("ShopPanel/Window/ShopScrollpanel0"));
  const int ruby = gd().Ruby;
  tap("ShopPanel/Window/ShopScrollpanel0/ShopCard25/BuyBtn");
  ASSERT_TRUE(shown("ConfirmPop"));
  EXPECT_EQ(confirm().ConfirmFunctionNo, 325);
  tap("ConfirmPop/Window/ConfirmPanel/btnConfirmOk");
  EXPECT_LT(gd().Ruby, ruby);
  EXPECT_TRUE(shown("ShopWeaponpanel"));
  EXPECT_GE(gd().heroWeaponCount(0)[0], 1);
  h().realSeconds(5);
  tap("ShopWeaponpanel/Window/btnWeaponGetcharOk");
  EXPECT_FALSE(shown("ShopWeaponpanel"));
  h().prefs().simulateRestart();
  EXPECT_EQ(h().prefs().getInt("Ruby"), gd().Ruby);
  EXPECT_EQ(h().prefs().getInt("Hero0_WeaponCount_0"), gd().heroWeaponCount(0)[0]);
  tap("ShopPanel/Window/btnClose");

  // Formation: slot 0's down button exchanges slots 0 and 5 and saves all ten.
  tap("BottomBar/btnUnitReplace");
  ASSERT_TRUE(shown("UnitReplacePop"));
  const auto before = gd().equip_Hero;
  tap("UnitReplacePop/Window/Slots/Slot0/btnDown0");
  EXPECT_EQ(gd().equip_Hero[0], before[5]);
  EXPECT_EQ(gd().equip_Hero[5], before[0]);
  h().prefs().simulateRestart();
  for (int s = 0; s < 10; ++s)
    EXPECT_EQ(h().prefs().getInt("equip_Hero_" + std::to_string(s), -9), gd().equip_Hero[size_t(s)])
        << s;
  tap("UnitReplacePop/Window/btnClose");
  EXPECT_FALSE(shown("UnitReplacePop"));
}

}  // namespace

namespace {

// The other milestones of the popup, each from its own button to the confirm popup's OK.
TEST_F(ProgressionFromLobby, SkillAndItemMilestonesAskFirstAndTheOkAppliesOnlyWhatIsAllowed) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, int>> store;
    const char* button;
    int number;  // the confirm number asked
    bool steps;  // whether the OK raised the level
  };
  const char* skill = "UnitUpgradePop/Window/Upgrade/Skill/SkillUpgradeBtn";
  const char* item = "UnitUpgradePop/Window/Items/Selected/WeaponUpgradeBtn";
  const Case cases[] = {
      {"skill 24 with the hero's own ring at 1",
       {{"Skill_Lv_0", 24}, {"BlueStone", 9000}, {"Hero_RingLv_0", 1}},
       skill,
       11,
       true},
      {"skill 24 with the ring below 1: a notice",
       {{"Skill_Lv_0", 24}, {"BlueStone", 9000}},
       skill,
       511,
       false},
      {"a weapon at level 9",
       {{"Hero0_WeaponLv_0", 9}, {"Hero0_WeaponCount_0", 500}},
       item,
       12,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(100000, 1, 80, c.store);
    openHero0();
    auto levels = [&] { return std::pair{gd().Skill_Lv[0], gd().heroWeaponLv(0)[0]}; };
    const auto before = levels();
    tap(c.button);
    ASSERT_TRUE(shown("ConfirmPop"));
    EXPECT_EQ(confirm().ConfirmFunctionNo, c.number);
    EXPECT_EQ(levels(), before);  // asking changes nothing
    tap("ConfirmPop/Window/ConfirmPanel/btnConfirmOk");
    const auto after = levels();
    if (c.steps) {
      EXPECT_EQ(after.first + after.second, before.first + before.second + 1);
      EXPECT_TRUE(confirm().anim->isInState("levelup"));
    } else {
      EXPECT_EQ(after, before);
      EXPECT_FALSE(shown("ConfirmPop"));
    }
    h().realSeconds(2);
    EXPECT_FALSE(shown("ConfirmPop"));
    h().prefs().simulateRestart();
    EXPECT_EQ(h().prefs().getInt("Skill_Lv_0", 1), gd().Skill_Lv[0]);
    EXPECT_EQ(h().prefs().getInt("Hero0_WeaponLv_0", 1), gd().heroWeaponLv(0)[0]);
  }
}

}  // namespace

namespace {

plat::Rect rectAt(plat::GameObject& o) { return o.getComponent<plat::RectTransform>()->canvasRect(); }

// The skill's rows each carry their value: the "Skill Class" row shows the class digit to the
// right of its caption, and the level row only the level. A weapon the hero does not own offers
// "Equip" on a button that is off.
TEST_F(ProgressionFromLobby, TheSkillClassRowShowsTheClassAndAnUnownedWeaponCannotBeEquipped) {
  start(1000, 1);
  openHero0();
  const std::string skill = "UnitUpgradePop/Window/Upgrade/Skill/";
  plat::GameObject& caption = at(skill + "SkillStats/Title_SkillStat2");
  EXPECT_EQ(caption.getComponent<plat::Text>()->text, Localization::Get("Title_SkillStatTxt_2"));
  plat::Text* cls = upgrade().SkillClassTxt.get();
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->text, "1");
  const plat::Rect c = rectAt(caption), v = rectAt(cls->gameObject());
  EXPECT_NEAR(v.y + v.h / 2, c.y + c.h / 2, 1) << "on the Skill Class row";
  EXPECT_GE(v.x, c.x + c.w - 1) << "right of its caption";
  const plat::Rect lv = rectAt(at(skill + "SkillLevelTxt"));
  EXPECT_GT(std::fabs((v.y + v.h / 2) - (lv.y + lv.h / 2)), lv.h) << "not on the level row";
  for (int row = 0; row < 2; ++row) {
    const plat::Rect other = rectAt(at(skill + "SkillStats/SkillStat" + std::to_string(row)));
    EXPECT_GT(std::fabs((v.y + v.h / 2) - (other.y + other.h / 2)), other.h / 2) << row;
  }

  // The weapon list: a weapon of the hero's that is not owned keeps its button off.
  GameData& g = gd();
  int unowned = -1;
  for (int s = 0; s < 10 && unowned < 0; ++s)
    if (g.heroWeaponLv(0)[size_t(s)] < 1) unowned = s;
  ASSERT_GE(unowned, 0);
  tap("UnitUpgradePop/Window/Items/Cells/Item" + std::to_string(unowned));
  auto* equip = upgrade().WeaponEquipBtn.get();
  ASSERT_NE(equip, nullptr);
  EXPECT_FALSE(equip->isInteractable());
  EXPECT_EQ(upgrade().Title_WeaponEquipBtnTxt->text, Localization::Get("Title_WeaponEquipBtnTxt"));
}

}  // namespace
