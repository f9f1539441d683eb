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
//   --press NAME     (developer builds, with --screenshot) presses that shown button first
//   --art placeholder  draws the coded placeholder shapes instead of the art set
// Each option at most once (--press any number of times); the table is in app/Options.cpp.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/BattleLoad.hpp"
#include "app/GameTypes.hpp"
#include "app/Options.hpp"
#include "battle/BattleFinishPopScript.hpp"
#include "battle/CanvasManager.hpp"
#include "core/BattleRules.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "enemies/EnemyScript.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "core/GameData.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/context/Context.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/core/Format.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/DataDirectory.hpp"
#include "platform/prefs/DataFolderLock.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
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

// Why this run saves nothing by design (another copy holds the data folder); empty otherwise.
std::string& notSaving() {
  static std::string why;
  return why;
}

// The headless run's report said that its changes are not saved: the exit says it no more.
bool& toldUnsaved() {
  static bool told = false;
  return told;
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

// The headless run: boots the way a player starts (title, then the lobby), takes the daily
// reward if the lobby offers it, starts a stage battle from the lobby's battle button and the
// pre-battle popup, in automatic mode at the highest battle speed (skipping the first battle's
// tutorial as a player would), plays it to its result popup, prints a short battle log, leaves
// the battle by the popup's home button and prints the progress the next start loads.
// `--frames N` caps the whole run.
struct Progress {
  int32_t level, passed, coin, blue, green, ruby;
  static Progress now() {
    const GameData& g = GameData::getInstance();
    return {g.currentLevel, g.passedLevel, g.Coin, g.BlueStone, g.GreenStone, g.Ruby};
  }
};

// The first button of that name at or below `root` that is switched on.
plat::Button* buttonNamed(plat::GameObject* root, std::string_view name) {
  if (!root || !root->activeInHierarchy()) return nullptr;
  if (root->name() == name)
    if (auto* b = root->getComponent<plat::Button>()) return b;
  for (plat::Transform* c : root->transform().children())
    if (plat::Button* b = buttonNamed(&c->gameObject(), name)) return b;
  return nullptr;
}

bool press(plat::GameObject* root, std::string_view name) {
  plat::Button* b = buttonNamed(root, name);
  if (!b || !b->interactable) return false;
  b->press();
  return true;
}

#if CASTLE_HAVE_SDL
// The first shown button of that name in the whole scene, pressed.
bool pressShown(std::string_view name) {
  for (plat::GameObject* root : plat::world().roots())
    if (press(root, name)) return true;
  return false;
}
#endif

// One number per scene object, unique while it lives.
uint64_t objectId(plat::GameObject* o) {
  const plat::Handle h = plat::Ref<plat::GameObject>(o).handle();
  return uint64_t(h.index) << 32 | h.gen;
}

// Counts the enemies that come onto the field: each switch-on of an object tagged "enemy"
// (pooled enemies come back, so the same object may count again in a later wave).
class SpawnCounter {
 public:
  void look() {
    std::unordered_set<uint64_t> now;
    for (plat::GameObject* e : plat::findAllWithTag("enemy")) {
      const uint64_t id = objectId(e);
      now.insert(id);
      if (!last_.count(id)) ++spawned;
    }
    last_.swap(now);
  }
  int spawned = 0;

 private:
  std::unordered_set<uint64_t> last_;
};

// Where the spawned enemies first stood (their x at their first physics step) and when the first
// one reached the wall (stopped at it to attack), for the battle log.
class EntryWatch {
 public:
  void look(double secondsIn) {
    std::unordered_set<uint64_t> now;
    for (plat::GameObject* o : plat::findAllWithTag("enemy")) {
      const auto* e = o->getComponent<EnemyScript>();
      if (!e || std::isnan(e->enteredAtX)) continue;  // not yet on its first physics step
      const uint64_t id = objectId(o);
      if (!counted_.count(id)) {
        minX_ = std::min(minX_, e->enteredAtX);
        maxX_ = std::max(maxX_, e->enteredAtX);
      }
      now.insert(id);
      if (e->cEnemy && firstAtWall_ < 0) firstAtWall_ = secondsIn;
    }
    counted_.swap(now);
  }
  std::string line() const {
    const bool any = minX_ <= maxX_;
    return "  enemies entered at x " + (any ? plat::fmt::number(minX_, 2) : "-") + " to " +
           (any ? plat::fmt::number(maxX_, 2) : "-") + ", first reached the wall after " +
           (firstAtWall_ >= 0 ? plat::fmt::number(firstAtWall_, 1) : "-") + " s";
  }

 private:
  std::unordered_set<uint64_t> counted_;
  float minX_ = std::numeric_limits<float>::max(), maxX_ = -std::numeric_limits<float>::max();
  double firstAtWall_ = -1;
};

int runHeadless(plat::Context& ctx, const Options& opt) {
  plat::HeadlessBackend backend(ctx);
  const int cap = opt.frames >= 0 ? opt.frames : 400000;
  int ran = 0;
  const auto step = [&] {
    backend.frame();
    ++ran;
  };
  const auto runUntil = [&](const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && ran < cap && !done(); ++i) step();
    return done();
  };
  const auto runFor = [&](double seconds) {
    const double end = ctx.world().time().time + seconds;
    runUntil([&] { return ctx.world().time().time >= end; }, 100000);
  };
  const auto say = [](const std::string& s) { std::printf("%s\n", s.c_str()); };
  const auto capped = [&](const std::string& where) {
    say("headless run: " + std::to_string(ran) + " frames; stopped " + where);
    return 0;
  };

  // Title, then the lobby: the boot scenes lead there by themselves.
  if (!runUntil([] { return SceneController::find() && plat::find("CanvasManager"); }, 3000)) {
    if (ran >= cap) return capped("before the lobby");
    plat::log::error("headless run: the title did not lead to the lobby");
    return 1;
  }
  SceneController* lobby = SceneController::find();
  auto* screens = plat::world().findObjectOfType<CanvasManager>();
  say("headless run: lobby reached after " + std::to_string(ran) + " frames");
  runFor(1.2);  // the lobby offers the daily reward a second after it starts
  if (plat::GameObject* daily = lobby->DayItemConfirmPop.get(); daily && press(daily, "btnDayItem"))
    say("  took the daily reward");

  GameData& gd = GameData::getInstance();
  const Progress before = Progress::now();
  // The player's choices before the battle: automatic battle, the highest speed.
  gd.AutoBattleflag = 1;
  gd.BattelSpeedNo = int32_t(gd.BattelSpeed.size()) - 1;
  plat::GameObject* confirm = lobby->BattleConfirmPop.get();
  if (!press(&lobby->gameObject(), "btnBattle") || !confirm || !confirm->activeInHierarchy() ||
      !press(confirm, "btnBattle") || !screens || screens->screen2_Flag != 2) {
    plat::log::error("headless run: the lobby's battle button did not start a battle");
    return 1;
  }
  const int startFrame = ran;
  const double startTime = ctx.world().time().time;
  SpawnCounter spawns;
  EntryWatch entries;
  bool tutorialSkipped = false;
  const auto settled = [&] { return (gd.isWin || gd.isFail) && gd.TimeStopflag; };
  while (ran < cap && !settled()) {
    step();
    spawns.look();
    entries.look(ctx.world().time().time - startTime);
    // The first battle's tutorial holds the game until the player skips it.
    if (plat::GameObject* panel = lobby->PanelTutorial.get(); panel && panel->activeSelf())
      if (auto* tutorial = panel->getComponent<PanelTutorial>(); tutorial && tutorial->btnSkip) {
        tutorial->OnClick(&tutorial->btnSkip->gameObject());
        tutorialSkipped = true;
      }
  }
  const double seconds = ctx.world().time().time - startTime;
  const Progress after = Progress::now();

  say("battle log:");
  say("  mode stage, level " + BattleRules::levelText(before.level) + " (" +
      std::to_string(before.level) + "), automatic, speed x" +
      plat::fmt::number(gd.BattelSpeed[size_t(gd.BattelSpeedNo)], 2) +
      (tutorialSkipped ? ", tutorial skipped" : ""));
  say("  frames " + std::to_string(ran - startFrame) + ", game seconds " +
      plat::fmt::number(seconds, 1));
  say("  enemies spawned " + std::to_string(spawns.spawned) + ", killed " +
      std::to_string(gd.EnemyStageKilled) + "; skills cast " + std::to_string(gd.SkillUseCount) +
      "; wall hit points " + plat::fmt::number(gd.Castle_Hp, 0) + " of " +
      plat::fmt::number(gd.Castle_MaxHp, 0));
  say(entries.line());
  if (!settled()) {
    say("  result: none yet (the battle did not end within the frames run)");
    return capped("in the battle");
  }
  say(std::string("  result: ") + (gd.isWin ? "win" : "loss") + " (finish code " +
      std::to_string(gd.BattleFinishFlag) + ")");
  say("  level " + std::to_string(before.level) + " -> " + std::to_string(after.level) +
      ", passed " + std::to_string(before.passed) + " -> " + std::to_string(after.passed) +
      ", coins " + std::to_string(before.coin) + " -> " + std::to_string(after.coin) +
      ", stones " + std::to_string(before.blue) + "/" + std::to_string(before.green) + " -> " +
      std::to_string(after.blue) + "/" + std::to_string(after.green) + ", Ruby " +
      std::to_string(before.ruby) + " -> " + std::to_string(after.ruby));
  if (auto* pop = plat::world().findObjectOfType<BattleFinishPopScript>()) {
    const auto text = [](const plat::Ref<plat::Text>& t) { return t ? t->text : std::string(); };
    say("  result popup: " + text(pop->BattleFinishTitleTxt) + " | killed " +
        text(pop->BattleFinishKilledTxt) + " " + text(pop->BattleFinishCoinTxt) + " | coins " +
        text(pop->BattleFinishBonusCoinTxt) + " | stones " + text(pop->BattleFinishItemTxt1) +
        " | " + text(pop->BattleFinishStageTxt) + " | items " +
        std::to_string(gd.isWin ? pop->GetWeaponCount : 0));
    // Home, as the player leaves the popup.
    if (press(&pop->gameObject(), "btnHome")) {
      runFor(0.5);
      say(std::string("  left for the lobby: ") +
          (screens->screen2_Flag == 1 ? "lobby shown" : "still in battle"));
    }
  }
  ctx.prefs().flush();
  // What the next start loads, read from the store's file itself.
  std::string unsaved = notSaving();
  std::unique_ptr<plat::Prefs> live;
  if (auto* store = dynamic_cast<plat::SqlitePrefs*>(&ctx.prefs())) {
    if (unsaved.empty() && store->unsaved()) unsaved = store->unsavedReason();
    live = ctx.setPrefs(std::make_unique<plat::SqlitePrefs>(
        store->path(), plat::SqlitePrefs::Access::ReadOnly));
  }
  GameManager::loadPrefs();
  const Progress saved = Progress::now();
  const int32_t sCount = gd.SCount, fCount = gd.FCount;
  if (live) ctx.setPrefs(std::move(live));
  say("saved progress: currentLevel " + std::to_string(saved.level) + ", passedLevel " +
      std::to_string(saved.passed) + ", Coin " + std::to_string(saved.coin) + ", BlueStone " +
      std::to_string(saved.blue) + ", GreenStone " + std::to_string(saved.green) + ", Ruby " +
      std::to_string(saved.ruby) + ", SCount " + std::to_string(sCount) + ", FCount " +
      std::to_string(fCount));
  if (!unsaved.empty()) {
    say("  the last changes are not saved (" + unsaved + ")");
    toldUnsaved() = true;
  }
  return 0;
}

