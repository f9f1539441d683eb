// A battle frame at full load in the real lobby scene, as the player plays it: seven strong
// heroes shooting, N enemies (50 to 800, the counter "enemies"; one battle for every count, the
// field grown between them) with their own hit points walking to the wall and attacking it,
// skills cast by the automatic mode, the battle's whole pool created. Enemies die, pay their
// coins into the preferences store on disk (SQLite, in a scratch folder: every kill writes and
// flushes it) and go back to the pool; the stage's spawn streams keep running and the spawner
// tops the field up to N as they die. Reports the mean and the 99th percentile of the frame
// time, the kills per frame, the mean of the frames with three or more kills, and the share of
// each pass of the frame loop.
//
// The mass kill: a skill's hit, dealt inside the frame's update, that kills 120 of 200 enemies
// at once (the frame time, the kills and the microseconds a kill adds over an ordinary frame,
// and the passes' shares of that frame).
//
// The passes are told apart by stamps hooked into the frame loop's phases: one set registered
// before the scene's own systems exist (so they run first in their phase), one after. Reading
// the clock costs a frame 5-10 %, so the stamps are off while the frame times are measured and
// on for a second run of frames that only gives the shares.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "battle/CanvasManager.hpp"
#include "battle/LevelGenerator.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyScript.hpp"
#include "lobby/SceneController.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "tests/platform/PrefsTestDir.hpp"

namespace {

// This thread's processor time in seconds: the machine may be busy with other work.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The frame loop's passes in the order they run; each stamp closes the pass before it.
enum Pass {
  kInput,
  kTimeActivationServices,
  kStartsFixedUpdate,
  kPhysics,
  kContacts,
  kEventSystem,
  kUpdateRoutines,
  kTweens,
  kAnimation,
  kLateUpdateDestroy,
  kRender,
  kGui,
  kEndOfFrameAudio,
  kPassCount
};
constexpr const char* kPassNames[kPassCount] = {
    "input",     "time+activation+services", "starts+fixedUpdate", "physics",
    "contacts",  "eventSystem",              "update+routines",    "tweens",
    "animation", "lateUpdate+destroy",       "render",             "gui",
    "endOfFrame+audio"};

class PassClock {
 public:
  bool on = false;
  void begin() {
    if (on) last_ = cpuSeconds();
  }
  void close(Pass p) {
    if (!on) return;
    const double now = cpuSeconds();
    spent[p] += now - last_;
    last_ = now;
  }
  std::array<double, kPassCount> spent{};

 private:
  double last_ = 0;
};

struct Battle {
  PrefsTestDir dir;
  plat::testing::Harness h;
  PassClock clock;
  LevelGenerator* gen = nullptr;
  std::vector<plat::Ref<EnemyScript>> enemies;
  int next = 0;
  size_t live = 200;      // the field is kept at this many enemies
  int massKill = 0;       // the next frame's skill kills this many

