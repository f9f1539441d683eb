// The battle camera's shake and keep-awake, the spinning decoration and the scrolling background,
// all on game time.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/decor/MainCamera.hpp"
#include "battle/decor/RollingBall.hpp"
#include "battle/decor/backgroundRepeat.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

namespace {

// Made after the camera, so its physics step runs after the camera's: it sees each step's
// result.
class StepProbe : public plat::Component {
  PLAT_COMPONENT(StepProbe)
 public:
  plat::Transform* watched = nullptr;
  MainCamera* cam = nullptr;
  struct Step {
    plat::Vec3 pos;
    bool shaking;
  };
  std::vector<Step> steps;
  void fixedUpdate() override { steps.push_back({watched->position(), cam->CameraShaking}); }
};

class CameraShake : public ::testing::Test {
 protected:
  CameraShake() {
    plat::GameObject& o = h.make("Main Camera");
    o.transform().setPosition(home);
    o.addComponent<plat::Camera>();
    cam = &o.addComponent<MainCamera>();
    probe = &h.make("probe").addComponent<StepProbe>();
    probe->watched = &o.transform();
    probe->cam = cam;
    h.frame();  // start
  }
  // Physics steps taken while shaking (the step that puts the camera back not counted).
  int shakingSteps() const {
    int n = 0;
    for (const auto& s : probe->steps) n += s.shaking ? 1 : 0;
    return n;
  }
  plat::testing::Harness h;
  const plat::Vec3 home{1, 2, -10};
  MainCamera* cam = nullptr;
  StepProbe* probe = nullptr;
};

TEST_F(CameraShake, StartKeepsTheScreenAwakeAndRecordsWhereTheCameraStands) {
  EXPECT_TRUE(h.device().keepAwake);
  EXPECT_EQ(cam->originalPos, home);
  EXPECT_FALSE(cam->CameraShaking);
  EXPECT_FLOAT_EQ(cam->shakeAmount, 0.1f);
  EXPECT_FLOAT_EQ(cam->decreaseFactor, 1.0f);
}

TEST_F(CameraShake, AnExplosionsShakeLastsItsTimeNearTheCameraThenPutsItBackExactly) {
  // The self-destructing enemy's call comes as a message to the camera's object.
  cam->gameObject().sendMessage("ShakeCamera", 0.3f);
  probe->steps.clear();
  h.gameSeconds(0.5f);
  // 0.3 s of 0.02 s steps: 15 displaced steps (16 when the float count stays a hair above 0).
  const int n = shakingSteps();
  EXPECT_GE(n, 15);
  EXPECT_LE(n, 16);
  bool moved = false;
  for (int i = 0; i < n; ++i) {
    const plat::Vec3 off = probe->steps[size_t(i)].pos - home;
    // The random offset lies within shakeAmount; z is pushed 0.2 toward the scene on top.
    const plat::Vec3 random{off.x, off.y, off.z - 0.2f};
    EXPECT_LE(random.length(), 0.1f + 1e-5f) << "step " << i;
    moved = moved || random.length() > 1e-4f;
  }
  EXPECT_TRUE(moved);
  EXPECT_FALSE(cam->CameraShaking);
  EXPECT_EQ(cam->transform().position(), home);
  EXPECT_EQ(cam->shakes, 0);
}

TEST_F(CameraShake, ASlowerRunDownFactorShortensTheShake) {
  cam->decreaseFactor = 2;
  cam->ShakeCamera(0.3f);
  probe->steps.clear();
  h.gameSeconds(0.5f);
  EXPECT_GE(shakingSteps(), 7);  // 0.15 s
  EXPECT_LE(shakingSteps(), 8);
}

TEST_F(CameraShake, ZeroPutsTheCameraBackAtTheNextStep) {
  cam->ShakeCamera(0);
  EXPECT_TRUE(cam->CameraShaking);
  probe->steps.clear();
  h.until([&] { return !probe->steps.empty(); });
  EXPECT_FALSE(probe->steps[0].shaking);
  EXPECT_EQ(probe->steps[0].pos, home);
}

TEST_F(CameraShake, APausedGameHoldsTheCameraDisplacedUntilTimeRunsAgain) {
  cam->ShakeCamera(0.3f);
  h.until([&] { return probe->steps.size() >= 3; });
  h.time().timeScale = 0;
  const plat::Vec3 held = cam->transform().position();
  const float left = cam->shakes;
  h.frames(120);
  EXPECT_EQ(cam->transform().position(), held);
  EXPECT_FLOAT_EQ(cam->shakes, left);
  EXPECT_NE(held, home);
  h.time().timeScale = 1;
  h.gameSeconds(0.5f);
  EXPECT_EQ(cam->transform().position(), home);
}

TEST_F(CameraShake, ASecondShakeStartsFromTheDisplacedPosition) {
  cam->ShakeCamera(0.3f);
  h.until([&] { return probe->steps.size() >= 3; });
  const plat::Vec3 displaced = cam->transform().position();
  cam->ShakeCamera(0.1f);
  EXPECT_EQ(cam->originalPos, displaced);
  h.gameSeconds(0.5f);
  EXPECT_EQ(cam->transform().position(), displaced);  // where it rests now, as it always did
}

TEST(RollingBall, TurnsTenDegreesClockwiseEachPhysicsStepAndNotWhilePaused) {
  plat::testing::Harness h;
  plat::GameObject& ball = h.make("ball");
  ball.transform().setLocalEulerAngles({5, 6, 0});
  ball.addComponent<RollingBall>();
  int steps = 0;
  auto& probe = h.make("probe").addComponent<StepProbe>();
  probe.watched = &ball.transform();
  MainCamera stub;  // only read for its flag
  probe.cam = &stub;
  h.until([&] { return (steps = int(probe.steps.size())) >= 40; });
  const float z = ball.transform().localEulerAngles().z;
  // 40 steps = 400 degrees clockwise: the same as 40 clockwise.
  EXPECT_NEAR(std::fmod(z + 3600, 360.0f), 320, 1e-3);
  EXPECT_EQ(ball.transform().localEulerAngles().x, 5);
  EXPECT_EQ(ball.transform().localEulerAngles().y, 6);
  h.time().timeScale = 0;
  h.frames(30);
  EXPECT_EQ(ball.transform().localEulerAngles().z, z);
}

// A scrolling strip as the scenes make it: a textured quad from the renderer's own settings.
constexpr const char* kStrip = R"({ "objects": [ { "name": "Clouds", "components": [
  { "type": "MeshRenderer", "quad": [4, 1], "pixels": ["01", "1."],
    "palette": [[1, 1, 1, 1], [0.5, 0.5, 1, 1]] },
  { "type": "backgroundRepeat" } ] } ] })";

