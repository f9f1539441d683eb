#pragma once
// A fresh process per test, started as the title screen starts the game (game manager made,
// saved values loaded from an empty store), with the lobby controller's object and the real
// prefabs of the progression screens built from assets/prefabs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "lobby/ConfrimPopScript.hpp"
#include "lobby/SceneController.hpp"
#include "platform/scene/Component.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

// Records the by-name calls that reach the lobby controller's object: method and argument.
class LobbyCallRecorder : public plat::Component {
  PLAT_COMPONENT(LobbyCallRecorder)
 public:
  static void describe(plat::Describe<LobbyCallRecorder>& d);
  std::vector<std::pair<std::string, int32_t>> calls;
  // Calls of one method, in order, by their arguments.
  std::vector<int32_t> of(const std::string& method) const {
    std::vector<int32_t> out;
    for (auto& [m, a] : calls)
      if (m == method) out.push_back(a);
    return out;
  }

 private:
  void none(const char* m) { calls.emplace_back(m, -1); }
  void UnitScrollpanelItemUpdateFunction(int32_t i) { calls.emplace_back(__func__, i); }
  void UnitScrollPanelActive() { none(__func__); }
  void ConfirmPop_Close() { none(__func__); }
  void UnitEquip_EffectConfirmPop_Close(int32_t i) { calls.emplace_back(__func__, i); }
  void ShoppanelItemUpdateFunction() { none(__func__); }
  void DisplayDataUpdate() { none(__func__); }
};

class ProgressionTest : public ::testing::Test {
 protected:
  ProgressionTest() {
    GameManager::getInstance();
    plat::GameObject& obj = harness.make("SceneController");
    lobby = &obj.addComponent<SceneController>();
    recorder = &obj.addComponent<LobbyCallRecorder>();
    harness.frame();
    recorder->calls.clear();
  }

  plat::GameObject& prefab(const std::string& name) {
    std::string error;
    plat::GameObject* obj = plat::SceneLoader::instantiatePrefab(name, nullptr, &error);
    EXPECT_TRUE(obj) << error;
    return *obj;
  }
  // An object below `root` by path.
  static plat::GameObject& child(plat::GameObject& root, const std::string& path) {
    plat::Transform* t = root.transform().find(path);
    EXPECT_TRUE(t) << path;
    return t->gameObject();
  }
  template <class T>
  static T& part(plat::GameObject& root, const std::string& path) {
    T* c = child(root, path).getComponent<T>();
    EXPECT_TRUE(c) << path;
    return *c;
  }
  static std::string textOf(const plat::Ref<plat::Text>& t) { return t ? t->text : "<none>"; }
  static std::string textOf(const std::vector<plat::Ref<plat::Text>>& v, size_t i) {
    return i < v.size() ? textOf(v[i]) : "<none>";
  }
  int32_t saved(std::string_view key, int32_t def = -12345) {
    return harness.prefs().getInt(key, def);
  }

  plat::testing::Harness harness;
  GameData& gd = GameData::getInstance();
  SceneController* lobby = nullptr;
  LobbyCallRecorder* recorder = nullptr;
};
