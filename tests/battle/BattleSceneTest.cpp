// The battle screen of the real lobby scene, played with a finger: a stage battle starts from
// the manager, the heroes dash in and shoot the enemies that walk in, a ready skill dragged from
// the bar onto the field casts at the finger, and leaving for the lobby leaves nothing behind.
#include <gtest/gtest.h>

#include "battle/CanvasManager.hpp"
#include "battle/LevelGenerator.hpp"
#include "battle/RightSection.hpp"
#include "battle/Wall.hpp"
#include "core/GameData.hpp"
#include "heroes/skills/HeroSkills.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace {

class BattleScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
    h.frames(2);
    manager = plat::world().findObjectOfType<CanvasManager>();
    ASSERT_NE(manager, nullptr);
    GameData& gd = GameData::getInstance();
    // What the lobby's refresh computes before a battle.
    gd.Castle_Hp = 1000;
    gd.TotalHeroAtkTime.fill(1.0f);
    gd.TotalHeroSkillTime.fill(6.0f);
    gd.TotalHeroStimCoolTime.fill(30);
    gd.TotalHeroStimActTime.fill(10);
    gd.equip_Hero = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // A player who has seen the battle tutorial: a first battle's tutorial would hold the game.
    gd.TutorState[0] = 1;
  }
  plat::Vec2 screenOf(plat::Vec3 world) {
    plat::Vec3 p = plat::Camera::main()->worldToScreenPoint(world);
    return {p.x, p.y};
  }

  plat::testing::Harness h;
  CanvasManager* manager = nullptr;
};

TEST_F(BattleScene, AStageBattleIsPlayableWithAFinger) {
  manager->Screen2_Active();
  EXPECT_EQ(manager->screen2_Flag, 2);
  Wall* wall = Wall::find();
  ASSERT_NE(wall, nullptr);
  EXPECT_EQ(wall->txthp->text, "1000/1000");
  auto* bar = plat::find("Skillsection")->getComponent<RightSection>();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 3000))
      << "the first round comes onto the field";

  // The Swordsman's skill is ready after its 5 s start.
  ASSERT_TRUE(h.until([&] { return bar->currentCoolTime[0] <= 0; }, 2000));
  h.gameSeconds(0.5f);
  const plat::Rect slot = bar->SkillBtnObject[0]->getComponent<plat::RectTransform>()->screenRect();
  const plat::Vec2 from{slot.x + slot.w / 2, slot.y + slot.h / 2};
  const plat::Vec2 to = screenOf({3, 1, 0});
  h.touchBegin(from);
  h.frames(2);
  for (int i = 1; i <= 10; ++i) {
    h.touchMove(from + (to - from) * (float(i) / 10));
    h.frame();
  }
  h.frames(2);
  h.touchEnd(to);
  h.frames(2);
  EXPECT_TRUE(bar->isRoutineRunning(HeroSkills::routineName(0))) << "the skill is cast";
  EXPECT_NEAR(bar->skill_posX, 3, 0.05f);
  EXPECT_NEAR(bar->skill_posY, 1, 0.05f);
  EXPECT_FLOAT_EQ(bar->currentCoolTime[0], 6);
  EXPECT_EQ(GameData::getInstance().SkillUseCount, 1);

  // Leaving for the lobby returns every enemy, missile and skill object at once.
  manager->Screen2_GameOut();
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
  EXPECT_EQ(plat::countWithTag("Missile"), 0);
  EXPECT_EQ(plat::countWithTag("Skill"), 0);
  h.gameSeconds(5);
  EXPECT_EQ(plat::countWithTag("enemy"), 0) << "nothing spawns into the lobby";
}

TEST_F(BattleScene, SurvivalBuildsItsNextWaveThroughTheSceneGenerator) {
  manager->SurvivalScreen2_Active();
  auto* gen = plat::find("generator")->getComponent<LevelGenerator>();
  ASSERT_NE(gen, nullptr);
  gen->StopCoroutineAction();
  plat::find("wallhitarea")->sendMessage("checkwin");
  h.gameSeconds(5.2f);
  EXPECT_TRUE(gen->isRoutineRunning("BCzombieGenerator1")) << "the next wave is under way";
}

// A first battle: its tutorial stops the game on the battle screen, where the player can see it
// and skip it with a finger, and the battle plays on at the battle speed.
TEST_F(BattleScene, AFirstBattlesTutorialShowsOnTheBattleScreenAndASkipPlaysOn) {
  GameData& gd = GameData::getInstance();
  gd.TutorState[0] = 0;
  manager->Screen2_Active();
  SceneController* lobby = SceneController::find();
  ASSERT_NE(lobby, nullptr);
  plat::GameObject* pop = lobby->PanelTutorial.get();
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(pop, Wall::find()->PanelTutorial.get()) << "the wall's back key closes the same panel";
  ASSERT_TRUE(h.until([&] { return pop->activeSelf(); }, 600));
  EXPECT_TRUE(pop->activeInHierarchy()) << "shown on a canvas the battle shows";
  EXPECT_FLOAT_EQ(plat::world().time().timeScale, 0);
  h.frames(30);  // its in-animation runs in real time

  auto* tutorial = pop->getComponent<PanelTutorial>();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(tutorial->btnSkip);
  plat::GameObject& skip = tutorial->btnSkip->gameObject();
  ASSERT_TRUE(skip.activeInHierarchy());
  const plat::Rect r = skip.getComponent<plat::RectTransform>()->screenRect();
  const plat::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
  h.touchBegin(at);
  h.frames(2);
  h.touchEnd(at);
  h.frames(2);
  EXPECT_FALSE(pop->activeSelf());
  EXPECT_GE(plat::world().time().timeScale, 1) << "the battle plays on";
  EXPECT_EQ(gd.TutorState[0], 1) << "seen, so the next battle starts at once";
  EXPECT_TRUE(h.until([] { return plat::countWithTag("enemy") > 0; }, 3000));
}

