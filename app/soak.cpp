// The soak program: plays headless battles back to back on one data folder for a number of
// minutes — stage battles won and lost, lost ones continued with Ruby, boss battles and survival
// runs — the way a player does, through the lobby's buttons and the result popups, each battle
// left by the popup's home button. Every ten minutes (and once after the first round, as the
// base line) it prints what a long session would show growing: battles, wins, losses, the
// process's memory, the scene objects and the pool's free copies, the live tweens and routines,
// and the size of the store on disk. All of it is measured in the lobby between battles. The
// player has every hero at the top level, so that the stage and boss levels climb.
//   castle-soak [--minutes M] [--every M] [--data-dir DIR] [--assets DIR]
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <string_view>

#include "app/ButtonPress.hpp"
#include "app/GameTypes.hpp"
#include "battle/BattleFinishPopScript.hpp"
#include "battle/CanvasManager.hpp"
#include "battle/Wall.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "lobby/BattleConfrimPopScript.hpp"
#include "lobby/PanelTutorial.hpp"
#include "lobby/SceneController.hpp"
#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/DataDirectory.hpp"
#include "platform/prefs/DataFolderLock.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "tilemap/TilemapTypes.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
  double minutes = 120, every = 10;
  std::string dataDir, assetsDir = CASTLE_ASSETS_DIR;
};

bool parseMinutes(const char* s, double& out) {
  char* end = nullptr;
  const double v = std::strtod(s, &end);
  if (*s == '\0' || *end != '\0' || !(v > 0) || v > 100000) return false;
  out = v;
  return true;
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; i += 2) {  // every option takes a value
    const std::string_view a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    bool ok = v != nullptr && *v != '\0';
    if (a == "--minutes")
      ok = ok && parseMinutes(v, o.minutes);
    else if (a == "--every")
      ok = ok && parseMinutes(v, o.every);
    else if (a == "--data-dir" && ok)
      o.dataDir = v;
    else if (a == "--assets" && ok)
      o.assetsDir = v;
    else {
      std::fprintf(stderr,
                   "usage: castle-soak [--minutes M] [--every M] [--data-dir DIR] [--assets DIR]\n");
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "castle-soak: %s needs a valid value\n", argv[i]);
      return false;
    }
  }
  return true;
}

// Kilobytes of a /proc/self/status line ("VmRSS", "VmHWM").
long statusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(in, line))
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':')
      return std::atol(line.c_str() + n + 1);
  return -1;
}

long long fileSize(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? (long long)st.st_size : 0;
}

class Soak {
 public:
  Soak(plat::Context& ctx, const Options& o) : ctx_(ctx), opt_(o), backend_(ctx) {}

  int run() {
    if (!until([] { return SceneController::find() && plat::find("CanvasManager"); }, 3000))
      return fail("the title did not lead to the lobby");
    lobby_ = SceneController::find();
    screens_ = plat::world().findObjectOfType<CanvasManager>();
    if (!screens_) return fail("the lobby has no battle screens");
    gameSeconds(1.2);  // the daily reward is offered a second in
    if (plat::GameObject* daily = lobby_->DayItemConfirmPop.get()) pressButton(daily, "btnDayItem");
    GameData& gd = GameData::getInstance();
    gd.AutoBattleflag = 1;
    gd.BattelSpeedNo = int32_t(gd.BattelSpeed.size()) - 1;
    // A player who has bought every hero to the top level: the wins carry the stage and boss
    // levels on through the game's content, while the planned losses still come.
    for (size_t h = 0; h < gd.UnitLv.size(); ++h) {
      gd.UnitOpen[h] = 1;
      gd.UnitLv[h] = GameData::MaxUnitLv;
    }
    gd.equip_Hero = {0, 1, 2, 3, 4, 5, 6, -1, -1, -1};
    lobby_->DataUpdate();

    start_ = Clock::now();
    const auto end = start_ + std::chrono::duration<double, std::ratio<60>>(opt_.minutes);
    const auto every = std::chrono::duration<double, std::ratio<60>>(opt_.every);
    auto nextReport = start_ + every;
    bool baseLine = false;
    for (int round = 0; Clock::now() < end; ++round) {
      if (!playRound(kRounds[round % kKinds])) return fail(problem_);
      if (!baseLine && round % kKinds == kKinds - 1) {
        report();  // after one round of every kind: what the rest is compared with
        baseLine = true;
      }
      if (Clock::now() >= nextReport) {
        report();
        nextReport += every;
      }
    }
    report();
    std::printf("soak finished: %.0f minutes\n", opt_.minutes);
    return 0;
  }

