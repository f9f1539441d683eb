#pragma once
// The scheduler's own records; nothing outside platform/routine uses them.
#include <cstdint>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class Component;
}

namespace plat::detail {

// One started routine.
struct RoutineRec {
  Routine::Handle h;
  Component* host = nullptr;
  uint32_t gen = 1;
  uint32_t nameId = 0;
  uint32_t entry = 0;  // its place in the start-order list
  bool alive = false;
  bool running = false;
  bool killed = false;
  // What the routine waits for, copied from its frame after each step so the passes over all
  // routines read it from here: the kind, the frame it suspended on and the time it waits for.
  WaitState::Kind kind = WaitState::None;
  uint64_t frame = 0;
  double until = 0;
};

// A routine's place in the start-order list, with what it waits for, so that a pass reads the
// list front to back and looks at a routine's record only when its wait is over (or is a
// condition or a child). `live` false: the routine has ended.
struct WaitEntry {
  double until = 0;
  uint64_t frame = 0;
  uint32_t slot = 0;
  WaitState::Kind kind = WaitState::None;
  bool live = true;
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