struct ScrollCase {
  const char* what;
  float timeScale;
  float seconds;  // of real time at that scale
  float offset;   // expected x offset afterwards
};

TEST(BackgroundRepeat, ScrollsATenthOfTheTextureASecondOfGameTime) {
  const ScrollCase cases[] = {
      {"battle speed 1, 10 s: one full width", 1, 10, 1.0f},
      {"battle speed 3: one width in about 3.3 s", 3, 10.0f / 3, 1.0f},
      {"battle speed 2, 2.5 s", 2, 2.5f, 0.5f},
      {"paused: nothing moves", 0, 5, 0.0f},
  };
  for (const ScrollCase& c : cases) {
    plat::testing::Harness h;
    plat::SceneBuild b = plat::SceneLoader::buildSceneText(kStrip, "assets/scenes/Strip.json", 1);
    ASSERT_TRUE(b.ok) << b.error;
    plat::SceneLoader::activate(b);
    h.frame();
    auto* r = b.roots[0]->getComponent<plat::MeshRenderer>();
    auto* scroll = b.roots[0]->getComponent<backgroundRepeat>();
    ASSERT_TRUE(r->material && r->mesh);
    ASSERT_EQ(scroll->thisMaterial, r->material);
    const plat::Texture& tex = *r->material->mainTexture;
    EXPECT_EQ(tex.wrapMode, plat::WrapMode::Repeat);
    // The file's top row is the texture's upper row; "." is clear.
    EXPECT_EQ(tex.pixel(0, 1), plat::Rgba8::from(plat::Color(1, 1, 1, 1)));
    EXPECT_EQ(tex.pixel(1, 0).a, 0);
    EXPECT_EQ(r->mesh->bounds().w, 4);
    const float before = r->material->mainTextureOffset.x;
    h.time().timeScale = c.timeScale;
    h.realSeconds(c.seconds);
    // Within a frame of game time at that scale.
    EXPECT_NEAR(r->material->mainTextureOffset.x - before, c.offset, 0.1f * c.timeScale / 60 + 1e-4)
        << c.what;
    EXPECT_EQ(r->material->mainTextureOffset.y, 0) << c.what;
  }
}

}  // namespace