 private:
  int fail(const std::string& why) {
    plat::log::error("soak: " + why + " (after " + std::to_string(battles_) + " battles)");
    report();
    return 1;
  }

  void step() { backend_.frame(); }
  bool until(const std::function<bool()>& done, int most) {
    for (int i = 0; i < most && !done(); ++i) step();
    return done();
  }
  void gameSeconds(double s) {
    const double end = ctx_.world().time().time + s;
    until([&] { return ctx_.world().time().time >= end; }, 100000);
  }
  void skipTutorial() {
    if (plat::GameObject* panel = lobby_->PanelTutorial.get(); panel && panel->activeSelf())
      if (auto* t = panel->getComponent<PanelTutorial>(); t && t->btnSkip)
        t->OnClick(&t->btnSkip->gameObject());
  }

  // The lobby's battle button, the mode set in the pre-battle popup, and its battle button.
  bool startBattle(int mode) {
    plat::GameObject* confirm = lobby_->BattleConfirmPop.get();
    if (!pressButton(&lobby_->gameObject(), "btnBattle") || !confirm ||
        !confirm->activeInHierarchy()) {
      problem_ = "the lobby's battle button did not open the pre-battle popup";
      return false;
    }
    if (auto* pop = confirm->getComponent<BattleConfrimPopScript>()) pop->BattleMode = mode;
    if (!pressButton(confirm, "btnBattle") || screens_->screen2_Flag != 2) {
      problem_ = "the pre-battle popup did not start the battle";
      return false;
    }
    ++battles_;
    ++byMode_[mode];
    return true;
  }

  // Plays on until the result popup has settled the battle; `each` runs after every frame.
  bool toResult(const std::function<void()>& each = {}) {
    GameData& gd = GameData::getInstance();
    for (int i = 0; i < kBattleFrames; ++i) {
      if ((gd.isWin || gd.isFail) && gd.TimeStopflag) return true;
      step();
      skipTutorial();
      if (each) each();
    }
    problem_ = "a battle did not end within " + std::to_string(kBattleFrames) + " frames";
    return false;
  }

  BattleFinishPopScript* popup() {
    for (BattleFinishPopScript* p : plat::world().findObjectsOfType<BattleFinishPopScript>())
      if (p->gameObject().name() != "BattlePausePop") return p;
    return nullptr;
  }

  // The popup's home button, and the frames until the lobby shows again.
  bool home() {
    BattleFinishPopScript* pop = popup();
    if (!pop || !pressButton(&pop->gameObject(), "btnHome")) {
      problem_ = "no result popup with a home button";
      return false;
    }
    if (!until([&] { return screens_->screen2_Flag == 1; }, 600)) {
      problem_ = "the home button did not lead back to the lobby";
      return false;
    }
    gameSeconds(0.3);
    return true;
  }

  void count() {
    const GameData& gd = GameData::getInstance();
    ++(gd.isWin ? wins_ : losses_);
  }

  // A planned loss: once enemies are on the field (and the opening protection is over), the
  // wall takes a blow it cannot stand.
  bool loseOnPurpose() {
    GameData& gd = GameData::getInstance();
    return toResult([&] {
      if (gd.isWin || gd.isFail || plat::countWithTag("enemy") == 0) return;
      if (Wall* wall = plat::world().findObjectOfType<Wall>()) {
        wall->ProtectEnable = false;
        float blow[] = {gd.Castle_Defence + gd.Castle_Hp + 1};
        wall->hurt(blow);
      }
    });
  }

  // The round's battles, mostly stage battles played out so that the stage level climbs
  // through the game; a planned loss sends it back to the start of its ten.
  enum Kind { Stage, Continue, Boss, Survival, LossHome };
  static constexpr Kind kRounds[] = {Stage, Stage,    Continue, Boss,  Stage, Stage, Survival,
                                     Stage, Stage,    Boss,     Stage, Stage, Stage, LossHome};
  static constexpr int kKinds = int(std::size(kRounds));

