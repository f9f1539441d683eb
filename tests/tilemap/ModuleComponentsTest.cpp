/*
 * Checks small scene components and helpers of the tile map inside a simulated game, where a
 * harness supplies the screen, the stored preferences, the log and the frame clock. Tests set the
 * device size or stored values first, then add components and step frames, since several results
 * appear only once a frame has run. Background and Orientation are used together: a changed screen
 * size is noticed over the following frames, and the background's scale and turn are read
 * afterwards. Expected numbers follow from the sizes each test sets.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/animation/Animator.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/render/Camera.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/render/SpriteCatalog.hpp"
#include "platform/ui/Image.hpp"
#include "tilemap/Background.hpp"
#include "tilemap/CameraExtensions.hpp"
#include "tilemap/Orientation.hpp"
#include "tilemap/Prefs.hpp"
#include "tilemap/Singleton.hpp"
#include "tilemap/StateRandom.hpp"
#include "tilemap/StateRandomOffset.hpp"
#include "tilemap/Utility.hpp"

namespace Delve {
namespace {

// The quoted name is the one that turns up in the log when a lookup finds no instance, so the
// singleton test's expected text must change with it.
class Watcher : public Singleton<Watcher> {
  PLAT_COMPONENT_NAMED(Watcher, "Delve.Watcher")
};

TEST(ModuleRandomGenerator, EveryHarnessStartsTheModuleOnTheSameSequence) {
  auto draw = [] {
    // The harness lives only for one call of the lambda, so equal draws mean that building a new
    // one puts the shared generator back to the same start. The wide range makes a chance match of
    // eight numbers very unlikely.
    plat::testing::Harness h;
    std::vector<int32_t> v;
    for (int i = 0; i < 8; ++i) v.push_back(Utility::Random::Next(1 << 30));
    return v;
  };
  EXPECT_EQ(draw(), draw());
}

TEST(ModuleCamera, OrthographicBoundsOfASceneCamera) {
  plat::testing::Harness h;
  h.device().screenWidth = 1600;
  h.device().screenHeight = 800;
  plat::GameObject& obj = h.make("Main Camera");
  obj.transform().setLocalPosition({4, -2, -10});
  plat::Camera& camera = obj.addComponent<plat::Camera>();
  camera.orthographicSize = 3;
  // The second vector is the full size, not half of it: height 2 * 3 = 6, width 6 * 1600 / 800 =
  // 12. The centre takes x and y from the camera but has z 0 instead of -10.
  EXPECT_EQ(CameraExtensions::OrthographicBounds(camera), Bounds({4, -2, 0}, {12, 6, 2}));
}

TEST(ModulePrefs, ZoomAndStateWithTheirDefaults) {
  plat::testing::Harness h;
  EXPECT_EQ(Prefs::Zoom(), 2);
  EXPECT_FALSE(Prefs::State().has_value());
  const int flushes = h.prefs().flushCount();
  Prefs::Zoom(4);
  Prefs::State(R"({"Width":1})");
  // One flush for each of the two setters, which is why the values outlive the restart below.
  EXPECT_EQ(h.prefs().flushCount(), flushes + 2);
  h.prefs().simulateRestart();  // saved at once: nothing is lost
  EXPECT_EQ(Prefs::Zoom(), 4);
  EXPECT_EQ(Prefs::State(), std::optional<std::string>(R"({"Width":1})"));
  Prefs::State("");
  EXPECT_EQ(Prefs::State(), std::optional<std::string>(""));
}

TEST(ModuleSingleton, FindsCachesAndWarnsWhenMissing) {
  plat::testing::Harness h;
  EXPECT_EQ(Watcher::Instance(), nullptr);
  EXPECT_EQ(Watcher::Instance(), nullptr);
  // A failed lookup is not remembered: both calls searched again and each logged its own warning.
  EXPECT_EQ(h.log().count("Missing: Delve.Watcher"), 2);

  plat::GameObject& a = h.make("A");
  Watcher& first = a.addComponent<Watcher>();
  h.make("B").addComponent<Watcher>();
  EXPECT_EQ(Watcher::Instance(), &first);
  // The cached one is kept even while switched off; once destroyed the next one is found.
  a.setActive(false);
  EXPECT_EQ(Watcher::Instance(), &first);
  h.world().destroyImmediate(a);
  Watcher* next = Watcher::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject().name(), "B");
}

TEST(ModuleOrientation, RotationRaisesTheEventInTwoFrames) {
  plat::testing::Harness h;
  h.device().screenWidth = 1920;
  h.device().screenHeight = 1080;
  int calls = 0;
  // Subscribed before the component exists, otherwise the call raised at start would be missed.
  const int token = Orientation::Subscribe([&] { ++calls; });
  h.make("Orientation").addComponent<Orientation>();
  h.frame();
  EXPECT_EQ(calls, 1);  // at start
  h.frames(3);
  EXPECT_EQ(calls, 1);
  // Turned to portrait: first the size, then the wide flag.
  h.device().screenWidth = 1080;
  h.device().screenHeight = 1920;
  h.frame();
  EXPECT_EQ(calls, 2);
  h.frame();
  EXPECT_EQ(calls, 3);
  h.frames(3);
  EXPECT_EQ(calls, 3);
  // The callback holds a reference to the local counter, so it has to be removed before the test
  // returns.
  Orientation::Unsubscribe(token);
}

TEST(ModuleBackground, FillsTheScreenTurnedOnItsSideInLandscape) {
  Vector3 scale;
  float rotation = -1;
  Background::Layout(1920, 1080, 540, 960, scale, rotation);
  // In landscape the picture lies on its side, so its width spans the screen's height: 1080 / 540
  // = 2 and 1920 / 960 = 2.
  EXPECT_EQ(scale, Vector3(2, 2, 1));
  EXPECT_EQ(rotation, 90);
  Background::Layout(1080, 1920, 540, 960, scale, rotation);
  EXPECT_EQ(scale, Vector3(2, 2, 1));
  EXPECT_EQ(rotation, 0);

  plat::testing::Harness h;
  h.device().screenWidth = 1080;
  h.device().screenHeight = 1920;
  h.make("Orientation").addComponent<Orientation>();
  Background& bg = h.make("Background").addComponent<Background>();
  bg.PreferredWidth = 540;
  bg.PreferredHeight = 480;
  h.frame();
  // Each axis is stretched on its own, without keeping proportions: 1080 / 540 = 2 and 1920 / 480
  // = 4.
  EXPECT_EQ(bg.transform().localScale(), Vector3(2, 4, 1));
  h.device().screenWidth = 1920;
  h.device().screenHeight = 1080;
  // Two frames, because a rotation is reported in two steps, one per frame.
  h.frames(2);
  EXPECT_EQ(bg.transform().localScale(), Vector3(2, 4, 1));
  EXPECT_EQ(bg.transform().localEulerAngles().z, 90);
  // Switched off, it no longer follows.
  bg.gameObject().setActive(false);
  h.device().screenWidth = 1080;
  h.device().screenHeight = 1920;
  h.frames(2);
  EXPECT_EQ(bg.transform().localEulerAngles().z, 90);
}

}  // namespace
}  // namespace Delve

namespace Delve {
namespace {

TEST(ModuleStateBehaviours, RandomAndOffsetAreSetOnEnteringTheirState) {
  plat::testing::Harness h;
  // Both defaults are -1, outside the ranges checked below, so a behaviour that never wrote its
  // parameter would fail the test.
  const auto doc = plat::Json::parse(R"({
    "parameters": [{"name": "Random", "type": "float", "default": -1},
                   {"name": "Offset", "type": "float", "default": -1}],
    "entry": "Idle",
    "states": [{"name": "Idle", "length": 2, "loop": true,
                "behaviours": [{"type": "StateRandom"}, {"type": "StateRandomOffset"}]}]})");
  std::string error;
  const auto controller = plat::AnimatorController::read(doc, "mob", error);
  ASSERT_NE(controller, nullptr) << error;
  std::set<float> randoms, offsets;
  for (int i = 0; i < 20; ++i) {
    plat::Animator& animator = h.make("Mob").addComponent<plat::Animator>();
    animator.setController(controller);
    h.frame();
    const float r = animator.getFloat("Random"), o = animator.getFloat("Offset");
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 1.0f);
    EXPECT_GE(o, 0.0f);
    // The upper bound equals the length of the Idle state, 2.
    EXPECT_LE(o, 2.0f);
    randoms.insert(r);
    offsets.insert(o);
  }
  // Copies start at different points.
  EXPECT_GT(randoms.size(), 10u);
  // More than 10 different values out of 20 leaves room for a few repeats while still ruling out a
  // constant.
  EXPECT_GT(offsets.size(), 10u);
}

TEST(ModuleBackground, TakesItsPreferredSizeFromTheImageOrTheScene) {
  plat::testing::Harness h;
  h.device().screenWidth = 1080;
  h.device().screenHeight = 1920;
  auto texture = plat::Texture::create(540, 960, "Backdrop");
  plat::SpriteCatalog::get().add(plat::Sprite::create(texture, {0, 0, 540, 960}, {0.5f, 0.5f},
                                                      100, "Backdrop"));
  h.make("Orientation").addComponent<Orientation>();
  plat::GameObject& obj = h.make("Background");
  // Kept inactive while it is put together, so the image already names its sprite when the
  // background first wakes.
  obj.setActive(false);
  obj.addComponent<plat::Image>().sprite = "Backdrop";
  Background& bg = obj.addComponent<Background>();
  obj.setActive(true);
  h.frame();
  EXPECT_EQ(bg.PreferredSize(), Vector2(540, 960));
  EXPECT_EQ(bg.transform().localScale(), Vector3(2, 2, 1));
  // A size set in the scene wins over the image's.
  obj.setActive(false);
  bg.PreferredHeight = 480;
  obj.setActive(true);
  // No frame runs in between, so switching the object on lays it out at once. Only the height was
  // set: 1920 / 480 = 4, while the width still comes from the image, 1080 / 540 = 2.
  EXPECT_EQ(bg.transform().localScale(), Vector3(2, 4, 1));
  const plat::TypeInfo& type = Background::staticType();
  EXPECT_NE(type.field("PreferredWidth"), nullptr);
  EXPECT_NE(type.field("PreferredHeight"), nullptr);
}

}  // namespace
}  // namespace Delve
