// The "Templates" scene as the desktop program draws it: photographed offscreen while its
// panels are opened by taps on its own buttons, and a stage of its map tapped. With
// CASTLE_SHOTS_DIR set, the photographs are kept there to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "OffscreenScreens.hpp"
#include "core/GameData.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using Shot = desktoptest::PngImage;

// Taps its way through one scene's panels and checks which of them are showing after each step.
// Setup loads the scene and photographs it before any panel opens; that picture is the reference
// handed to every later panel photograph. A tap finds its target by path under the canvas and
// touches the centre of its rectangle. Steps depend on the ones before, so a panel left open
// carries over to the next tap.
struct TemplatesScreens : desktoptest::OffscreenScreens {
  std::unique_ptr<Shot> bare;

  void SetUp() override {
    startBackend("castle_templates");
    // A fatal assertion inside startBackend returns only from that call, so setup has to stop here
    // itself.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("Templates"));
    backend->run(30);
    bare = shoot("00_templates");
    ASSERT_TRUE(bare);
  }
  void tapAt(plat::Vec2 at) {
    h.touchBegin(at);
    // A frame runs between press and release so that they arrive in separate frames.
    backend->frame();
    h.touchEnd(at);
    backend->run(60);
  }
  void tap(const std::string& path) {
    plat::GameObject* o = plat::find("/TemplatesCanvas/" + path);
    ASSERT_NE(o, nullptr) << path;
    tapAt(o->getComponent<plat::RectTransform>()->screenRect().center());
  }
  bool shown(const std::string& path) {
    plat::GameObject* o = plat::find("/TemplatesCanvas/" + path);
    // A missing object and an inactive one both count as not shown.
    return o && o->activeInHierarchy();
  }
  void photograph(const std::string& panel, const std::string& name) {
    OffscreenScreens::photograph("/TemplatesCanvas/", panel, name, *bare);
  }
};

TEST_F(TemplatesScreens, EachPanelOpensAndClosesFromItsButtons) {
  tap("Menu/btnShop");
  photograph("PanelBuy", "01_coin_shop");
  tap("PanelBuy/bg/btnOK");
  EXPECT_FALSE(shown("PanelBuy"));

  tap("Menu/btnReset");
  photograph("PanelReset", "02_reset");
  tap("PanelReset/Window/btnConfirm");  // a new player's coins are short
  photograph("PanelNotEnoughCoin1", "03_not_enough");
  tap("PanelNotEnoughCoin1/Window/btnGetCoin");
  EXPECT_TRUE(shown("PanelBuy"));
  tap("PanelBuy/bg/btnOK");

  tap("Menu/btnSetting");
  photograph("PanelSetting", "04_settings");
  tap("PanelSetting/Window/btnTutor");
  photograph("PanelTutor", "05_tutorial");
  tap("PanelTutor/Window/btnClose");

  tap("Menu/btnWin90");
  ASSERT_NE(plat::find("PanelGameOver"), nullptr);
  photograph("PanelGameOver", "06_result");
  tap("PanelGameOver/_bg/btnright");
  // Stricter than shown() being false: the lookup itself must find nothing.
  EXPECT_EQ(plat::find("PanelGameOver"), nullptr);
  backend->run(90);  // the cover and the reveal
  EXPECT_EQ(plat::time().timeScale, 1.0f);
}

TEST_F(TemplatesScreens, AReachedStageOfTheMapIsChosenByATap) {
  GameData& gd = GameData::getInstance();
  gd.passedLevel = 3;
  plat::GameObject* mark = plat::find("roadmark_3");
  ASSERT_NE(mark, nullptr);
  // The mark is placed in world space, so its position goes through the camera to get the tap
  // point, where tap() would read a RectTransform.
  const plat::Vec3 p = plat::Camera::main()->worldToScreenPoint(mark->transform().position());
  tapAt({p.x, p.y});
  EXPECT_EQ(gd.currentLevel, 3);
}

}  // namespace
