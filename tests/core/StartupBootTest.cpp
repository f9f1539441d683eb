// The boot path: the boot scene's "music" object is kept across the load of "MainMenu", which it
// starts once per process; a second boot object removes itself.
#include <gtest/gtest.h>

#include <vector>

#include "core/musicScript.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

namespace {

class StartupBoot : public ::testing::Test {
 protected:
  plat::SceneManager& scenes() { return plat::SceneManager::get(); }
  // Looks at root objects only, so a child with the same name is not counted. The raw pointers are
  // good only while the objects live; tests that run on across loads hold a plat::Ref instead.
  std::vector<plat::GameObject*> objectsNamed(const std::string& name) {
    std::vector<plat::GameObject*> out;
    for (plat::GameObject* root : harness.world().roots())
      if (root->name() == name) out.push_back(root);
    return out;
  }
  // Asks for the active scene, not merely a loaded one.
  bool mainMenuActive() { return scenes().activeScene().name == musicScript::kFirstScene; }

  plat::testing::Harness harness;
};

TEST_F(StartupBoot, TheMusicObjectOutlivesTheBootSceneAndMainMenuFollows) {
  ASSERT_TRUE(scenes().loadSceneNow("Boot"));
  plat::GameObject* music = harness.world().find("music");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(music->getComponent<musicScript>(), nullptr);
  // The Ref tests false once its object is destroyed, so survival can be checked after the scene
  // change without touching a dangling pointer.
  plat::Ref<plat::GameObject> kept(music);
  // Loading the boot scene alone does not set the flag; it is set by the time the first scene is
  // active.
  EXPECT_FALSE(musicScript::loaded());

  ASSERT_TRUE(harness.until([&] { return mainMenuActive(); }, 600));
  EXPECT_TRUE(musicScript::loaded());
  EXPECT_TRUE(harness.log().contains("LoadLevelAsync"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->scene(), plat::World::kDontDestroyOnLoadScene);
  EXPECT_EQ(objectsNamed("music").size(), 1u);

  // Later loads keep it too.
  ASSERT_TRUE(scenes().loadSceneNow("LevelMenu"));
  harness.frames(2);
  EXPECT_TRUE(kept);
}

TEST_F(StartupBoot, ASecondBootObjectRemovesItselfAndLoadsNothing) {
  ASSERT_TRUE(scenes().loadSceneNow("Boot"));
  plat::Ref<plat::GameObject> first(harness.world().find("music"));
  ASSERT_TRUE(harness.until([&] { return mainMenuActive(); }, 600));

  // Additive loading leaves the current scenes in place, so the new boot object meets the first
  // one, which is still alive.
  ASSERT_TRUE(scenes().loadSceneNow("Boot", plat::LoadSceneMode::Additive));
  harness.frames(30);
  EXPECT_TRUE(first);
  const auto music = objectsNamed("music");
  ASSERT_EQ(music.size(), 1u);
  // One object left is not enough: it has to be the original, not the newcomer.
  EXPECT_EQ(music[0], first.get());
  EXPECT_EQ(harness.log().count("LoadLevelAsync"), 1);
}

TEST_F(StartupBoot, AMusicHostMadeInCodeStartsTheGameOnlyOnce) {
  auto& a = harness.make("music").addComponent<musicScript>();
  // This frame lets the first component start before the second exists, which settles which of the
  // two stays.
  harness.frame();
  plat::GameObject& other = harness.make("music");
  other.addComponent<musicScript>();
  plat::Ref<plat::GameObject> second(other);
  harness.frames(2);
  EXPECT_FALSE(second);
  // The surviving component must also keep its routine running while the duplicate goes away.
  EXPECT_TRUE(a.isRoutineRunning("recycle"));
  EXPECT_EQ(harness.log().count("LoadLevelAsync"), 1);
}

}  // namespace
