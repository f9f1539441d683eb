// The castle program.
//   castle                         opens the window and plays (without a display: the
//                                  headless run, one automatic stage battle to its result)
//   castle --headless [--frames N] runs the frame loop without a window
//   castle --headless --scene NAME runs that scene for N frames (3,600 by default), one line
//                                  sums it up
//   castle --frames N --screenshot out.png
//                                  renders N frames offscreen (no display needed), writes a PNG
//   --data-dir DIR   where the saved data lives      --assets DIR   the assets folder
//   --scene NAME     starts in that scene instead of the first one of the project
//   --press NAME     (developer builds, with --screenshot) presses that shown button first;
//                    "Parent/NAME" the one of that name under an object called Parent
//   --art placeholder  draws the coded placeholder shapes instead of the art set
//   --seed N         (to compare runs) seeded random numbers and a fixed step; screenshots in
//                    a window
// Each option at most once (--press any number of times); the table is in app/Options.cpp.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BattleLoad.hpp"
#include "app/ButtonPress.hpp"
#include "app/GameTypes.hpp"
#include "app/HeadlessRun.hpp"
#include "app/Options.hpp"
#include "core/GameSettings.hpp"
#include "core/musicScript.hpp"
#include "platform/context/Context.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/DataDirectory.hpp"
#include "platform/prefs/DataFolderLock.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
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
  } else if (std::string error; !plat::Resources::loadText("project.json", error)) {
    // Without it no scene has its sorting layers and no scene can load the next by name.
    plat::log::error("cannot start scene \"" + name + "\": " +
                     plat::Resources::displayName("project.json") + ": " + error +
                     " (the project's scene list and sorting layers)");
    return false;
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

#if CASTLE_HAVE_SDL
// The first shown button the path names in the whole scene, pressed. When it names more than
// one, the warning gives each one's whole path, any of which names it alone.
bool pressShown(std::string_view path) {
  std::vector<plat::Button*> found;
  for (plat::GameObject* root : plat::world().roots()) {
    const std::vector<plat::Button*> here = buttonsAt(root, path);
    found.insert(found.end(), here.begin(), here.end());
  }
  if (found.empty()) return false;
  if (found.size() > 1) {
    std::string all;
    for (const plat::Button* b : found) all += (all.empty() ? "" : ", ") + pathOf(b->gameObject());
    plat::log::warn("--press: " + std::to_string(found.size()) + " shown buttons are called " +
                    std::string(path) + " (" + all + "); pressing the first");
  }
  if (!found.front()->interactable) return false;
  found.front()->press();
  return true;
}
#endif

#if CASTLE_HAVE_SDL
// Resident and peak memory of this process in MB, from /proc (0 where it cannot be read).
void memoryMb(double& rss, double& peak) {
  rss = peak = 0;
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    long kb = 0;
    if (std::sscanf(line, "VmRSS: %ld kB", &kb) == 1) rss = double(kb) / 1024;
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) peak = double(kb) / 1024;
  }
  std::fclose(f);
}

void reportFrameStats(const plat::sdl::SdlBackend& backend) {
  const plat::sdl::SdlBackend::FrameStats s = backend.frameStats();
  const double n = double(std::max<uint64_t>(s.frames, 1));
  double rss = 0, peak = 0;
  memoryMb(rss, peak);
  std::printf(
      "frame stats: renderer %s, %llu frames: %.1f ms processor time a frame (%.1f ms on the "
      "frame's thread, %.0f %% of it in the renderer backend), %.1f geometry calls and %.2f "
      "texture uploads a frame, %.2f million pixels filled a frame, %.0f MB resident (peak %.0f "
      "MB)\n",
      backend.rendererName().c_str(), static_cast<unsigned long long>(s.frames),
      s.processSeconds / n * 1e3, s.threadSeconds / n * 1e3,
      s.threadSeconds > 0 ? s.drawSeconds / s.threadSeconds * 100 : 0.0,
      double(s.geometryCalls) / n, double(s.textureUploads) / n, s.pixelsFilled / n / 1e6, rss,
      peak);
  std::fflush(stdout);
}

