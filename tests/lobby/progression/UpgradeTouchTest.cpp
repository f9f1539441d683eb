// The hero upgrade popup as the player uses it: real touches on its buttons through the event
// system. A tap on the level button is one level; a finger held on it keeps levelling, the
// coins falling with every level.
#include "ProgressionFixture.hpp"
#include "lobby/progression/UnitUpgradePop.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

const char* kScene = R"({"objects":[
  {"name":"EventSystem","components":[{"type":"EventSystem"}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"prefab":"UnitUpgradePop","name":"UnitUpgradePop","overrides":{"":{"active":true}}}]}]})";

class UpgradeTouchTest : public ProgressionTest {
 protected:
  UpgradeTouchTest() {
    scene = plat::SceneLoader::buildSceneText(kScene, "assets/scenes/UpgradeTouch.json", 1);
    EXPECT_TRUE(scene.ok) << scene.error;
    plat::SceneLoader::activate(scene);
    harness.frame();
    pop = scene.roots[1]->transform().find("UnitUpgradePop")->gameObject().getComponent<UnitUpgradePop>();
    lobby->UnitUpgradePop = &pop->gameObject();
    gd.Coin = 5000;
    pop->AllDataUpdate(0);
  }
  plat::Vec2 levelButton() {
    return pop->UnitUpgradeBtn->getComponent<plat::RectTransform>()->screenRect().center();
  }
  plat::SceneBuild scene;
  UnitUpgradePop* pop = nullptr;
};

TEST_F(UpgradeTouchTest, TapIsOneLevelAndHoldingKeepsLevelling) {
  harness.touchBegin(levelButton());
  harness.frame();
  harness.touchEnd(levelButton());
  harness.frames(5);
  EXPECT_EQ(gd.UnitLv[0], 2);
  EXPECT_EQ(gd.Coin, 4900);
  EXPECT_EQ(pop->LevelTxt->text, "2");

  harness.touchBegin(levelButton());
  harness.frames(30);  // the release lands on the 31st held frame
  harness.touchEnd(levelButton());
  harness.frames(5);
  // Steps at the press, in the 20th held frame and every second one after: 20 ... 30.
  EXPECT_EQ(gd.UnitLv[0], 9);
  EXPECT_EQ(gd.Coin, 4900 - 7 * 100);
  EXPECT_EQ(pop->LevelTxt->text, "9");
  EXPECT_EQ(pop->UnitUpgradeCostTxt->text, "<color=#ffffff>100</color>");
}

TEST_F(UpgradeTouchTest, TappingAnItemCellSelectsIt) {
  gd.Hero_RingLv[0] = 2;
  plat::Transform* cell = pop->transform().find("Window/Items/Cells/Item10");
  ASSERT_TRUE(cell);
  const plat::Vec2 at = cell->gameObject().getComponent<plat::RectTransform>()->screenRect().center();
  harness.touchBegin(at);
  harness.frame();
  harness.touchEnd(at);
  harness.frames(2);
  EXPECT_EQ(gd.WeaponSelectIndex[0], 10);
  EXPECT_EQ(pop->WeaponInfoNameTxt->text, "RingNameTxt_0");
  EXPECT_TRUE(pop->WeaponEquipBtn->interactable);  // hero 0's own ring, not worn
}

}  // namespace
