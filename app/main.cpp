// The castle program.
//   castle                         opens the window and plays (headless when there is no display)
//   castle --headless [--frames N] runs the frame loop without a window
//   castle --frames N --screenshot out.png
//                                  renders N frames offscreen (no display needed), writes a PNG
//   --data-dir DIR   where the saved data lives      --assets DIR   the assets folder
//   --scene NAME     starts in that scene instead of the first one of the project
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/GameTypes.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/DataDirectory.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "tilemap/TilemapTypes.hpp"
#if CASTLE_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.hpp"
#endif

namespace {

// Why the first scene after the start scene did not load; empty while nothing failed.
std::string& firstSceneError() {
  static std::string error;
  return error;
}

struct Options {
  bool headless = false;
  int frames = -1;
  std::string dataDir, assetsDir = CASTLE_ASSETS_DIR, scene, screenshot;
};

void usage() {
  std::printf(
      "usage: castle [--headless] [--frames N] [--screenshot out.png] [--data-dir DIR]\n"
      "              [--assets DIR] [--scene NAME]\n"
      "  no option: opens the game window (runs headless when there is no display)\n"
      "  --headless          no window\n"
      "  --frames N          stop after N frames (with a window: then close it)\n"
      "  --screenshot FILE   render offscreen (no display needed) and write the last frame as PNG\n"
      "  --data-dir DIR      where saved data lives\n"
      "  --assets DIR        the assets folder\n"
      "  --scene NAME        start in this scene\n");
}

bool parseCount(const std::string& v, int& out) {
  char* end = nullptr;
  long n = std::strtol(v.c_str(), &end, 10);
  if (v.empty() || *end != '\0' || n < 0 || n > 100000000) return false;
  out = int(n);
  return true;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--frames")
      ok = value(v) && parseCount(v, o.frames);
    else if (a == "--data-dir")
      ok = value(o.dataDir);
    else if (a == "--assets")
      ok = value(o.assetsDir);
    else if (a == "--scene")
      ok = value(o.scene);
    else if (a == "--screenshot")
      ok = value(o.screenshot) && !o.screenshot.empty();
    else if (a == "--help" || a == "-h") {
      usage();
      std::exit(0);
    } else {
      std::fprintf(stderr, "castle: unknown option %s\n", plat::log::printable(a).c_str());
      usage();
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "castle: %s needs a valid value\n", a.c_str());
      usage();
      return false;
    }
  }
  if (o.headless && !o.screenshot.empty()) {
    std::fprintf(stderr,
                 "castle: --screenshot and --headless do not combine (a screenshot renders "
                 "offscreen and needs no display)\n");
    return false;
  }
  return true;
}

// Loads the first scene of the project (or the one asked for) before the first frame.
bool startScene(const Options& opt) {
  plat::Resources::setRoot(opt.assetsDir);
  plat::SceneManager& scenes = plat::SceneManager::get();
  std::string name = opt.scene;
  if (name.empty()) {
    if (scenes.buildScenes().empty()) {
      plat::log::error("no scenes listed in " + plat::Resources::displayName("project.json") +
                       " under " + opt.assetsDir);
      return false;
    }
    name = scenes.buildScenes().front();
  }
  if (!scenes.loadSceneNow(name)) {
    plat::log::error("cannot start scene \"" + name + "\": " + scenes.lastError());
    return false;
  }
  plat::log::info("started scene " + name);
  // The scene the start scene hands over to must load too: a game that cannot leave its boot
  // scene is a failed start, not a quiet run.
  scenes.loadFinished = [](const plat::AsyncOperation& op) {
    plat::SceneManager& self = plat::SceneManager::get();
    if (!op.error().empty()) {
      firstSceneError() = op.error();
      plat::ctx().device().quit();
    }
    self.loadFinished = nullptr;
  };
  return true;
}

int runHeadless(plat::Context& ctx, const Options& opt) {
  plat::HeadlessBackend backend(ctx);
  // Until the automatic battle run is in, a headless run plays the start scenes a few seconds.
  int frames = opt.frames >= 0 ? opt.frames : 300;
  int ran = backend.run(frames);
  plat::log::info("headless run: " + std::to_string(ran) + " frames (" +
                  plat::fmt::number(ctx.world().time().time, 1) + " game seconds) from the " +
                  "boot scene; the automatic battle run is not in this build yet");
  return 0;
}

#if CASTLE_HAVE_SDL
int runWindow(plat::Context& ctx, const Options& opt, bool& fellBack) {
  plat::sdl::SdlBackend::Options bo;
  bool shot = !opt.screenshot.empty();
  if (shot) {
    bo.offscreen = true;
    bo.audio = false;
    bo.fixedDelta = 1.0f / 60.0f;
  }
  plat::sdl::SdlBackend backend(ctx, bo);
  if (!backend.ok()) {
    if (shot) {
      plat::log::error("screenshot: " + backend.error());
      return 1;
    }
    plat::log::warn(backend.error() + "; running headless");
    fellBack = true;
    return 0;
  }
  if (shot) {
    int frames = opt.frames > 0 ? opt.frames : 1;
    backend.run(frames - 1);
    backend.screenshotNextFrame(opt.screenshot);
    backend.frame();
    if (!backend.lastScreenshotOk()) return 1;
    plat::log::info("screenshot: " + std::to_string(backend.framesRendered()) + " frames, wrote " +
                    opt.screenshot);
    return 0;
  }
  plat::log::info("window open: " + std::to_string(backend.letterbox().windowW) + "x" +
                  std::to_string(backend.letterbox().windowH));
  int ran = backend.run(opt.frames);
  if (!backend.quitRequested()) {
    // Asked for a number of frames: close the window the way its close button does.
    backend.requestClose();
    backend.pumpEvents();
  }
  plat::log::info("rendered " + std::to_string(ran) + " frames");
  return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) return 2;
  plat::registerEngineTypes();
  registerGameTypes();
  registerTilemapTypes();
  plat::Context ctx;
  // The first run picks the game's language from this.
  ctx.device().language = plat::Device::detectLanguage();
  if (!opt.dataDir.empty()) plat::setDataDirectory(opt.dataDir);
  ctx.setPrefs(std::make_unique<plat::SqlitePrefs>(plat::prefsPath()));
  bool wantWindow = !opt.headless;
  if (wantWindow && opt.screenshot.empty() && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    plat::log::info("no display: running headless");
    wantWindow = false;
  }
#if !CASTLE_HAVE_SDL
  if (!opt.screenshot.empty()) {
    plat::log::error("screenshot: this build has no desktop backend");
    return 1;
  }
  wantWindow = false;
#endif
  if (!startScene(opt)) return 1;
  int status = 0;
  bool headless = !wantWindow;
#if CASTLE_HAVE_SDL
  if (wantWindow) status = runWindow(ctx, opt, headless);
#endif
  if (headless) status = runHeadless(ctx, opt);
  if (!firstSceneError().empty()) {
    plat::log::error("the first scene after the start scene did not load: " +
                     firstSceneError());
    status = 1;
  }
  std::string saveError;
  if (!ctx.prefs().flushAtExit(saveError)) {
    plat::log::error(saveError);
    status = 1;
  }
  return status;
}
