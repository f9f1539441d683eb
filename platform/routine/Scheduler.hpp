#pragma once
// The timed routines and delayed calls of one world (World owns it; components reach it through
// their startRoutine / invoke shorthands).
//
// A routine lives on its host component: switching the host's object off or destroying it ends
// every routine and delayed call on it for good (endHostWork). Starting one on an inactive host
// is refused with a warning. The first step runs at once, inline; later steps run in the frame
// loop's routine passes, in start order. A routine that ends its own host mid-step finishes that
// step (it is only marked), and is released when the step returns.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/routine/detail/SchedulerRecords.hpp"

namespace plat {

class Component;
class World;

class Scheduler {
 public:
  explicit Scheduler(World& w);
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Routines.
  RoutineId start(Component& host, uint32_t nameId, Routine r);
  void stop(Component& host, uint32_t nameId);
  void stop(RoutineId id);
  void stopAll(Component& host);
  bool isRunning(const Component& host, uint32_t nameId) const;
  size_t running() const;

  // Delayed calls of a by-name method without argument, in game time.
  void invoke(Component& host, uint32_t methodId, float delay, float rate);
  void cancelInvoke(Component& host, uint32_t methodId);  // 0: all of the host's
  bool isInvoking(const Component& host, uint32_t methodId) const;

  // Ends every routine and delayed call of the host (its object switched off or destroyed).
  void endHostWork(Component& host);

  // Frame loop: the routines waiting on `only` (None: frames, seconds, conditions, children).
  void routinePass(WaitState::Kind only);
  // Due delayed calls, in the order they were made.
  void invokePass();
  void compact();
  // Destroys every routine frame (the world's end).
  void clear();

  // Awaiting a child routine: starts it on the parent's host; false when it ended at once.
  bool awaitChild(Routine::Handle parent, Routine::Handle child);

 private:
  void resume(uint32_t slot);
  void kill(uint32_t slot);
  void release(uint32_t slot);
  bool ready(const detail::RoutineRec& r) const;
  // Sets what a routine waits for, keeping the count of routines waiting on fixed steps and on
  // the end of the frame: a pass for either walks the routines only when one waits there.
  void setKind(detail::RoutineRec& r, WaitState::Kind k);

  // Files a routine that just suspended: a wait on a clock goes to that clock's queue, any
  // other wait to the start-order list (once).
  void file(uint32_t slot);
  static bool onClock(WaitState::Kind k) {
    return k == WaitState::GameTime || k == WaitState::RealTime;
  }
  // Merges the routines filed since the last pass into the start-order list.
  void mergeFiled();
  // Takes the due entries of one clock's queue into `due_` (those that suspended this frame
  // stay for the next).
  void takeDue(std::vector<detail::ClockEntry>& queue, double now, uint64_t frame);

  World& world_;
  std::vector<detail::RoutineRec> recs_;
  std::vector<uint32_t> recFree_;
  // The routines waiting on anything but a clock, in start order: (slot, seq). An entry whose
  // routine has gone or now waits on a clock is dropped by the next pass over all of them.
  std::vector<std::pair<uint32_t, uint64_t>> order_;
  std::vector<std::pair<uint32_t, uint64_t>> filed_, merged_;  // joining order_ at the next pass
  // The routines waiting on game time and on real time, each a heap by wake time, so a pass
  // looks only at the routines due. Entries of ended routines are dropped when reached.
  std::vector<detail::ClockEntry> gameQueue_, realQueue_, held_;
  std::vector<detail::ClockEntry> due_;  // this pass's due ones, in start order
  size_t staleClockEntries_ = 0;
  std::vector<uint32_t> scratch_;
  uint64_t seq_ = 0;
  std::vector<detail::InvokeRec> invokes_;
  size_t fixedStepWaits_ = 0, endOfFrameWaits_ = 0;
};

}  // namespace plat
