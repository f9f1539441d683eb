#pragma once
// The "Templates" scene (assets/scenes/Templates.json) in a fresh process on an empty store: the
// template panels, the stage map and the scene's driver, with the English texts. Panels are
// reached by their names; a press either calls the panel's handler with the button, or clicks
// the button on the screen through the event system, as the mouse does.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

class TemplatesScene : public ::testing::Test {
 protected:
  void SetUp() override {
    h.world().service<plat::Mixer>().recorder();  // records every sound from here on
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("Templates"))
        << plat::SceneManager::get().lastError();
    h.frame();
  }

  // An object of the scene by its path below the canvas ("PanelReset/Window/btnConfirm").
  plat::GameObject& at(const std::string& path) {
    plat::Transform* t = h.world().find("TemplatesCanvas")
                             ? h.world().find("TemplatesCanvas")->transform().find(path)
                             : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
  }
  template <class T>
  T& panel(const std::string& name) {
    T* c = at(name).getComponent<T>();
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  // Opens a panel as the scene's menu does (its start-up runs on the next frame).
  void open(const std::string& name) {
    at(name).setActive(true);
    h.frame();
  }
  bool shown(const std::string& path) { return at(path).activeInHierarchy(); }

  // A mouse click on the middle of a UI object.
  void click(plat::GameObject& o) {
    auto* rt = o.getComponent<plat::RectTransform>();
    ASSERT_NE(rt, nullptr) << o.name();
    const plat::Vec2 p = rt->screenRect().center();
    h.touchBegin(p);
    h.frame();
    h.touchEnd(p);
    h.frame();
  }
  void click(const std::string& path) { click(at(path)); }

  // A tap on a world point of the stage map.
  void tapWorld(plat::Vec3 w) {
    const plat::Vec3 p = plat::Camera::main()->worldToScreenPoint(w);
    h.touchBegin({p.x, p.y});
    h.frame();
    h.touchEnd({p.x, p.y});
    h.frame();
  }

  int sounds(const std::string& name) {
    return h.world().service<plat::Mixer>().recorder().count(name);
  }
  static std::string en(std::string_view key) { return Localization::Get(key); }
  static std::string text(const plat::Ref<plat::Text>& t) { return t ? t->text : "<none>"; }

  plat::testing::Harness h;
  GameData& gd = GameData::getInstance();
};