int runWindow(plat::Context& ctx, const Options& opt, bool& fellBack) {
  plat::sdl::SdlBackend::Options bo;
  bool shot = !opt.screenshot.empty();
  if (shot || opt.seed >= 0) {
    // Seeded runs (to compare what two builds draw) photograph the window itself.
    bo.offscreen = opt.seed < 0;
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
  if (opt.battleEnemies > 0 && !startBattleLoad(opt.battleEnemies, [&] { backend.run(2); }))
    return 1;
  if (shot) {
    int frames = opt.frames > 0 ? opt.frames : 1;
    // The presses asked for, one a second from one second in, while the frames last.
    for (const std::string& name : opt.presses) {
      if (frames <= 61) break;
      backend.run(60);
      frames -= 60;
      if (!pressShown(name)) plat::log::warn("--press: no shown button named " + name);
    }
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
  int ran = 0;
  if (opt.frameStats) {
    // The first second loads and warms the caches; the rest is measured.
    constexpr int kWarmUp = 60;
    ran = backend.run(opt.frames >= 0 ? std::min(opt.frames, kWarmUp) : kWarmUp);
    backend.resetFrameStats();
    ran += backend.run(opt.frames >= 0 ? opt.frames - ran : -1);
    reportFrameStats(backend);
  } else {
    ran = backend.run(opt.frames);
  }
  if (!backend.quitRequested()) {
    // Asked for a number of frames: close the window the way its close button does.
    backend.requestClose();
    backend.pumpEvents();
  }
  plat::log::info("rendered " + std::to_string(ran) + " frames");
  return 0;
}
#endif

// A demo or practice scene asked for without a data folder plays on a scratch store: trying
// it leaves the player's progress alone.
bool playsOnScratchStore(const Options& opt) {
  if (!opt.dataDir.empty()) return false;
  if (opt.battleEnemies > 0) return true;  // a measuring battle leaves the progress alone
  if (opt.scene.empty()) return false;
  plat::Resources::setRoot(opt.assetsDir);
  return GameSettings::get().isPracticeScene(opt.scene);
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  opt.assetsDir = CASTLE_ASSETS_DIR;
  const ParsedOptions parsed =
      parseOptions(std::vector<std::string>(argv + 1, argv + argc), opt, CASTLE_DEVELOPER);
  if (parsed.outcome == ParsedOptions::Outcome::Help) {
    std::fputs(usageText(CASTLE_DEVELOPER).c_str(), stdout);
    return 0;
  }
  if (parsed.outcome == ParsedOptions::Outcome::Refused) {
    std::fprintf(stderr, "castle: %s\n", parsed.error.c_str());
    if (parsed.showUsage) std::fputs(usageText(CASTLE_DEVELOPER).c_str(), stdout);
    return 2;
  }
  if (opt.battleEnemies > 0) opt.scene = "LevelMenu";
  plat::registerEngineTypes();
  registerGameTypes();
  registerTilemapTypes();
  plat::Context ctx;
  if (opt.seed >= 0) ctx.random().seed(uint64_t(opt.seed));
  plat::ArtLibrary::get().setMode(opt.placeholderArt ? plat::ArtLibrary::Mode::Placeholder
                                                     : plat::ArtLibrary::Mode::Art);
  // The first run picks the game's language from this.
  ctx.device().language = plat::Device::detectLanguage();
  std::optional<plat::DataFolderLock> folderLock;
  HeadlessSaving saving;
  if (playsOnScratchStore(opt)) {
    plat::log::info((opt.battleEnemies > 0 ? "the battle at full load"
                                           : "scene " + opt.scene + " is a practice scene: it") +
                    " plays on a scratch store and saves nothing "
                    "(give --data-dir to play it on a data folder)");
    ctx.setPrefs(std::make_unique<plat::MemoryPrefs>());
  } else {
    if (!opt.dataDir.empty()) plat::setDataDirectory(opt.dataDir);
    // One copy of the game per data folder: held until the program ends. A lock this copy
    // cannot take, for whatever reason, means it saves nothing.
    const std::string dataDir = plat::dataDirectory();
    folderLock.emplace(dataDir, plat::prefsPath(dataDir));
    auto access = plat::SqlitePrefs::Access::ReadWrite;
    if (!folderLock->held()) {
      if (folderLock->takenByAnother()) {
        saving.notSaving = "another copy of the game is running on this data folder";
        plat::log::warn("Another copy of the game is running on the data folder " + dataDir +
                        ": this copy plays without saving");
      } else {
        saving.notSaving = "the data folder cannot be locked: " + folderLock->error();
        plat::log::warn("The data folder " + dataDir + " cannot be locked for this copy (" +
                        folderLock->error() + "): this copy plays without saving");
      }
      access = plat::SqlitePrefs::Access::ReadOnly;
    }
    const std::string why = saving.notSaving.empty() ? "the store is only read" : saving.notSaving;
    ctx.setPrefs(std::make_unique<plat::SqlitePrefs>(plat::prefsPath(dataDir), access, why));
  }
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
  // A measuring battle starts in the lobby scene, past the boot scene that hosts the sound.
  if (opt.battleEnemies > 0) musicScript::hostWithoutBoot();
  if (!startScene(opt)) return 1;
  int status = 0;
  bool headless = !wantWindow;
#if CASTLE_HAVE_SDL
  if (wantWindow) status = runWindow(ctx, opt, headless);
#endif
  // What a frame costs is measured in a window's frame loop only.
  if (opt.frameStats && (headless || !opt.screenshot.empty()))
    plat::log::warn(std::string("--frame-stats measures the frames of a window: this run has ") +
                    (headless ? "none (headless)" : "a screenshot only") + ", so nothing is measured");
  if (headless)
    status = opt.scene.empty() ? runHeadless(ctx, opt, saving) : runSceneHeadless(ctx, opt);
  if (!firstSceneError().empty()) {
    plat::log::error("the first scene after the start scene did not load: " +
                     firstSceneError());
    status = 1;
  }
  // Progress this run made that is not in the store at exit, whatever the reason, is a
  // failing exit.
  std::string saveError;
  if (!ctx.prefs().flushAtExit(saveError)) {
    if (!saving.toldUnsaved) plat::log::error(saveError);
    status = 1;
  }
  return status;
}
