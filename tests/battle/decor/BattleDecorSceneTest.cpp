// The decorations as the lobby scene places them: during a battle the background scrolls, the
// windmill spins, the flag and torch tween, and an explosion's shake leaves the view where it was.
#include <gtest/gtest.h>

#include "battle/CanvasManager.hpp"
#include "battle/decor/MainCamera.hpp"
#include "battle/decor/QuailTween.hpp"
#include "battle/decor/ScaleParticles.hpp"
#include "core/GameData.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

namespace {

TEST(BattleDecorScene, DecorationsMoveDuringABattleAndTheShakeLeavesTheViewInPlace) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
  h.frames(2);
  GameData& gd = GameData::getInstance();
  gd.TutorState[0] = 1;  // a player who has seen the battle tutorial
  auto* manager = plat::world().findObjectOfType<CanvasManager>();
  ASSERT_NE(manager, nullptr);
  plat::Camera* cam = plat::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto* shake = cam->gameObject().getComponent<MainCamera>();
  ASSERT_NE(shake, nullptr);
  EXPECT_TRUE(h.device().keepAwake);
  const plat::Vec3 view = cam->transform().position();

  manager->Screen2_Active();
  h.frames(5);
  plat::GameObject* windmill = plat::find("Windmill");
  plat::GameObject* flag = plat::find("Flag");
  plat::GameObject* smoke = plat::find("Smoke");
  ASSERT_TRUE(windmill && flag && smoke);
  EXPECT_EQ(plat::find("Clouds"), nullptr) << "no made-up clouds over the field";
  const float turn = windmill->transform().localEulerAngles().z;
  const float flagY = flag->transform().position().y;
  // The smoke was scaled with its object, unscaled: by the length of (1, 1, 1).
  auto* puffs = smoke->getComponentInChildren<plat::ParticleSystem>();
  ASSERT_NE(puffs, nullptr);
  EXPECT_NEAR(puffs->startSize, smoke->getComponent<ScaleParticles>()->initialSizes[0] * 1.7320508f,
              1e-5);

  // The self-destructing enemies' call, as they make it.
  cam->gameObject().sendMessage("ShakeCamera", 0.3f, plat::Send::DontRequire);
  h.frames(3);
  EXPECT_TRUE(shake->CameraShaking);
  h.gameSeconds(1);
  EXPECT_FALSE(shake->CameraShaking);
  EXPECT_EQ(cam->transform().position(), view);

  EXPECT_NE(windmill->transform().localEulerAngles().z, turn);
  EXPECT_TRUE(flag->getComponent<QuailTween>()->cameraVisible);
  EXPECT_NE(flag->transform().position().y, flagY);
}

}  // namespace
