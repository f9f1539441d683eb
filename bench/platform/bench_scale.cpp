// The engine at battle scale: a frame beside a pool of switched-off objects, enemy detection
// queries, the battle's real pool made from assets/, and many objects destroyed in one frame.
#include <benchmark/benchmark.h>
#include <time.h>

#include <vector>

#include "app/GameTypes.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

namespace {

// This thread's processor time in seconds: the machine may be busy with other work.
double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A live object's behaviour: one update per frame.
class Walker : public plat::Component {
  PLAT_COMPONENT(Walker)
 public:
  int steps = 0;
  void update() override { ++steps; }
};

// The parts of a pooled enemy: behaviours with per-frame hooks, waiting switched off.
class PooledPart : public plat::Component {
  PLAT_COMPONENT(PooledPart)
 public:
  int calls = 0;
  void fixedUpdate() override { ++calls; }
  void update() override { ++calls; }
  void lateUpdate() override { ++calls; }
};

class Inert : public plat::Component {
  PLAT_COMPONENT(Inert)
};

// 300 live objects with an update, beside 1,100 switched-off pooled objects of 6 components
// each (range 1) or none (range 0): the pooled ones should cost nothing.
void BM_FrameBesidePooledObjects(benchmark::State& state) {
  plat::testing::Harness h;
  if (state.range(0)) {
    plat::GameObject& pool = h.make("pool");
    for (int i = 0; i < 1100; ++i) {
      plat::GameObject& o = h.make("pooled", &pool);
      for (int k = 0; k < 5; ++k) o.addComponent<PooledPart>();
      o.addComponent<plat::BoxCollider2D>();
      o.setActive(false);
    }
  }
  for (int i = 0; i < 300; ++i) h.make("live").addComponent<Walker>();
  h.frames(2);
  for (auto _ : state) h.frame();
}
BENCHMARK(BM_FrameBesidePooledObjects)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 1,500 colliders over the battlefield (boxes and circles, some turned, triggers and not); 300
// of them are enemies that each step a little and look ahead, as the enemy's detection does.
// `players` of the others carry the tag "Player".
struct DetectionField {
  plat::testing::Harness h;
  std::vector<plat::GameObject*> enemies;

  explicit DetectionField(int players) {
    plat::Random rng(11);
    for (int i = 0; i < 1500; ++i) {
      plat::GameObject& o = h.make(i < 300 ? "enemy" : "other");
      o.transform().setPosition({rng.range(-9, 14), rng.range(-3.5f, 3.5f), 0});
      o.transform().setEulerAngles({0, 0, rng.range(0, 1) < 0.3f ? rng.range(0, 90) : 0});
      if (i % 3 == 0) {
        o.addComponent<plat::CircleCollider2D>().radius = rng.range(0.1f, 0.5f);
      } else {
        o.addComponent<plat::BoxCollider2D>().size = {rng.range(0.2f, 1.2f), rng.range(0.2f, 1.2f)};
      }
      o.getComponent<plat::Collider2D>()->isTrigger = i % 2 == 0;
      if (i < 300) enemies.push_back(&o);
      if (i >= 300 && i < 300 + players) o.setTag("Player");
    }
    h.frames(2);
  }

  // Every enemy steps and looks ahead once: a thin strip towards the wall.
  template <class Look>
  size_t step(Look&& look) {
    size_t found = 0;
    for (plat::GameObject* e : enemies) {
      plat::Vec3 at = e->transform().position() - plat::Vec3(0.01f, 0, 0);
      if (at.x < -9) at.x += 23;
      e->transform().setPosition(at);
      found += look(plat::Vec2{at.x - 2, at.y + 0.1f}, plat::Vec2{at.x, at.y - 0.1f});
    }
    return found;
  }
};

void BM_EnemyDetection300Vs1500(benchmark::State& state) {
  DetectionField f(0);
  plat::Physics2D& p = plat::Physics2D::get();
  size_t found = 0;
  for (auto _ : state)
    found += f.step([&](plat::Vec2 a, plat::Vec2 b) { return p.overlapAreaAll(a, b).size(); });
  state.counters["found/query"] =
      benchmark::Counter(double(found) / double(state.iterations()) / 300.0);
}
BENCHMARK(BM_EnemyDetection300Vs1500)->Unit(benchmark::kMicrosecond);

// The same look ahead as the game's enemies make it: only the "Player" colliders in the strip
// (eight on the field), with the whole crowd around them.
void BM_EnemyLookAheadTagged300Vs1500(benchmark::State& state) {
  DetectionField f(8);
  plat::Physics2D& p = plat::Physics2D::get();
  size_t found = 0;
  for (auto _ : state)
    found += f.step(
        [&](plat::Vec2 a, plat::Vec2 b) { return p.overlapAreaTagged(a, b, "Player").size(); });
  state.counters["found/query"] =
      benchmark::Counter(double(found) / double(state.iterations()) / 300.0);
}
BENCHMARK(BM_EnemyLookAheadTagged300Vs1500)->Unit(benchmark::kMicrosecond);

// The battle's own pool prefab from assets/: every copy made and switched off.
void BM_CreateBattlePool(benchmark::State& state) {
  registerGameTypes();
  for (auto _ : state) {
    plat::testing::Harness h;
    plat::Resources::setRoot(CASTLE_ASSETS_DIR);
    std::string error;
    double t0 = cpuSeconds();
    plat::GameObject* pool = plat::SceneLoader::instantiatePrefab("ObjectPool", nullptr, &error);
    h.frame();
    double t1 = cpuSeconds();
    if (!pool) state.SkipWithError(error.c_str());
    state.SetIterationTime(t1 - t0);
    state.counters["objects"] = double(h.world().objectCount());
  }
}
BENCHMARK(BM_CreateBattlePool)->UseManualTime()->Unit(benchmark::kMillisecond);

// N one-component objects destroyed in one frame (the frame's cost, creation left out).
void BM_DestroyInOneFrame(benchmark::State& state) {
  const int n = int(state.range(0));
  for (auto _ : state) {
    plat::testing::Harness h;
    std::vector<plat::GameObject*> objs;
    for (int i = 0; i < n; ++i) {
      plat::GameObject& o = h.make("doomed");
      o.addComponent<Inert>();
      objs.push_back(&o);
    }
    h.frame();
    double t0 = cpuSeconds();
    for (plat::GameObject* o : objs) plat::destroy(*o);
    h.frame();
    double t1 = cpuSeconds();
    state.SetIterationTime(t1 - t0);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_DestroyInOneFrame)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
