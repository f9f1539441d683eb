// The render phase at battle scale: 2,000 sprite renderers (a third of them under a parent, the
// objects scattered over the heap as a long battle leaves them) and 60 world texts, of which a
// given share moves every frame (range 0: percent) and a few change their sorting order. Only
// the render phase is timed (the list refreshed, the visibility worked out); the moves before
// it are not.
#include <benchmark/benchmark.h>
#include <time.h>

#include <memory>
#include <vector>

#include "platform/core/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/testing/Harness.hpp"

namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_RenderPhase(benchmark::State& state) {
  plat::testing::Harness h;
  plat::Random rng(7);
  h.make("cam").addComponent<plat::Camera>().orthographicSize = 6;
  std::vector<plat::GameObject*> parents;
  for (int i = 0; i < 200; ++i) parents.push_back(&h.make("unit"));
  std::vector<plat::Transform*> movers;
  std::vector<plat::SpriteRenderer*> sprites;
  std::vector<std::unique_ptr<char[]>> clutter;  // keeps the objects apart, as a battle does
  for (int i = 0; i < 2000; ++i) {
    plat::GameObject* parent = i % 3 == 0 ? parents[size_t(i / 3) % parents.size()] : nullptr;
    plat::GameObject& o = h.make("part", parent);
    o.transform().setPosition({rng.range(-12.0f, 12.0f), rng.range(-6.0f, 6.0f), 0});
    auto& r = o.addComponent<plat::SpriteRenderer>();
    r.setSprite(i % 2 ? "Default/Square" : "wall");
    r.sortingOrder = int(rng.rangeInclusive(0, 1200));
    sprites.push_back(&r);
    movers.push_back(parent ? &parent->transform() : &o.transform());
    clutter.push_back(std::make_unique<char[]>(size_t(rng.rangeInclusive(64, 2048))));
  }
  for (int i = 0; i < 60; ++i) {
    plat::GameObject& o = h.make("hurt");
    o.transform().setPosition({rng.range(-12.0f, 12.0f), rng.range(-6.0f, 6.0f), 0});
    o.addComponent<plat::TextMesh>().text = std::to_string(i * 37);
  }
  h.frame();
  plat::RenderList& list = plat::RenderList::get();
  const int share = int(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < movers.size() * size_t(share) / 100; ++i) {
      plat::Transform& t = *movers[next++ % movers.size()];
      t.setPosition(t.position() + plat::Vec3{-0.01f, 0, 0});
    }
    for (int i = 0; i < 10; ++i)
      sprites[next++ % sprites.size()]->sortingOrder = int(rng.rangeInclusive(0, 1200));
    const double t0 = cpuSeconds();
    list.build();
    state.SetIterationTime(cpuSeconds() - t0);
  }
  state.counters["drawn"] = double(list.items().size());
}
BENCHMARK(BM_RenderPhase)->Arg(0)->Arg(33)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The transform work of a battle frame: 200 units walk (a move of the root), each puts one of
// its five parts at a place in the world that mostly stays the same, a few turn, and then every
// part's world place and matrix is read, as the render phase reads them.
void BM_TransformFrame(benchmark::State& state) {
  plat::testing::Harness h;
  std::vector<plat::Transform*> roots, parts;
  for (int i = 0; i < 200; ++i) {
    plat::GameObject& root = h.make("unit");
    root.transform().setPosition({float(i % 20), float(i / 20), 0});
    roots.push_back(&root.transform());
    plat::GameObject* parent = &root;
    for (int k = 0; k < 5; ++k) {
      plat::GameObject& part = h.make("part", k == 4 ? parent : &root);
      part.transform().setLocalPosition({0.1f * float(k), 0.2f, 0});
      parts.push_back(&part.transform());
      parent = &part;
    }
  }
  int frame = 0;
  float sum = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < roots.size(); ++i) {
      plat::Transform& r = *roots[i];
      r.setPosition(r.position() + plat::Vec3{-0.001f, 0, 0});
      if ((frame + int(i)) % 50 == 0) r.setLocalEulerAngles({0, 0, float(frame % 360)});
      plat::Transform& bar = *parts[i * 5 + 1];
      bar.setPosition(bar.position());  // a follower told where it already is
    }
    for (plat::Transform* t : parts) sum += t->position().x + t->worldLinear().m[0][0];
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_TransformFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
