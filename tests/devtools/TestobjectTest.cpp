// The test-settings object: one per process, kept across scene loads, found by its name.
#include <gtest/gtest.h>

#include <string>

#include "core/Testobject.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

namespace {

int countNamed(plat::World& world, const std::string& name) {
  int n = 0;
  for (Testobject* t : world.findObjectsOfType<Testobject>(true))
    n += t->gameObject().name() == name;
  return n;
}

TEST(Testobject, TheFirstSurvivesSceneLoadsAndALaterCopyRemovesItsObject) {
  plat::testing::Harness h;
  plat::Resources::setRoot(std::string(CASTLE_TEST_DIR) + "/assets");
  EXPECT_EQ(Testobject::instance(), nullptr);
  EXPECT_EQ(Testobject::Find(), nullptr);
  plat::SceneManager& scenes = plat::SceneManager::get();
  ASSERT_TRUE(scenes.loadSceneNow("TestFirst"));
  Testobject* first = Testobject::Find();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Testobject::instance(), first);
  first->test_Mode = true;  // as a developer build's scene sets it

  ASSERT_TRUE(scenes.loadSceneNow("TestSecond"));
  // Already in the frame of the load, only the first one is found by name.
  EXPECT_EQ(Testobject::Find(), first);
  h.frame();
  EXPECT_NE(h.world().find("Field"), nullptr);
  EXPECT_EQ(h.world().find("Ground"), nullptr);
  EXPECT_EQ(countNamed(h.world(), "TestObject"), 1);
  EXPECT_EQ(Testobject::Find(), first);
  EXPECT_EQ(Testobject::instance(), first);
  EXPECT_TRUE(first->test_Mode);

  // The first one's scene loaded again: still the one object.
  ASSERT_TRUE(scenes.loadSceneNow("TestFirst"));
  h.frame();
  EXPECT_EQ(countNamed(h.world(), "TestObject"), 1);
  EXPECT_EQ(Testobject::Find(), first);
}

TEST(Testobject, TheSwitchFromASceneTakesEffectOnlyInADeveloperBuild) {
  plat::testing::Harness h;
  plat::Resources::setRoot(std::string(CASTLE_TEST_DIR) + "/assets");
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("TestFirst"));  // sets test_Mode on
  ASSERT_NE(Testobject::Find(), nullptr);
  EXPECT_EQ(Testobject::Find()->test_Mode, bool(CASTLE_DEVELOPER));
}

}  // namespace
