// The contact pass and queries at battle scale: 500 moving trigger missiles against 200
// enemies with bodies, spread over the battlefield.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/testing/Harness.hpp"

namespace {

class HitCounter : public plat::Component {
  PLAT_COMPONENT(HitCounter)
 public:
  int hits = 0;
  void onTriggerEnter2D(plat::Collider2D&) override { ++hits; }
  void onTriggerExit2D(plat::Collider2D&) override { --hits; }
};

struct Battlefield {
  plat::testing::Harness h;
  std::vector<plat::GameObject*> missiles;
  std::vector<plat::Vec2> speed;
  plat::Random rng{7};

  // `width`: the field runs from x −9 to −9 + width (the battle's field is 23 wide).
  float x0 = -9, width = 23;

  Battlefield(int nMissiles, int nEnemies, float w = 23) : width(w) {
    for (int i = 0; i < nEnemies; ++i) {
      plat::GameObject& e = h.make("enemy");
      e.transform().setPosition({rng.range(x0 + 3, x0 + width), rng.range(-3.5f, 3.5f), 0});
      auto& box = e.addComponent<plat::BoxCollider2D>();
      box.size = {0.8f, 1.2f};
      e.addComponent<plat::Rigidbody2D>().bodyType = plat::BodyType::Kinematic;
      e.addComponent<HitCounter>();
    }
    for (int i = 0; i < nMissiles; ++i) {
      plat::GameObject& m = h.make("missile");
      m.transform().setPosition({rng.range(x0, x0 + width), rng.range(-3.5f, 3.5f), 0});
      auto& c = m.addComponent<plat::CircleCollider2D>();
      c.radius = 0.15f;
      c.isTrigger = true;
      m.addComponent<HitCounter>();
      missiles.push_back(&m);
      speed.push_back({rng.range(6, 12), rng.range(-1, 1)});
    }
    h.frames(2);
  }

  // What the tweens do between steps: every missile moves. One that leaves the field goes back
  // to the pool and is launched again on the other side, as the game's missiles are (switched
  // off and on: a jump made in flight would be a path through the whole field).
  void moveMissiles(float dt) {
    for (size_t i = 0; i < missiles.size(); ++i) {
      plat::Vec3 p = missiles[i]->transform().position() + plat::Vec3(speed[i] * dt);
      bool wrap = false;
      if (p.x > x0 + width) p.x -= width, wrap = true;
      if (p.y > 3.5f) p.y -= 7, wrap = true;
      if (p.y < -3.5f) p.y += 7, wrap = true;
      if (wrap) missiles[i]->setActive(false);
      missiles[i]->transform().setPosition(p);
      if (wrap) missiles[i]->setActive(true);
    }
  }
};

void BM_FixedStep500TriggersVs200Bodies(benchmark::State& state) {
  Battlefield f(500, 200);
  plat::Physics2D& p = plat::Physics2D::get();
  size_t contacts = 0;
  for (auto _ : state) {
    f.moveMissiles(0.02f);
    p.simulate(0.02f);
    p.updateContacts();
    contacts += p.contacts().size();
  }
  state.counters["contacts"] = benchmark::Counter(double(contacts) / double(state.iterations()));
}
BENCHMARK(BM_FixedStep500TriggersVs200Bodies)->Unit(benchmark::kMicrosecond);

// How the pass grows with the collider count at the battle's density (a wider field).
void BM_FixedStepScaling(benchmark::State& state) {
  int n = int(state.range(0));
  Battlefield f(n * 5 / 7, n * 2 / 7, 23.0f * float(n) / 700.0f);
  plat::Physics2D& p = plat::Physics2D::get();
  for (auto _ : state) {
    f.moveMissiles(0.02f);
    p.simulate(0.02f);
    p.updateContacts();
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_FixedStepScaling)
    ->RangeMultiplier(2)
    ->Range(175, 5600)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity();

// An enemy's detection query over the same field.
void BM_OverlapAreaAll700(benchmark::State& state) {
  Battlefield f(500, 200);
  plat::Physics2D& p = plat::Physics2D::get();
  size_t found = 0;
  for (auto _ : state) {
    auto hits = p.overlapAreaAll({0, 0.1f}, {-8, -0.1f});
    found += hits.size();
    benchmark::DoNotOptimize(hits.data());
  }
  state.counters["found"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_OverlapAreaAll700)->Unit(benchmark::kMicrosecond);

}  // namespace
