/*
 * Drives SceneManager through loading, switching and unloading the test scenes, and checks which
 * paths Resources accepts. A load through loadScene or loadSceneAsync takes effect in a later
 * frame, so tests advance the harness before they look at the world; loadSceneNow is checked right
 * after the call. A load that fails must leave the current scene running. The last test needs no
 * scene and works on Resources alone.
 */
#include <gtest/gtest.h>

#include "SioComponents.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace {

struct Scenes : ::testing::Test {
  plat::testing::Harness h;
  Scenes() {
    registerSioTypes();
    Resources::setRoot(std::string(CASTLE_TEST_DIR) + "/sceneio/assets");
  }
  SceneManager& sm() { return SceneManager::get(); }
};

TEST_F(Scenes, BuildListFromProjectFile) {
  // A scene's build index is its position in this list. With three entries the valid indexes are 0
  // to 2, so index 3 gives an empty name, and an unknown name gives -1.
  EXPECT_EQ(sm().buildScenes(), (std::vector<std::string>{"First", "Second", "Broken"}));
  EXPECT_EQ(sm().buildIndexOf("Second"), 1);
  EXPECT_EQ(sm().buildIndexOf("Nope"), -1);
  EXPECT_EQ(sm().nameAt(0), "First");
  EXPECT_EQ(sm().nameAt(3), "");
}

