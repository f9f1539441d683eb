#pragma once
// The world's own records behind its public face; nothing outside platform/scene uses them.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/Ref.hpp"

namespace plat {
enum class Phase;
}

namespace plat::detail {

// One entry of a slot table behind Ref: the generation tells a reused slot from its past.
struct Slot {
  void* ptr = nullptr;
  uint32_t gen = 1;
};

struct DelayedDestroy {
  Handle obj;
  double due;
};

// A call queued for step 4 of a later frame; `fn` is cleared once it ran.
struct Posted {
  uint64_t frame;
  std::function<void()> fn;
};

// An engine service's hook into the frame loop; `fn` is cleared when removed.
struct System {
  int id;
  Phase phase;
  std::function<void()> fn;
};

struct Service {
  const void* key;
  std::unique_ptr<void, void (*)(void*)> ptr;
};

}  // namespace plat::detail
