// Tweens per frame: a battle keeps a few thousand flights, knock-backs, shakes and fades running.
#include <benchmark/benchmark.h>

#include "platform/testing/Harness.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenManager.hpp"

namespace {

// Holds nothing but a colour, which gives tween::fade in the mix a component to work on without a
// sprite renderer.
class Tint : public plat::Component {
  PLAT_COMPONENT(Tint)
 public:
  plat::Color color() const { return c_; }
  void setColor(plat::Color c) { c_ = c; }

 private:
  plat::Color c_;
};

constexpr int kTweens = 5000;

// Flights: world moves of root objects, endless so that every frame steps all of them.
void runningMoves(benchmark::State& state) {
  plat::testing::Harness h;
  for (int i = 0; i < kTweens; ++i) {
    plat::Transform& t = h.make("missile").transform();
    // Start and end share the same height, 0 to 4.9 in fifty steps, so the flights run level.
    t.setPosition({-9, float(i % 50) * 0.1f, 0});
    // Seven durations, 2.0 to 2.6 s, keep the flights from all turning round in the same frame.
    plat::tween::move(t, {14, float(i % 50) * 0.1f, 0}, 2.0f + float(i % 7) * 0.1f)
        .setEase(plat::Ease::Linear)
        .setLoops(-1, plat::LoopType::Yoyo);
  }
  plat::TweenManager& m = plat::TweenManager::get();
  // The step is a fixed 1/60 s and creation stays outside the timed loop, so only the stepping is
  // measured.
  for (auto _ : state) m.update(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = m.activeCount();
}
BENCHMARK(runningMoves)->Name("Tweens/5000moves")->Unit(benchmark::kMillisecond)->Repetitions(3);

// A battle's mix: moves, single-axis moves, scales, punches, shakes, sprite fades, and
// sequences of two steps.
void runningMix(benchmark::State& state) {
  plat::testing::Harness h;
  int made = 0;
  for (int i = 0; made < kTweens; ++i) {
    plat::GameObject& o = h.make("enemy");
    plat::Transform& t = o.transform();
    t.setPosition({float(i % 20), float(i % 9), 0});
    // 5000 is 7 × 714 + 2, so cases 0 and 1 get 715 objects and the other kinds 714 each.
    switch (i % 7) {
      case 0:
        plat::tween::move(t, {-8, 0, 0}, 3).setLoops(-1, plat::LoopType::Yoyo);
        break;
      case 1:
        plat::tween::moveX(t, -8, 3).setLoops(-1, plat::LoopType::Yoyo);
        break;
      case 2:
        plat::tween::scale(t, 2.0f, 1).setLoops(-1, plat::LoopType::Yoyo);
        break;
      case 3:
        plat::tween::punchScale(t, {0.3f, 0.3f, 0}, 1).setLoops(-1);
        break;
      case 4:
        plat::tween::shakePosition(t, 1, plat::Vec3(-0.2f, 0.05f, 0)).setLoops(-1);
        break;
      case 5:
        plat::tween::fade(o.addComponent<Tint>(), 0, 1).setLoops(-1, plat::LoopType::Yoyo);
        break;
      case 6: {
        // Counts once towards kTweens although it holds two scales. Each lasts 0.1 s, so a pass
        // takes 0.2 s, about 12 frames, and restarts are a regular part of the cost.
        plat::Sequence s = plat::tween::sequence();
        s.append(plat::tween::scaleX(t, 2.3f, 0.1f)).append(plat::tween::scaleX(t, 1.5f, 0.1f));
        s.setLoops(-1);
        break;
      }
    }
    ++made;
  }
  plat::TweenManager& m = plat::TweenManager::get();
  for (auto _ : state) m.update(1.0f / 60, 1.0f / 60);
  state.counters["tweens"] = m.activeCount();
}
BENCHMARK(runningMix)->Name("Tweens/5000mixed")->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace
