#pragma once
// Timed routines on C++20 coroutines. A component method returning plat::Routine and using
// co_await is started with Component::startRoutine; its first step runs at once, inline.
//
//   plat::Routine Wall::waitdie() {
//     for (;;) {
//       co_await plat::waitSeconds(3);   // game time: scaled, held at time scale 0
//       if (plat::countWithTag("enemy") == 0) { declareWin(); co_return; }
//     }
//   }
//
// Parameters are taken by value. Frames come from a free list, so starting routines allocates
// nothing once the list is warm.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace plat {

struct WaitState {
  enum Kind : uint8_t { None, GameTime, RealTime, NextFrame, EndOfFrame, FixedStep, Until, While,
                        Child };
  Kind kind = None;
  double until = 0;     // game or real seconds
  uint64_t frame = 0;   // the frame on which the routine suspended
  uint32_t childSlot = 0, childGen = 0;
  std::function<bool()> pred;
};

// Identifies one started routine (for stopping that one instance).
struct RoutineId {
  uint32_t slot = 0;
  uint32_t gen = 0;
  explicit operator bool() const { return gen != 0; }
  bool operator==(const RoutineId&) const = default;
};

class Routine {
 public:
  struct promise_type {
    WaitState wait;
    uint32_t slot = 0;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t n);
    static void operator delete(void* p, std::size_t n);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return bool(h_); }
  Handle release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

  // Awaiting another routine runs it as a child on the same host; the caller resumes once it
  // has ended (on the frame after).
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  Handle h_;
};

struct WaitAwaiter {
  WaitState::Kind kind;
  double amount = 0;
  std::function<bool()> pred;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Game seconds (scaled, held at time scale 0). A wait of 0 resumes on the next frame.
inline WaitAwaiter waitSeconds(float s) { return {WaitState::GameTime, s, {}}; }
// Real seconds, unaffected by the time scale.
inline WaitAwaiter waitRealSeconds(float s) { return {WaitState::RealTime, s, {}}; }
inline WaitAwaiter nextFrame() { return {WaitState::NextFrame, 0, {}}; }
// After rendering, at the end of the current frame.
inline WaitAwaiter endOfFrame() { return {WaitState::EndOfFrame, 0, {}}; }
// After the next physics step.
inline WaitAwaiter nextFixedStep() { return {WaitState::FixedStep, 0, {}}; }
// Checked once per frame from the next frame on.
inline WaitAwaiter waitUntil(std::function<bool()> p) { return {WaitState::Until, 0, std::move(p)}; }
inline WaitAwaiter waitWhile(std::function<bool()> p) { return {WaitState::While, 0, std::move(p)}; }

struct RoutineFrameStats {
  uint64_t heapAllocations = 0;  // frames that had to come from the heap
  uint64_t reuses = 0;           // frames taken from the free list
};
// The current process context's frame counts.
RoutineFrameStats routineFrameStats();

// The free list that coroutine frames come from. Each process context owns one (it lives
// longer than the context's world, so every frame goes back before the list is freed); a frame
// given back goes to the current context's list.
class RoutineFrames {
 public:
  static constexpr size_t kGrain = 64;
  static constexpr size_t kBuckets = 64;  // frames up to 4 KiB are pooled

  RoutineFrames() = default;
  ~RoutineFrames();
  RoutineFrames(const RoutineFrames&) = delete;
  RoutineFrames& operator=(const RoutineFrames&) = delete;

  void* take(std::size_t n);
  void give(void* p, std::size_t n);
  RoutineFrameStats stats() const { return stats_; }

 private:
  struct FreeNode {
    FreeNode* next;
  };
  FreeNode* free_[kBuckets] = {};
  RoutineFrameStats stats_;
};

// The current process context's free list (defined with the context, which owns it).
RoutineFrames& routineFrames();

}  // namespace plat
