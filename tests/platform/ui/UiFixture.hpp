/*
 * Runs UI tests on a scene kept in the fixture. load must come first, since obj and centre search
 * the roots it stores; taps and drags then run a frame after each touch change, so that every step
 * is handled separately.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "UiProbe.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"

// A harness with a scene built from JSON text, and taps and drags in screen pixels.
struct UiFixture : ::testing::Test {
  plat::testing::Harness h;
  plat::SceneBuild scene;

  UiFixture() { registerUiProbes(); }

  void load(const std::string& json) {
    scene = plat::SceneLoader::buildSceneText(json, "assets/scenes/UiTest.json", 1);
    ASSERT_TRUE(scene.ok) << scene.error;
    plat::SceneLoader::activate(scene);
    h.frame();
  }
  plat::GameObject& obj(const std::string& path) {
    plat::GameObject* o = nullptr;
    for (auto& r : scene.roots) {
      if (!r) continue;
      std::string first = path.substr(0, path.find('/'));
      if (r->name() != first) continue;
      if (path.find('/') == std::string::npos)
        o = r.get();
      else if (auto* t = r->transform().find(path.substr(path.find('/') + 1)))
        o = &t->gameObject();
    }
    EXPECT_TRUE(o) << path;
    return *o;
  }
  plat::Vec2 centre(const std::string& path) {
    return obj(path).getComponent<plat::RectTransform>()->screenRect().center();
  }
  void tap(plat::Vec2 p) {
    h.touchBegin(p);
    h.frame();
    h.touchEnd(p);
    h.frame();
  }
  void drag(plat::Vec2 from, plat::Vec2 to, int steps) {
    h.touchBegin(from);
    h.frame();
    for (int i = 1; i <= steps; ++i) {
      // Each step is a share of the whole way, so the last one lands on the target, where the
      // touch is then released.
      h.touchMove(from + (to - from) * (float(i) / float(steps)));
      h.frame();
    }
    h.touchEnd(to);
    h.frame();
  }
};
