#pragma once
// The test harness: a fresh process context per test (the game's singletons live in it), a fixed
// frame delta, a seeded random generator, a settable date, language and screen, an in-memory
// preferences store, recording services, input scripting, and calls that drive frames.
#include <functional>
#include <memory>
#include <string>

#include "platform/backend/headless/HeadlessBackend.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"

namespace plat::testing {

struct HarnessOptions {
  float frameDelta = 1.0f / 60.0f;
  uint64_t seed = 12345;
  bool echoLog = false;  // print captured log lines too
};

class Harness {
 public:
  explicit Harness(HarnessOptions o = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  Context& context() { return *ctx_; }
  World& world() { return ctx_->world(); }
  Time& time() { return ctx_->world().time(); }
  // The in-memory store: counts flushes, can simulate a restart that drops unflushed writes.
  MemoryPrefs& prefs() { return *prefs_; }
  Device& device() { return ctx_->device(); }
  Input& input() { return ctx_->input(); }
  Random& random() { return ctx_->random(); }
  LocalGameServices& services() { return *services_; }
  LocalAds& ads() { return *ads_; }
  LogCapture& log() { return *log_; }
  HeadlessBackend& backend() { return backend_; }

  // Driving.
  void frame() { backend_.frame(); }
  void frames(int n);
  // Runs frames until `s` game seconds have passed; returns false when `maxFrames` frames or a
  // minute of frames with game time standing still (time scale 0) pass first.
  bool gameSeconds(float s, int maxFrames = 1000000);
  void realSeconds(float s);
  bool until(const std::function<bool()>& pred, int maxFrames = 100000);

  // Input scripting, in screen pixels (origin lower left). Takes effect on the next frame.
  void touchBegin(Vec2 pos, int finger = 0) { input().feedTouchDown(finger, pos); }
  void touchMove(Vec2 pos, int finger = 0) { input().feedTouchMove(finger, pos); }
  void touchEnd(Vec2 pos, int finger = 0) { input().feedTouchUp(finger, pos); }
  void keyDown(Key k) { input().feedKey(k, true); }
  void keyUp(Key k) { input().feedKey(k, false); }
  // Down on the next frame, up on the one after.
  void pressKey(Key k);

  // Scene building.
  GameObject& make(std::string name, GameObject* parent = nullptr);

 private:
  std::unique_ptr<LogCapture> log_;
  std::unique_ptr<Context> ctx_;
  MemoryPrefs* prefs_ = nullptr;
  LocalGameServices* services_ = nullptr;
  LocalAds* ads_ = nullptr;
  HeadlessBackend backend_;
};

}  // namespace plat::testing