// Under the pause popup the battle takes no input: a tap on the field, a drag of a ready skill
// onto it and a tap where the skill bar is change neither the aimer, nor the skills, nor the
// time scale. The same taps and drag with the battle going on are the control; and the tap on
// the pause button itself never aims.
TEST_F(BattleScene, APausedBattleTakesNoBattleInput) {
  GameData& gd = GameData::getInstance();
  manager->Screen2_Active();
  Wall* wall = Wall::find();
  ASSERT_NE(wall, nullptr);
  auto* bar = plat::find("Skillsection")->getComponent<RightSection>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(h.until([&] { return bar->currentCoolTime[0] <= 0; }, 2000));
  h.gameSeconds(0.5f);
  plat::GameObject* aimer = plat::find("aimer");
  ASSERT_NE(aimer, nullptr);
  auto centre = [](plat::GameObject& o) {
    const plat::Rect r = o.getComponent<plat::RectTransform>()->screenRect();
    return plat::Vec2{r.x + r.w / 2, r.y + r.h / 2};
  };
  auto tap = [&](plat::Vec2 at) {
    h.touchBegin(at);
    h.frames(2);
    h.touchEnd(at);
    h.frames(2);
  };
  const plat::Vec2 slot = centre(*bar->SkillBtnObject[0]);
  auto drag = [&](plat::Vec2 to) {
    h.touchBegin(slot);
    h.frames(2);
    for (int i = 1; i <= 10; ++i) {
      h.touchMove(slot + (to - slot) * (float(i) / 10));
      h.frame();
    }
    h.frames(2);
    h.touchEnd(to);
    h.frames(2);
  };
  auto aimerAt = [&] {
    const plat::Vec3 p = aimer->transform().position();
    return plat::Vec2{p.x, p.y};
  };

  // The control: a tap on the field moves the aimer there.
  tap(screenOf({2, 1, 0}));
  EXPECT_NEAR(aimerAt().x, 2, 0.05f);
  EXPECT_NEAR(aimerAt().y, 1, 0.05f);

  // The pause button pauses and leaves the aimer where it was.
  plat::GameObject* pauseButton = plat::find("BtnPause");
  ASSERT_NE(pauseButton, nullptr);
  tap(centre(*pauseButton));
  ASSERT_TRUE(wall->BattlePausePop->activeInHierarchy());
  EXPECT_TRUE(gd.isPause);
  EXPECT_FLOAT_EQ(plat::world().time().timeScale, 0);
  EXPECT_NEAR(aimerAt().x, 2, 0.05f) << "the tap on the pause button does not aim";
  EXPECT_NEAR(aimerAt().y, 1, 0.05f);
  h.frames(30);  // the popup's in-animation runs in real time

  // Under the popup: nothing changes.
  tap(screenOf({4, -1, 0}));
  drag(screenOf({3, 1, 0}));
  tap(slot);
  EXPECT_NEAR(aimerAt().x, 2, 0.05f) << "the field takes no tap under the popup";
  EXPECT_NEAR(aimerAt().y, 1, 0.05f);
  EXPECT_FALSE(bar->isRoutineRunning(HeroSkills::routineName(0))) << "no skill is cast";
  EXPECT_LE(bar->currentCoolTime[0], 0) << "the skill stays ready";
  EXPECT_EQ(gd.SkillUseCount, 0);
  EXPECT_FLOAT_EQ(plat::world().time().timeScale, 0) << "still paused";
  EXPECT_TRUE(wall->BattlePausePop->activeInHierarchy());

  // Going on, the same input plays.
  h.pressKey(plat::Key::Back);
  h.frames(2);
  ASSERT_FALSE(wall->BattlePausePop->activeInHierarchy());
  EXPECT_GE(plat::world().time().timeScale, 1);
  tap(screenOf({4, -1, 0}));
  EXPECT_NEAR(aimerAt().x, 4, 0.05f);
  EXPECT_NEAR(aimerAt().y, -1, 0.05f);
  drag(screenOf({3, 1, 0}));
  EXPECT_TRUE(bar->isRoutineRunning(HeroSkills::routineName(0))) << "the skill is cast";
  EXPECT_EQ(gd.SkillUseCount, 1);
}

}  // namespace

namespace {

// The Centaur's skill aims each volley at one of "RndTarget3" … "RndTarget7": without them in the
// battle scene its skill does nothing. They stand on the field, right of the heroes.
TEST_F(BattleScene, TheCentaursFiveTargetsStandOnTheField) {
  for (int n = 3; n <= 7; ++n) {
    SCOPED_TRACE(n);
    plat::GameObject* target = plat::find("RndTarget" + std::to_string(n));
    ASSERT_NE(target, nullptr);
    const plat::Vec3 p = target->transform().position();
    EXPECT_GT(p.x, -5.0f);
    EXPECT_LE(p.x, 8.5f);
    EXPECT_GE(p.y, -3.5f);
    EXPECT_LE(p.y, 3.4f);
  }
}

}  // namespace
