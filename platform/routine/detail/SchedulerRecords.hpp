#pragma once
// The scheduler's own records; nothing outside platform/routine uses them.
#include <cstdint>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class Component;
}

namespace plat::detail {

// One started routine. `seq` tells a reused slot from the routine that had it before.
struct RoutineRec {
  Routine::Handle h;
  Component* host = nullptr;
  uint32_t gen = 1;
  uint32_t nameId = 0;
  uint64_t seq = 0;
  bool alive = false;
  bool running = false;
  bool killed = false;
  // What the routine waits for, copied from its frame after each step so the passes over all
  // routines read it from here: the kind, the frame it suspended on and the time it waits for.
  WaitState::Kind kind = WaitState::None;
  uint64_t frame = 0;
  double until = 0;
  bool listed = false;  // has an entry in the start-order list (or is about to join it)
  bool queued = false;  // has an entry in a clock's queue
};

// A routine waiting on a clock: its wake time, start number and slot. A heap by wake time.
struct ClockEntry {
  double until;
  uint64_t seq;
  uint64_t frame;  // the frame it suspended on
  uint32_t slot;
  // Heap order: the earliest wake time on top.
  bool operator<(const ClockEntry& o) const { return until > o.until; }
};

// One pending delayed call (invoke / invokeRepeating).
struct InvokeRec {
  Component* host;
  Handle hostHandle;
  uint32_t methodId;
  double due;
  float rate;  // < 0: once
  uint64_t frame;
  bool dead = false;
};

}  // namespace plat::detail