  Battle() {
    registerGameTypes();
    plat::Resources::setRoot(CASTLE_ASSETS_DIR);
    h.context().setPrefs(std::make_unique<plat::SqlitePrefs>(dir.file("prefs.sqlite3")));
    plat::World& w = h.world();
    // First in their phases: nothing else has hooked these yet.
    w.addSystem(plat::Phase::Physics, [this] { clock.close(kStartsFixedUpdate); });
    w.addSystem(plat::Phase::Tweens, [this] { clock.close(kUpdateRoutines); });
    w.addSystem(plat::Phase::Render, [this] { clock.close(kLateUpdateDestroy); });
    GameManager::getInstance();
    plat::SceneManager::get().loadSceneNow("LevelMenu");
    h.frames(2);
    // Last in their phases.
    w.addSystem(plat::Phase::Input, [this] { clock.close(kInput); });
    w.addSystem(plat::Phase::Services, [this] { clock.close(kTimeActivationServices); });
    w.addSystem(plat::Phase::Physics, [this] { clock.close(kPhysics); });
    w.addSystem(plat::Phase::Contacts, [this] { clock.close(kContacts); });
    w.addSystem(plat::Phase::EventSystem, [this] { clock.close(kEventSystem); });
    w.addSystem(plat::Phase::Tweens, [this] { clock.close(kTweens); });
    w.addSystem(plat::Phase::Animation, [this] { clock.close(kAnimation); });
    w.addSystem(plat::Phase::Render, [this] { clock.close(kRender); });
    w.addSystem(plat::Phase::Gui, [this] { clock.close(kGui); });
    // The mass kill, cast inside the frame like a skill's hit: every struck enemy dies.
    w.addSystem(plat::Phase::EventSystem, [this] {
      for (const plat::Ref<EnemyScript>& r : enemies) {
        if (massKill <= 0) break;
        EnemyScript* e = r.get();
        if (!e || e->isDead || !e->gameObject().activeInHierarchy()) continue;
        e->hurtByWeapon(313, 100000000, 0, 0);
        --massKill;
      }
      massKill = 0;
    });

    GameData& gd = GameData::getInstance();
    gd.TutorState[0] = 1;
    gd.AutoBattleflag = 1;
    gd.BattelSpeedNo = int32_t(gd.BattelSpeed.size()) - 1;
    for (int i = 0; i < 10; ++i) {
      gd.UnitOpen[size_t(i)] = 1;
      gd.UnitLv[size_t(i)] = 300;
      gd.Skill_Lv[size_t(i)] = 50;
    }
    gd.equip_Hero = {0, 1, 2, 3, 4, 5, 6, -1, -1, -1};
    SceneController::find()->DataUpdate();
    plat::world().findObjectOfType<CanvasManager>()->Screen2_Active();
    gen = plat::find("generator")->getComponent<LevelGenerator>();
    keepFull();
    // Walk in, reach the wall, shoot and cast for a while before measuring.
    for (int i = 0; i < 600; ++i) frame();
  }

  // Tops the field up to `live` enemies and the wall that does not fall; the stage's waves start
  // again when all four streams have ended.
  void keepFull() {
    GameData& gd = GameData::getInstance();
    gd.Castle_Hp = gd.Castle_MaxHp;
    if (gd.EnemyGenerate_isEnd1 && gd.EnemyGenerate_isEnd2 && gd.EnemyGenerate_isEnd3 &&
        gd.EnemyGenerate_isEnd4)
      gen->generate();
    std::erase_if(enemies, [](const plat::Ref<EnemyScript>& e) {
      return !e || !e->gameObject().activeInHierarchy();
    });
    static constexpr int kIds[] = {101, 102, 103, 104, 105, 201, 202, 203, 204, 205,
                                   301, 302, 303, 304, 305, 401, 402, 403, 404, 405};
    while (enemies.size() < live) {
      plat::GameObject* o = gen->createZombie(kIds[next++ % std::size(kIds)], 0);
      EnemyScript* e = o ? o->getComponent<EnemyScript>() : nullptr;
      if (e) enemies.emplace_back(e);
    }
  }

