// A battle frame at full load in the real lobby scene: seven strong heroes shooting, 200 live
// enemies walking to the wall and attacking it, skills cast by the automatic mode, the battle's
// whole pool created. Reports the mean and the 99th percentile of the frame time and the share
// of each pass of the frame loop.
//
// The passes are told apart by stamps hooked into the frame loop's phases: one set registered
// before the scene's own systems exist (so they run first in their phase), one after.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/GameTypes.hpp"
#include "battle/CanvasManager.hpp"
#include "battle/LevelGenerator.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "enemies/EnemyScript.hpp"
#include "lobby/SceneController.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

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
  void begin() { last_ = cpuSeconds(); }
  void close(Pass p) {
    const double now = cpuSeconds();
    spent[p] += now - last_;
    last_ = now;
  }
  std::array<double, kPassCount> spent{};

 private:
  double last_ = 0;
};

struct Battle {
  plat::testing::Harness h;
  PassClock clock;
  LevelGenerator* gen = nullptr;
  std::vector<plat::Ref<EnemyScript>> enemies;
  int next = 0;

  Battle() {
    registerGameTypes();
    plat::Resources::setRoot(CASTLE_ASSETS_DIR);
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
    gen->StopCoroutineAction();  // the field is filled here, not by the waves
    keepFull();
    // Walk in, reach the wall, shoot and cast for a while before measuring.
    for (int i = 0; i < 600; ++i) frame(nullptr);
  }

  // Tops the field up to 200 enemies that do not die, and the wall that does not fall.
  void keepFull() {
    GameData& gd = GameData::getInstance();
    gd.Castle_Hp = gd.Castle_MaxHp;
    std::erase_if(enemies, [](const plat::Ref<EnemyScript>& e) {
      return !e || !e->gameObject().activeInHierarchy();
    });
    static constexpr int kIds[] = {101, 102, 103, 104, 105, 201, 202, 203, 204, 205,
                                   301, 302, 303, 304, 305, 401, 402, 403, 404, 405};
    while (enemies.size() < 200) {
      plat::GameObject* o = gen->createZombie(kIds[next++ % std::size(kIds)], 0);
      EnemyScript* e = o ? o->getComponent<EnemyScript>() : nullptr;
      if (!e) continue;
      e->hp = e->maxHp = 1e9f;
      enemies.emplace_back(e);
    }
  }

  // One frame; its processor time in seconds.
  double frame(std::vector<double>* samples) {
    keepFull();
    const double t0 = cpuSeconds();
    clock.begin();
    h.frame();
    clock.close(kEndOfFrameAudio);
    const double t = cpuSeconds() - t0;
    if (samples) samples->push_back(t);
    return t;
  }
};

void BM_FullBattleFrame(benchmark::State& state) {
  Battle b;
  b.clock.spent.fill(0);
  std::vector<double> samples;
  samples.reserve(100000);
  for (auto _ : state) state.SetIterationTime(b.frame(&samples));

  std::vector<double> sorted = samples;
  std::sort(sorted.begin(), sorted.end());
  double total = 0;
  for (double s : samples) total += s;
  const double n = double(std::max<size_t>(samples.size(), 1));
  state.counters["mean_ms"] = total / n * 1e3;
  state.counters["p99_ms"] =
      sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(0.99 * n))] * 1e3;
  state.counters["enemies"] = double(plat::countWithTag("enemy"));
  state.counters["skills_cast"] = double(GameData::getInstance().SkillUseCount);
  double passes = 0;
  for (double s : b.clock.spent) passes += s;
  for (int p = 0; p < kPassCount; ++p)
    state.counters[std::string("share_") + kPassNames[p]] =
        passes > 0 ? b.clock.spent[size_t(p)] / passes : 0;
}
BENCHMARK(BM_FullBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
