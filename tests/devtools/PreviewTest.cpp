// The skin and animation preview: copies laid out on the grid, every button reaching every copy.
#include <gtest/gtest.h>

#include "devtools/drivers/ViewScene.hpp"
#include "lobby/templates/FFGrid.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"

namespace {

// Runs ViewScene in a live world. The fixture fills the scene's list from two inactive templates,
// leaving gaps, and then switches the scene object on so that the next frame builds copies under
// the grid. Tests call the scene's animation and skin methods and read the outcome from each
// copy's SkeletonAnimation, which rig() fetches by unit index. The demo test at the end loads a
// whole scene and presses its buttons, so it also covers the wiring between a button and the
// copies.
struct Preview : ::testing::Test {
  Preview() {
    plat::GameObject& shelf = h.make("Templates");  // switched off: only the copies play
    shelf.setActive(false);
    plat::GameObject& hero = h.make("HeroTemplate", &shelf);
    hero.addComponent<plat::SkeletonAnimation>().setSkeleton("hero");
    plat::GameObject& bare = h.make("BareTemplate", &shelf);  // a skeleton without an "attack"
    bare.addComponent<plat::SkeletonAnimation>().setSkeleton("TitleHero");
    plat::GameObject& gridObj = h.make("Grid");
    grid = &gridObj.addComponent<FFGrid>();
    plat::GameObject& sceneObj = h.make("ViewScene");
    // The object is off while its component is added and filled in, so the list and the grid are
    // in place before it first runs.
    sceneObj.setActive(false);
    scene = &sceneObj.addComponent<ViewScene>();
    scene->m_list[0] = &hero;
    scene->m_list[3] = &bare;  // empty entries between are skipped
    scene->m_list[7] = &hero;
    scene->m_grid = grid;
    sceneObj.setActive(true);
    h.frame();
  }
  // The index counts built copies, not list slots: slots 0, 3 and 7 become units 0, 1 and 2, so
  // rig(1) is the bare figure and the other two are heroes. at() throws when fewer copies were
  // built.
  plat::SkeletonAnimation& rig(size_t i) {
    return *scene->m_unitList.at(i)->gameObject().getComponent<plat::SkeletonAnimation>();
  }
  plat::testing::Harness h;
  FFGrid* grid = nullptr;
  ViewScene* scene = nullptr;
};

TEST_F(Preview, ACopyOfEachTemplateIsLaidOutOnTheGridInListOrder) {
  EXPECT_EQ(ViewScene::Instance(), scene);
  ASSERT_EQ(scene->m_unitList.size(), 3u);
  for (const auto& unit : scene->m_unitList) {
    ASSERT_NE(unit.get(), nullptr);
    EXPECT_EQ(unit->gameObject().transform().parent(), &grid->transform());
    EXPECT_NE(unit->m_rigwork.get(), nullptr);
  }
  // Skeleton data tells which template a copy came from: units 0 and 2 share the hero's, and the
  // bare one sits between them, which proves the list order.
  EXPECT_EQ(rig(0).data(), rig(2).data());
  EXPECT_NE(rig(0).data(), rig(1).data());
}

TEST_F(Preview, AOneShotReturnsToALoopingIdleAndAMissingAnimationIsLoggedAndKept) {
  rig(1).setAnimation("idle", true);
  scene->AttackAnimation();
  EXPECT_EQ(rig(0).currentAnimation(), "attack");
  EXPECT_FALSE(rig(0).currentLoop());
  EXPECT_TRUE(scene->m_unitList[0]->m_animation);
  // The title figure has no attack: its name is logged and it keeps what it played.
  EXPECT_TRUE(h.log().contains(scene->m_unitList[1]->gameObject().name()));
  EXPECT_EQ(rig(1).currentAnimation(), "idle");
  EXPECT_FALSE(scene->m_unitList[1]->m_animation);
  // Read while the attack is still current, because the idle that follows has an end of its own.
  // The extra 0.1 s carries the clock past it.
  const float end = rig(0).animationEnd();
  h.gameSeconds(end + 0.1f);
  EXPECT_EQ(rig(0).currentAnimation(), "idle");
  EXPECT_TRUE(rig(0).currentLoop());
  EXPECT_EQ(rig(2).currentAnimation(), "idle");
}

TEST_F(Preview, ASkinButtonDressesEveryCopyFromTheSetupPoseThenIdles) {
  // Walking first means that the idle found below was started by the skin button and is not left
  // over from before.
  scene->WalkAnimation();
  scene->ChangePSkin3();
  for (size_t i : {size_t(0), size_t(2)}) {
    EXPECT_EQ(rig(i).skin(), "p3");
    EXPECT_EQ(rig(i).currentAnimation(), "idle");
  }
  scene->ChangeESkin1();  // the heroes have no enemy skins: kept
  EXPECT_EQ(rig(0).skin(), "p3");
}

}  // namespace

namespace {

TEST(PreviewDemo, TheSceneLaysOutItsFiguresAndItsButtonsReachThemAll) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("PreviewDemo"));
  h.frame();
  ViewScene* scene = ViewScene::Instance();
  ASSERT_NE(scene, nullptr);
  ASSERT_EQ(scene->m_unitList.size(), 5u);
  plat::GameObject* attack = h.world().find("Canvas/Btn_attack");
  ASSERT_NE(attack, nullptr);
  // Pressing the button goes through the scene's own wiring, where a direct call to
  // AttackAnimation would not notice a missing link.
  attack->getComponent<plat::Button>()->press();
  int attacking = 0;
  for (const auto& unit : scene->m_unitList)
    attacking += unit->gameObject().getComponent<plat::SkeletonAnimation>()->currentAnimation() ==
                 "attack";
  EXPECT_EQ(attacking, 4);  // the title figure has no attack
  h.world().find("Canvas/Btn_p2")->getComponent<plat::Button>()->press();
  EXPECT_EQ(scene->m_unitList[0]->gameObject().getComponent<plat::SkeletonAnimation>()->skin(), "p2");
}

}  // namespace