  // One frame; its processor time in seconds, the kills in it and the live enemies it began
  // with.
  struct Sample {
    double seconds;
    int kills;
    int live;
  };
  Sample frame() {
    keepFull();
    const int live = plat::countWithTag("enemy");
    const int killed = GameData::getInstance().EnemyStageKilled;
    const double t0 = cpuSeconds();
    clock.begin();
    h.frame();
    clock.close(kEndOfFrameAudio);
    const double t = cpuSeconds() - t0;
    return {t, GameData::getInstance().EnemyStageKilled - killed, live};
  }
};

// BENCH_BATTLE_FRAMES=N in the environment measures exactly N frames (N mass kills) per case:
// instruction counts (callgrind) of two builds can then be compared frame for frame.
void timed(benchmark::internal::Benchmark* b, double seconds) {
  if (const char* n = std::getenv("BENCH_BATTLE_FRAMES"))
    b->Iterations(std::atoll(n));
  else
    b->MinTime(seconds);
}

// One battle for every count: the field grows from one count to the next (the frames after a
// change settle it before measuring).
Battle& battle(size_t live) {
  static Battle* b = new Battle;
  if (b->live != live) {
    b->live = live;
    for (int i = 0; i < 300; ++i) b->frame();
  }
  return *b;
}

// Each pass's share of the time the stamps measured.
void reportShares(benchmark::State& state, const PassClock& clock) {
  double passes = 0;
  for (double s : clock.spent) passes += s;
  for (int p = 0; p < kPassCount; ++p)
    state.counters[std::string("share_") + kPassNames[p]] =
        passes > 0 ? clock.spent[size_t(p)] / passes : 0;
}

void BM_FullBattleFrame(benchmark::State& state) {
  Battle& b = battle(size_t(state.range(0)));
  std::vector<Battle::Sample> samples;
  samples.reserve(100000);
  const int coins = GameData::getInstance().Coin;
  for (auto _ : state) {
    samples.push_back(b.frame());
    state.SetIterationTime(samples.back().seconds);
  }
  const int earned = GameData::getInstance().Coin - coins;

  std::vector<double> sorted;
  double total = 0, kill3 = 0, live = 0;
  int kills = 0, kill3Frames = 0;
  for (const Battle::Sample& s : samples) {
    sorted.push_back(s.seconds);
    total += s.seconds;
    kills += s.kills;
    live += s.live;
    if (s.kills >= 3) {
      kill3 += s.seconds;
      ++kill3Frames;
    }
  }
  std::sort(sorted.begin(), sorted.end());
  const double n = double(std::max<size_t>(samples.size(), 1));
  state.counters["mean_ms"] = total / n * 1e3;
  state.counters["p99_ms"] =
      sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(0.99 * n))] * 1e3;
  state.counters["kills_per_frame"] = double(kills) / n;
  state.counters["kill3_mean_ms"] = kill3Frames ? kill3 / kill3Frames * 1e3 : 0;
  state.counters["kill3_frames"] = kill3Frames;
  state.counters["coins_per_frame"] = double(earned) / n;
  // As the measured frames began (a skill's kills in the last frame do not count).
  state.counters["enemies"] = live / n;
  state.counters["skills_cast"] = double(GameData::getInstance().SkillUseCount);
  state.counters["drawn"] = double(plat::RenderList::get().items().size());  // records to draw

  // The shares, from frames of their own with the stamps on.
  b.clock.on = true;
  b.clock.spent.fill(0);
  for (size_t i = 0; i < std::min<size_t>(samples.size(), 3000); ++i) b.frame();
  b.clock.on = false;
  reportShares(state, b.clock);
}
BENCHMARK(BM_FullBattleFrame)
    ->ArgName("enemies")
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(400)
    ->Arg(800)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply([](benchmark::internal::Benchmark* b) { timed(b, 3); });

// The mass kill at 200 enemies: ordinary frames refill the field between the measured frames.
void BM_MassKill(benchmark::State& state) {
  Battle& b = battle(200);
  constexpr int kStruck = 120;
  double spent = 0, ordinary = 0;
  int kills = 0, frames = 0, ordinaryFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 30; ++i) {
      ordinary += b.frame().seconds;
      ++ordinaryFrames;
    }
    state.ResumeTiming();
    b.massKill = kStruck;
    const Battle::Sample s = b.frame();
    state.SetIterationTime(s.seconds);
    spent += s.seconds;
    kills += s.kills;
    ++frames;
  }
  const double n = std::max(frames, 1);
  const double base = ordinaryFrames ? ordinary / ordinaryFrames : 0;
  state.counters["frame_ms"] = spent / n * 1e3;
  state.counters["ordinary_frame_ms"] = base * 1e3;
  state.counters["kills"] = double(kills) / n;
  state.counters["us_per_kill"] = kills ? (spent - base * n) / double(kills) * 1e6 : 0;

  // The mass-kill frame's passes, from mass kills of their own with the stamps on.
  b.clock.spent.fill(0);
  for (int i = 0; i < std::min(frames, 100); ++i) {
    for (int j = 0; j < 30; ++j) b.frame();
    b.clock.on = true;
    b.massKill = kStruck;
    b.frame();
    b.clock.on = false;
  }
  reportShares(state, b.clock);
}
BENCHMARK(BM_MassKill)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply([](benchmark::internal::Benchmark* b) { timed(b, 2); });

}  // namespace
