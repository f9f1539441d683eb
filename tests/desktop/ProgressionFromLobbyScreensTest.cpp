// The lobby's progression screens and the battle view as the desktop program draws them: the real
// "LevelMenu" photographed offscreen, each panel opened by tapping the lobby's own buttons. With
// CASTLE_SHOTS_DIR set, the photographs are kept there to be looked at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PngImage.hpp"
#include "battle/CanvasManager.hpp"
#include "core/GameData.hpp"
#include "lobby/SceneController.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

using Shot = desktoptest::PngImage;

struct LobbyScreens : ::testing::Test {
  plat::testing::Harness h;
  std::unique_ptr<plat::sdl::SdlBackend> backend;
  std::filesystem::path dir;
  bool keep = false;

  void SetUp() override {
    plat::sdl::SdlBackend::Options o;
    o.offscreen = true;
    o.audio = false;
    o.fixedDelta = 1.0f / 60;
    backend = std::make_unique<plat::sdl::SdlBackend>(h.context(), o);
    ASSERT_TRUE(backend->ok()) << backend->error();
    const char* kept = std::getenv("CASTLE_SHOTS_DIR");
    keep = kept && *kept;
    dir = keep ? std::filesystem::path(kept)
               : std::filesystem::temp_directory_path() /
                     ("castle_lobby_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    GameData::getInstance().TutorState.fill(1);  // a player past every tutorial
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
    backend->run(10);
  }
  void TearDown() override {
    if (!keep) std::filesystem::remove_all(dir);
  }
  std::unique_ptr<Shot> shoot(const std::string& name) {
    const std::string path = (dir / (name + ".png")).string();
    backend->screenshotNextFrame(path);
    backend->frame();
    auto shot = backend->lastScreenshotOk() ? std::make_unique<Shot>(path) : nullptr;
    return shot && shot->s ? std::move(shot) : nullptr;
  }
  // A tap on a lobby object through the event system, as a finger would.
  void tap(const std::string& path) {
    plat::GameObject* o = plat::find(path);
    ASSERT_NE(o, nullptr) << path;
    const plat::Vec2 at = o->getComponent<plat::RectTransform>()->screenRect().center();
    h.touchBegin(at);
    backend->frame();
    h.touchEnd(at);
    backend->run(30);
  }
  bool shown(const std::string& path) {
    plat::GameObject* o = plat::find(path);
    return o && o->activeInHierarchy();
  }
};

TEST_F(LobbyScreens, TheBattleViewWithItsDecorations) {
  auto* manager = plat::world().findObjectOfType<CanvasManager>();
  ASSERT_NE(manager, nullptr);
  manager->Screen2_Active();
  backend->run(240);
  plat::Camera* cam = plat::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_EQ(cam->transform().position(), plat::Vec3(0, 0, -10));
  auto shot = shoot("battle");
  ASSERT_TRUE(shot);
  // The field's green fills the middle of the view.
  const SDL_Color mid = shot->atView(shot->s->w / 2, shot->s->h / 2);
  EXPECT_GT(mid.g, mid.r);
}

}  // namespace
