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
  // Whether the wait of a list entry is over; conditions and children are asked of the record.
  bool ready(const detail::WaitEntry& e) const;
  // Sets what a routine waits for, keeping the count of routines waiting on fixed steps and on
  // the end of the frame: a pass for either walks the routines only when one waits there.
  void setKind(detail::RoutineRec& r, WaitState::Kind k);

  World& world_;
  std::vector<detail::RoutineRec> recs_;
  std::vector<uint32_t> recFree_;
  std::vector<detail::WaitEntry> order_;  // every routine in start order (ended ones till compact)
  size_t endedEntries_ = 0;
  std::vector<uint32_t> scratch_;
  std::vector<detail::InvokeRec> invokes_;
  size_t fixedStepWaits_ = 0, endOfFrameWaits_ = 0;
};

}  // namespace plat
