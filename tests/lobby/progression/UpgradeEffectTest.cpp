// The level-up effect of the confirm popup and the hero item buttons.
#include "ProgressionFixture.hpp"
#include "lobby/progression/UnitUpgradeItemScript.hpp"
#include "lobby/progression/UpgradeEffectScript.hpp"
#include "platform/animation/Animator.hpp"

namespace {

// Plays the level-up effect in simulated seconds and reads from the recorder which lobby calls its
// end makes. UpgradeTxtPopActive stores the hero number, and AniEvent_End_Func picks the call from
// that number and ConfirmPopIndex; the effect is hidden afterwards in each tested case. The last
// test leaves the effect aside and checks caption and button of a hero item.
class UpgradeEffectTest : public ProgressionTest {
 protected:
  UpgradeEffectTest() : obj(prefab("UpgradeEffect")), fx(*obj.getComponent<UpgradeEffectScript>()) {
    obj.setActive(true);
    harness.frame();
  }
  plat::GameObject& obj;
  UpgradeEffectScript& fx;
};

TEST_F(UpgradeEffectTest, TextPopsFromAFifthToFullSizeIn0_3s) {
  fx.UpgradeTxtPopInActive();
  EXPECT_FALSE(fx.UpgradeTxtPopText->activeSelf());
  fx.UpgradeTxtPopActive(3);
  EXPECT_EQ(fx.UnitNo, 3);
  plat::Transform& t = fx.UpgradeTxtPopText->transform();
  EXPECT_TRUE(fx.UpgradeTxtPopText->activeSelf());
  EXPECT_FLOAT_EQ(t.localScale().x, 0.2f);
  harness.realSeconds(0.15f);
  EXPECT_GT(t.localScale().x, 0.2f);
  EXPECT_LT(t.localScale().x, 1.0f);
  harness.realSeconds(0.2f);
  // 0.35 seconds have passed, so the pop is over and must rest exactly on its end scale, which has
  // z at 0.
  EXPECT_EQ(t.localScale(), plat::Vec3(1, 1, 0));
}

TEST_F(UpgradeEffectTest, LevelupAnimationEndClosesTheConfirmAndRedrawsTheHero) {
  fx.UpgradeTxtPopActive(3);
  obj.getComponent<plat::Animator>()->play("levelup");
  harness.realSeconds(0.5f);
  EXPECT_TRUE(recorder->calls.empty());
  // The test never calls the end function itself: the clip has to reach it between 0.5 and 1.2
  // seconds after play.
  harness.realSeconds(0.7f);
  EXPECT_EQ(recorder->of("UnitEquip_EffectConfirmPop_Close"), std::vector<int32_t>{3});
  EXPECT_FALSE(obj.activeSelf());
}

TEST_F(UpgradeEffectTest, EndWithoutAHeroRefreshesTheLobbyAndOtherEffectsOnlyHide) {
  // -1 means no hero, so the plain close call is made instead of the one that carries a hero
  // number.
  fx.UnitNo = -1;
  fx.AniEvent_End_Func();
  EXPECT_EQ(recorder->of("ConfirmPop_Close").size(), 1u);
  EXPECT_TRUE(recorder->of("UnitEquip_EffectConfirmPop_Close").empty());
  EXPECT_FALSE(obj.activeSelf());

  recorder->calls.clear();
  obj.setActive(true);
  // With index 0 the hero number must not matter: no call goes out although it is 3.
  fx.ConfirmPopIndex = 0;
  fx.UnitNo = 3;
  fx.AniEvent_End_Func();
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_FALSE(obj.activeSelf());
}

TEST_F(ProgressionTest, HeroItemButtonStates) {
  plat::GameObject& item = harness.make("Item");
  auto& s = item.addComponent<UnitUpgradeItemScript>();
  plat::GameObject& btn = harness.make("Btn", &item);
  s.UpgradeBtn = &btn.addComponent<plat::Button>();
  s.UpgardeTxt = &harness.make("Caption", &item).addComponent<plat::Text>();
  s.CostPanel = &harness.make("Cost", &item);

  s.unit_No = 3;  // locked
  // The lock comes before the change flag: true would give ChangeBtn for an open hero.
  s.UnitChangeTxtUpdate(true);
  EXPECT_EQ(s.UpgardeTxt->text, "BuyStoreBtn");
  EXPECT_FALSE(s.UpgradeBtn->interactable);
  EXPECT_FALSE(s.CostPanel->activeSelf());

  s.unit_No = 0;
  s.UnitChangeTxtUpdate(true);
  EXPECT_EQ(s.UpgardeTxt->text, "ChangeBtn");
  EXPECT_TRUE(s.UpgradeBtn->interactable);
  s.UnitChangeTxtUpdate(false);
  EXPECT_EQ(s.UpgardeTxt->text, "UpgradeBtn");
  s.UnitChangeDisableTxtUpdate();
  EXPECT_EQ(s.UpgardeTxt->text, "ChangeDisableBtn");
  EXPECT_FALSE(s.UpgradeBtn->interactable);
}

}  // namespace