  bool playRound(Kind kind) {
    GameData& gd = GameData::getInstance();
    switch (kind) {
      case Stage:  // played out, won or lost as it goes
        if (!startBattle(0) || !toResult()) return false;
        count();
        break;
      case Continue: {  // lost, continued with Ruby, played out
        if (!startBattle(0) || !loseOnPurpose()) return false;
        count();
        BattleFinishPopScript* pop = popup();
        if (!gd.isFail || !pop) break;
        // The player buys Ruby when it runs short.
        if (gd.Ruby < pop->NeedRuby()) gd.Ruby = pop->NeedRuby() + 100;
        if (!pressButton(&pop->gameObject(), "btnTry")) {
          problem_ = "the lost battle's popup has no continue button";
          return false;
        }
        ++continues_;
        if (!toResult()) return false;
        count();
        break;
      }
      case Boss:
        if (!startBattle(1) || !toResult()) return false;
        count();
        break;
      case Survival:  // held for half a minute, then the castle falls
        if (!startBattle(2)) return false;
        if (!toResult([&] {
              if (gd.SurvivalTime_Try < 30)
                gd.Castle_Hp = gd.Castle_MaxHp;
              else if (gd.Castle_Hp > 1)
                gd.Castle_Hp = 1;
            }))
          return false;
        count();
        break;
      case LossHome:  // lost and left
        if (!startBattle(0) || !loseOnPurpose()) return false;
        count();
        break;
    }
    return home();
  }

  void report() {
    size_t poolFree = 0;
    if (auto* pool = Tamsel::ObjectPool::ObjectPool::instance())
      for (const auto& entry : pool->objectPool) poolFree += entry.poolList.size();
    const std::string store = plat::prefsPath();
    const double minutes =
        std::chrono::duration<double, std::ratio<60>>(Clock::now() - start_).count();
    const GameData& gd = GameData::getInstance();
    std::printf(
        "soak %6.1f min: battles %d (stage %d, boss %d, survival %d), wins %d, losses %d, "
        "continues %d; stage %d, boss %d; rss %.1f MB, max rss %.1f MB; objects %zu, pool free "
        "%zu; tweens %d, routines %zu; store %lld B, wal %lld B\n",
        minutes, battles_, byMode_[0], byMode_[1], byMode_[2], wins_, losses_, continues_,
        gd.currentLevel, gd.Boss_currentLevel, double(statusKb("VmRSS")) / 1024.0,
        double(statusKb("VmHWM")) / 1024.0, plat::world().objectCount(), poolFree,
        plat::tween::activeCount(), plat::world().scheduler().running(), fileSize(store),
        fileSize(store + "-wal"));
    std::fflush(stdout);
  }

  static constexpr int kBattleFrames = 400000;
  plat::Context& ctx_;
  const Options& opt_;
  plat::HeadlessBackend backend_;
  SceneController* lobby_ = nullptr;
  CanvasManager* screens_ = nullptr;
  Clock::time_point start_ = Clock::now();
  std::string problem_;
  int battles_ = 0, wins_ = 0, losses_ = 0, continues_ = 0;
  int byMode_[3] = {};
};

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  if (!parse(argc, argv, opt)) return 2;
  plat::Resources::setRoot(opt.assetsDir);
  plat::registerEngineTypes();
  registerGameTypes();
  registerTilemapTypes();
  plat::Context ctx;
  if (!opt.dataDir.empty()) plat::setDataDirectory(opt.dataDir);
  // The soak counts what the store keeps: it needs the data folder to itself.
  const std::string dataDir = plat::dataDirectory();
  const plat::DataFolderLock lock(dataDir, plat::prefsPath(dataDir));
  if (!lock.held()) {
    plat::log::error("soak: the data folder " + dataDir + " is not this run's alone (" +
                     (lock.takenByAnother() ? std::string("another copy of the game holds it")
                                            : lock.error()) +
                     "): give another --data-dir");
    return 1;
  }
  ctx.setPrefs(std::make_unique<plat::SqlitePrefs>(plat::prefsPath(dataDir)));
  plat::SceneManager& scenes = plat::SceneManager::get();
  if (scenes.buildScenes().empty() || !scenes.loadSceneNow(scenes.buildScenes().front())) {
    plat::log::error("soak: the first scene did not load: " + scenes.lastError());
    return 1;
  }
  int status = Soak(ctx, opt).run();
  std::string saveError;
  if (!ctx.prefs().flushAtExit(saveError)) {
    plat::log::error(saveError);
    status = 1;
  }
  return status;
}
