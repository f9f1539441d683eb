#pragma once
// The headless backend: a simulated clock, no window. Every test runs on it, and so does
// `castle --headless`.
#include <functional>

namespace plat {

class Context;

class HeadlessBackend {
 public:
  explicit HeadlessBackend(Context& ctx, float frameDelta = 1.0f / 60.0f);
  // Runs one frame of the simulated clock.
  void frame();
  // Runs `n` frames, stopping early when the game asked to quit.
  int run(int n);
  // Runs until `stop` answers true or `maxFrames` have run; returns whether `stop` held.
  bool runUntil(const std::function<bool()>& stop, int maxFrames);
  float frameDelta() const { return dt_; }
  void setFrameDelta(float dt) { dt_ = dt; }

 private:
  Context& ctx_;
  float dt_;
};

}  // namespace plat