TEST_F(Scenes, HeldAsyncLoadStopsAtNinetyPercentThenActivates) {
  ASSERT_TRUE(sm().loadSceneNow("First"));
  auto op = sm().loadSceneAsync("Second");
  // Has to be cleared before the first frame runs, so that the load cannot switch scenes on its
  // own.
  op->allowSceneActivation = false;
  int completions = 0;
  op->completed = [&](AsyncOperation&) { ++completions; };
  float last = op->progress();
  EXPECT_EQ(last, 0.0f);
  // While activation is held back, progress may only rise and never passes 0.9, however many
  // frames go by.
  for (int i = 0; i < 30; ++i) {
    h.frame();
    EXPECT_GE(op->progress(), last);
    EXPECT_LE(op->progress(), 0.9f);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_TRUE(h.world().find("Board"));        // the old scene is still on
  EXPECT_FALSE(h.world().find("SecondRoot"));  // the new one is built but held back
  op->allowSceneActivation = true;
  // One frame after the release is enough to switch scenes, finish the operation and call
  // completed once.
  h.frame();
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(h.world().find("SecondRoot"));
  EXPECT_FALSE(h.world().find("Board"));
  EXPECT_EQ(sm().activeScene().name, "Second");
  EXPECT_EQ(sm().activeScene().buildIndex, 1);
}

TEST_F(Scenes, ProgressCountsFramesNotWallTime) {
  auto slow = sm().loadSceneAsync("Second");
  slow->allowSceneActivation = false;
  // Measured by time, five seconds could finish the load at once. Counted in frames it is a single
  // step, so progress has to stay between 0 and 0.9.
  h.backend().setFrameDelta(5.0f);  // one long frame
  h.frame();
  h.backend().setFrameDelta(1.0f / 60.0f);
  float afterLongFrame = slow->progress();
  EXPECT_LT(afterLongFrame, 0.9f);
  EXPECT_GT(afterLongFrame, 0.0f);
  h.frames(SceneManager::kLoadFrames);
  EXPECT_FLOAT_EQ(slow->progress(), 0.9f);
}

TEST_F(Scenes, KeptObjectsSurviveASingleLoadAndOldRootsGo) {
  // A Ref turns false once its object is destroyed, so it can still be tested after the load,
  // where a plain pointer would dangle.
  Ref<GameObject> loose = h.make("loose");  // made in the starting scene
  ASSERT_TRUE(sm().loadSceneNow("First"));
  EXPECT_FALSE(loose);  // the starting scene went too
  GameObject* keeper = h.world().find("Keeper");
  ASSERT_TRUE(keeper);
  h.world().dontDestroyOnLoad(*keeper);
  Ref<GameObject> board = h.world().find("Board");
  ASSERT_TRUE(board);
  ASSERT_TRUE(sm().loadScene(1));  // "Second", switched on at the next frame
  EXPECT_TRUE(board);
  h.frame();
  EXPECT_FALSE(board);
  EXPECT_TRUE(h.world().find("Keeper"));
  EXPECT_TRUE(h.world().find("SecondRoot"));
  // The kept object comes first and the new scene's root after it.
  auto roots = h.world().roots();
  ASSERT_EQ(roots.size(), 2u);
  EXPECT_EQ(roots[0]->name(), "Keeper");
  EXPECT_EQ(roots[1]->name(), "SecondRoot");
  EXPECT_EQ(roots[1]->scene(), h.world().activeScene());
  // Additive loads keep what is there.
  ASSERT_TRUE(sm().loadSceneNow("First", LoadSceneMode::Additive));
  EXPECT_TRUE(h.world().find("SecondRoot"));
  EXPECT_TRUE(h.world().find("Board"));
  // Unloading works at once: Board is gone without a frame in between.
  EXPECT_TRUE(sm().unloadScene("First"));
  EXPECT_FALSE(h.world().find("Board"));
}

TEST_F(Scenes, FailedLoadsKeepTheCurrentScene) {
  ASSERT_TRUE(sm().loadSceneNow("First"));
  // The file is already checked during the call, so the refusal is known before any frame runs.
  EXPECT_FALSE(sm().loadScene("Broken"));
  EXPECT_NE(sm().lastError().find("assets/scenes/Broken.json: /objects/1"), std::string::npos);
  EXPECT_FALSE(sm().loadScene("SpawnerBroken"));
  EXPECT_FALSE(h.world().find("spawned"));  // made by a component of the failed file: gone too
  EXPECT_FALSE(sm().loadScene("../First"));
  EXPECT_FALSE(sm().loadScene("Missing"));
  EXPECT_FALSE(sm().loadScene(9));
  // The asynchronous form reports the same failure through its operation, which ends as done and
  // failed instead of staying open.
  auto op = sm().loadSceneAsync("Broken");
  h.frames(SceneManager::kLoadFrames + 1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_TRUE(h.world().find("Board"));
  EXPECT_FALSE(h.world().find("Fine"));  // nothing of the broken scene is left
  EXPECT_EQ(sm().activeScene().name, "First");
}

TEST(ResourcesTest, PathsStayInsideTheAssets) {
  plat::testing::Harness h;
  Resources::setRoot(std::string(CASTLE_TEST_DIR) + "/sceneio/assets");
  EXPECT_EQ(Resources::loadText("text/greeting").value_or(""), "hello\n");
  EXPECT_EQ(Resources::loadText("text/greeting.txt").value_or(""), "hello\n");
  for (const char* bad : {"../SceneFileTest.cpp", "text/../../SceneFileTest.cpp", "..",
                          "/etc/passwd", "text\\greeting", "C:/x", ""})
    EXPECT_FALSE(Resources::loadText(bad)) << bad;
  // The check goes by the text alone: a/../b is refused although it would stay inside, while ..b
  // is an ordinary name because only a whole ".." part counts.
  EXPECT_FALSE(Resources::isSafePath("a/../b"));
  EXPECT_TRUE(Resources::isSafePath("a/..b/c"));
  EXPECT_FALSE(Resources::loadText("text/missing"));
  EXPECT_FALSE(Resources::loadText("text"));  // a folder is no text
  EXPECT_EQ(Resources::spriteNamesUnder("Mob/"),
            (std::vector<std::string>{"Mob/Orc_a", "Mob/Orc_b"}));
  EXPECT_EQ(Resources::spriteNamesUnder("").size(), 4u);
  // Changing the root also drops what was found under the old one, so sprite names and texts read
  // earlier are no longer returned.
  Resources::setRoot("/nonexistent/assets");
  EXPECT_TRUE(Resources::spriteNamesUnder("Mob/").empty());
  EXPECT_FALSE(Resources::loadText("text/greeting"));
}

}  // namespace
