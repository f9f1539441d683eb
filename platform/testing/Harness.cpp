#include "platform/testing/Harness.hpp"

#include <cmath>

#include "platform/sceneio/EngineTypes.hpp"

namespace plat::testing {

namespace {
std::unique_ptr<Context> makeContext() { return std::make_unique<Context>(); }
}  // namespace

Harness::Harness(HarnessOptions o)
    : log_(std::make_unique<LogCapture>()), ctx_(makeContext()), backend_(*ctx_, o.frameDelta) {
  // The engine's classes; a test program registers the game's and the module's in its main.
  registerEngineTypes();
  log_->setEcho(o.echoLog);
  ctx_->random().seed(o.seed);
  auto prefs = std::make_unique<MemoryPrefs>();
  prefs_ = prefs.get();
  ctx_->setPrefs(std::move(prefs));
  auto services = std::make_unique<LocalGameServices>();
  services_ = services.get();
  ctx_->setGameServices(std::move(services));
  auto ads = std::make_unique<LocalAds>();
  ads_ = ads.get();
  ctx_->setAds(std::move(ads));
  ctx_->device().setNow({2026, 12, 18, 12, 0, 0});
}

Harness::~Harness() { ctx_.reset(); }

void Harness::frames(int n) {
  for (int i = 0; i < n; ++i) backend_.frame();
}

bool Harness::gameSeconds(float s, int maxFrames) {
  double target = time().time + s - 1e-6;
  // Game time that stands still for a minute of frames (a popup holding the time scale at 0)
  // will not reach the target: give up then rather than spin to the cap.
  constexpr int kStillFrames = 60 * 60;
  double last = time().time;
  int still = 0;
  for (int i = 0; i < maxFrames; ++i) {
    if (time().time >= target) return true;
    backend_.frame();
    if (time().time != last) {
      last = time().time;
      still = 0;
    } else if (++still >= kStillFrames) {
      break;
    }
  }
  return time().time >= target;
}

void Harness::realSeconds(float s) {
  double target = time().realtimeSinceStartup + s - 1e-6;
  while (time().realtimeSinceStartup < target) backend_.frame();
}

bool Harness::until(const std::function<bool()>& pred, int maxFrames) {
  return backend_.runUntil(pred, maxFrames);
}

void Harness::pressKey(Key k) {
  keyDown(k);
  frame();
  keyUp(k);
}

GameObject& Harness::make(std::string name, GameObject* parent) {
  return world().createObject(std::move(name), parent ? &parent->transform() : nullptr);
}

}  // namespace plat::testing
