#pragma once
// The real "LevelMenu" scene in a fresh process, tapped through the event system as a player
// taps it: objects by their path below the lobby canvas, their centres on the screen, a tap.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "lobby/SceneController.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"

class LevelMenuTest : public ::testing::Test {
 protected:
  static constexpr const char* kLobby = "/SceneController/LobbyCanvas/";

  // A fresh process with an empty store; `prepare` may fill the store before the title
  // screen's start-up loads it.
  template <class Prepare>
  void startProcess(Prepare prepare) {
    process.reset();  // the previous process's scene and singletons go first
    process.emplace();
    prepare();
    h().prefs().flush();
    GameManager::getInstance();  // the title screen's start-up: loads the store
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
    h().frames(90);  // the lobby start, its fade and the daily check
    lobby = SceneController::find();
    ASSERT_NE(lobby, nullptr);
  }
  plat::GameObject& at(const std::string& path) {
    plat::GameObject* o = plat::find(kLobby + path);
    EXPECT_NE(o, nullptr) << path;
    return o ? *o : *plat::find("/SceneController");
  }
  bool shown(const std::string& path) {
    plat::GameObject* o = plat::find(kLobby + path);
    return o && o->activeInHierarchy();
  }
  plat::Vec2 centre(const std::string& path) {
    return at(path).getComponent<plat::RectTransform>()->screenRect().center();
  }
  // A finger on the object and off it again, as a tap.
  void tap(const std::string& path) {
    const plat::Vec2 p = centre(path);
    h().touchBegin(p);
    h().frame();
    h().touchEnd(p);
    h().frames(3);
  }
  GameData& gd() { return GameData::getInstance(); }

  plat::testing::Harness& h() { return *process; }
  std::optional<plat::testing::Harness> process;
  SceneController* lobby = nullptr;
};