// `--battle-enemies`: the lobby's first frames, then the battle at full load.
bool startBattleLoad(const Options& opt, const std::function<void()>& firstFrames) {
  static std::optional<BattleLoad> load;
  firstFrames();
  load.emplace(opt.battleEnemies);
  std::string error;
  if (load->start(error)) return true;
  plat::log::error("--battle-enemies: " + error);
  return false;
}

// `--scene NAME` without a window: that scene's frames run (`--frames N`, 3,600 by default), then
// one line says what ran.
int runSceneHeadless(plat::Context& ctx, const Options& opt) {
  plat::HeadlessBackend backend(ctx);
  const int frames = opt.frames >= 0 ? opt.frames : 3600;
  int ran = 0;
  if (opt.battleEnemies > 0 && !startBattleLoad(opt, [&] {
        for (; ran < 2; ++ran) backend.frame();
      }))
    return 1;
  while (ran < frames && !ctx.device().quitRequested) {
    backend.frame();
    ++ran;
  }
  const plat::SceneInfo scene = plat::SceneManager::get().activeScene();
  std::printf("headless run: scene %s, %d frames, %s game seconds, now in %s with %zu objects\n",
              plat::log::printable(opt.scene).c_str(), ran,
              plat::fmt::number(ctx.world().time().time, 1).c_str(),
              plat::log::printable(scene.name).c_str(), ctx.world().objectCount());
  return 0;
}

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
      "texture uploads a frame, %.0f MB resident (peak %.0f MB)\n",
      backend.rendererName().c_str(), static_cast<unsigned long long>(s.frames),
      s.processSeconds / n * 1e3, s.threadSeconds / n * 1e3,
      s.threadSeconds > 0 ? s.drawSeconds / s.threadSeconds * 100 : 0.0,
      double(s.geometryCalls) / n, double(s.textureUploads) / n, rss, peak);
  std::fflush(stdout);
}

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
  if (opt.battleEnemies > 0 && !startBattleLoad(opt, [&] { backend.run(2); })) return 1;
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
  plat::ArtLibrary::get().setMode(opt.placeholderArt ? plat::ArtLibrary::Mode::Placeholder
                                                     : plat::ArtLibrary::Mode::Art);
  // The first run picks the game's language from this.
  ctx.device().language = plat::Device::detectLanguage();
  std::optional<plat::DataFolderLock> folderLock;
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
    folderLock.emplace(dataDir);
    auto access = plat::SqlitePrefs::Access::ReadWrite;
    if (!folderLock->held()) {
      if (folderLock->takenByAnother()) {
        notSaving() = "another copy of the game is running on this data folder";
        plat::log::warn("Another copy of the game is running on the data folder " + dataDir +
                        ": this copy plays without saving");
      } else {
        notSaving() = "the data folder cannot be locked: " + folderLock->error();
        plat::log::warn("The data folder " + dataDir + " cannot be locked for this copy (" +
                        folderLock->error() + "): this copy plays without saving");
      }
      access = plat::SqlitePrefs::Access::ReadOnly;
    }
    ctx.setPrefs(std::make_unique<plat::SqlitePrefs>(plat::prefsPath(dataDir), access,
                                                     notSaving().empty() ? "the store is only read"
                                                                         : notSaving()));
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
  if (!startScene(opt)) return 1;
  int status = 0;
  bool headless = !wantWindow;
#if CASTLE_HAVE_SDL
  if (wantWindow) status = runWindow(ctx, opt, headless);
#endif
  if (headless) status = opt.scene.empty() ? runHeadless(ctx, opt) : runSceneHeadless(ctx, opt);
  if (!firstSceneError().empty()) {
    plat::log::error("the first scene after the start scene did not load: " +
                     firstSceneError());
    status = 1;
  }
  // Progress this run made that is not in the store at exit, whatever the reason, is a
  // failing exit.
  std::string saveError;
  if (!ctx.prefs().flushAtExit(saveError)) {
    if (!toldUnsaved()) plat::log::error(saveError);
    status = 1;
  }
  return status;
}
