// SDL's default renderer (Mesa's OpenGL under a virtual X display, what players get) and the
// software renderer draw the same lobby popup alike: its translucent backdrop dims the lobby on
// both instead of blacking it out on one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "PngImage.hpp"
#include "VirtualDisplay.hpp"
#include "core/GameManager.hpp"
#include "platform/backend/sdl/SdlBackend.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

namespace fs = std::filesystem;
using desktoptest::PngImage;

// An environment variable set for the test's span and put back afterwards.
struct ScopedEnv {
  std::string name;
  std::optional<std::string> old;
  ScopedEnv(std::string n, const char* value) : name(std::move(n)) {
    if (const char* v = std::getenv(name.c_str())) old = v;
    if (value)
      ::setenv(name.c_str(), value, 1);
    else
      ::unsetenv(name.c_str());
  }
  ~ScopedEnv() {
    if (old)
      ::setenv(name.c_str(), old->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
};

constexpr const char* kLobby = "/SceneController/LobbyCanvas/";

struct Photo {
  std::string renderer;
  std::unique_ptr<PngImage> lobby, popup;
};

// A backend of the given options on the harness's world (the world's state carries over from
// one backend to the next), and its photographs.
struct Photographer {
  plat::testing::Harness& h;
  std::unique_ptr<plat::sdl::SdlBackend> backend;
  fs::path dir;
  std::string name;

  Photographer(plat::testing::Harness& harness, const plat::sdl::SdlBackend::Options& o,
               fs::path folder, std::string label)
      : h(harness), dir(std::move(folder)), name(std::move(label)) {
    // What earlier backends asked SDL for must not choose this one's drivers.
    for (const char* hint :
         {SDL_HINT_VIDEODRIVER, SDL_HINT_RENDER_DRIVER, SDL_HINT_FRAMEBUFFER_ACCELERATION})
      SDL_ResetHint(hint);
    backend = std::make_unique<plat::sdl::SdlBackend>(h.context(), o);
  }
  std::string renderer() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(SDL_GetRenderer(backend->window()), &info) != 0) return {};
    return info.name;
  }
  std::unique_ptr<PngImage> shoot(const std::string& what) {
    const std::string path = (dir / (name + "_" + what + ".png")).string();
    backend->screenshotNextFrame(path);
    backend->frame();
    auto shot = std::make_unique<PngImage>(path);
    return backend->lastScreenshotOk() && shot->s ? std::move(shot) : nullptr;
  }
};

plat::GameObject* settingsPanel() { return plat::find(std::string(kLobby) + "SettingPanel"); }

int channelGap(SDL_Color a, SDL_Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

TEST(Renderers, ADimmedPopupBackdropLooksTheSameOnTheDefaultAndTheSoftwareRenderer) {
  std::string xvfb = desktoptest::xvfbProgram();
  if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (package xvfb): no display to try";
  desktoptest::VirtualDisplay x;
  if (!x.start(xvfb)) GTEST_SKIP() << x.error;
  ScopedEnv display("DISPLAY", (":" + std::to_string(x.display)).c_str());
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  ScopedEnv driver("SDL_RENDER_DRIVER", nullptr);
  ScopedEnv video("SDL_VIDEODRIVER", nullptr);

  plat::testing::Harness h;
  const fs::path dir = fs::temp_directory_path() / ("castle_renderers_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  plat::sdl::SdlBackend::Options o;
  o.audio = false;
  o.gui = false;
  o.fixedDelta = 1.0f / 60;
  o.offscreen = true;  // offscreen, the software renderer
  Photo soft, shown;
  {
    Photographer p(h, o, dir, "software");
    ASSERT_TRUE(p.backend->ok()) << p.backend->error();
    soft.renderer = p.renderer();
    for (int s = 0; s < 5; ++s) h.prefs().setInt("TutorState_" + std::to_string(s), 1);
    h.prefs().flush();
    GameManager::getInstance();
    ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("LevelMenu"));
    p.backend->run(90);
    soft.lobby = p.shoot("lobby");
    plat::GameObject* button = plat::find(std::string(kLobby) + "Side/SettingBtn");
    ASSERT_NE(button, nullptr);
    const plat::Vec2 at = button->getComponent<plat::RectTransform>()->screenRect().center();
    h.touchBegin(at);
    p.backend->frame();
    h.touchEnd(at);
    p.backend->run(40);  // past the popup's opening animation
    ASSERT_TRUE(settingsPanel() && settingsPanel()->activeInHierarchy());
    soft.popup = p.shoot("popup");
  }
  {
    o.offscreen = false;  // a window on the display, SDL's choice
    Photographer p(h, o, dir, "default");
    ASSERT_TRUE(p.backend->ok()) << p.backend->error();
    shown.renderer = p.renderer();
    p.backend->run(5);
    shown.popup = p.shoot("popup");
    h.pressKey(plat::Key::Back);
    p.backend->run(40);
    EXPECT_FALSE(settingsPanel() && settingsPanel()->activeInHierarchy());
    shown.lobby = p.shoot("lobby");
  }
  ASSERT_TRUE(shown.lobby && shown.popup && soft.lobby && soft.popup);
  EXPECT_EQ(soft.renderer, "software");
  if (shown.renderer == "software") {
    fs::remove_all(dir);
    GTEST_SKIP() << "SDL found no accelerated renderer on this display (no GL driver)";
  }

  // Points of the backdrop outside the popup's window: the lobby shows through, darker.
  const int w = soft.popup->s->w, hgt = soft.popup->s->h;
  for (auto [fx, fy] : {std::pair{0.04f, 0.5f}, {0.5f, 0.04f}, {0.96f, 0.9f}}) {
    const int px = int(fx * float(w)), py = int(fy * float(hgt));
    SCOPED_TRACE("pixel " + std::to_string(px) + "," + std::to_string(py));
    SDL_Color a = shown.popup->at(px, py), b = soft.popup->at(px, py);
    EXPECT_LE(channelGap(a, b), 4) << "default " << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                   << " software " << int(b.r) << "," << int(b.g) << "," << int(b.b);
    SDL_Color under = soft.lobby->at(px, py);
    // Dimmed to about a third (alpha 0xb0), not black and not the bare lobby.
    const int lit = under.r + under.g + under.b, dim = b.r + b.g + b.b;
    EXPECT_LT(dim, lit);
    if (lit > 90) {
      EXPECT_GT(dim, 0) << "the backdrop hides the lobby";
    }
  }
  EXPECT_LE(channelGap(shown.lobby->at(w / 2, hgt / 2), soft.lobby->at(w / 2, hgt / 2)), 4);
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
