/*
 * Supplies the memory and the waiting of coroutine routines. The promise's operator new and delete
 * send frames through free lists bucketed by size, and a Routine owns its handle, destroying the
 * frame with it. Awaiters either record in the promise what the routine waits for or hand a child
 * routine to the scheduler of the current World.
 */
#include "platform/routine/Routine.hpp"

#include <cstdlib>
#include <exception>
#include <new>

#include "platform/core/Log.hpp"
#include "platform/core/ObjectHeap.hpp"
#include "platform/scene/World.hpp"

namespace plat {

// ---- frames from a free list ------------------------------------------------------------------

// Pooled sizes are made on the object heap, next to the objects whose routines they run.
namespace {
void* newFrame(std::size_t n) {
  // This test and the one in deleteFrame() must agree, as a block has to go back to the allocator
  // it came from, with the same size.
  return objectheap::kInUse ? objectheap::take(n) : ::operator new(n);
}
void deleteFrame(void* p, std::size_t n) {
  if (objectheap::kInUse)
    objectheap::give(p, n);
  else
    ::operator delete(p);
}
}  // namespace

RoutineFrames::~RoutineFrames() {
  for (size_t b = 0; b < kBuckets; ++b)
    while (FreeNode* f = free_[b]) {
      free_[b] = f->next;
      // The size follows from the bucket, since take() makes every block of bucket b exactly b *
      // kGrain bytes long.
      deleteFrame(f, b * kGrain);
    }
}

void* RoutineFrames::take(std::size_t n) {
  // Rounds up to whole grains: if kGrain were 64, n = 100 would give bucket 2 and a 128-byte
  // block.
  size_t b = (n + kGrain - 1) / kGrain;
  if (b < kBuckets && free_[b]) {
    FreeNode* f = free_[b];
    free_[b] = f->next;
    ++stats_.reuses;
    return f;
  }
  ++stats_.heapAllocations;
  // A pooled block gets its bucket's full size, not n, so that it fits any later request of that
  // bucket. Larger frames bypass the lists.
  return b < kBuckets ? newFrame(b * kGrain) : ::operator new(n);
}

void RoutineFrames::give(void* p, std::size_t n) {
  // n must be the size given to take(), or the block lands in the wrong bucket. The list node is
  // written into the dead frame itself, so keeping it costs no extra memory.
  size_t b = (n + kGrain - 1) / kGrain;
  if (b < kBuckets) {
    auto* f = static_cast<FreeNode*>(p);
    f->next = free_[b];
    free_[b] = f;
    return;
  }
  ::operator delete(p);
}

void* Routine::promise_type::operator new(std::size_t n) { return routineFrames().take(n); }

void Routine::promise_type::operator delete(void* p, std::size_t n) { routineFrames().give(p, n); }

RoutineFrameStats routineFrameStats() { return routineFrames().stats(); }

void Routine::promise_type::unhandled_exception() {
  // Rethrows to learn the type. Since nothing leaves this function, the exception ends the routine
  // and does not reach whoever resumed it.
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log::error("routine ended by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    // The old frame is destroyed before the new one is taken over, and the source is emptied so
    // that a frame has one owner.
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// ---- awaitables -----------------------------------------------------------------------------

void WaitAwaiter::await_suspend(Routine::Handle h) {
  Time& t = World::current()->time();
  WaitState& w = h.promise().wait;
  w.kind = kind;
  w.frame = t.frameCount;
  w.pred = std::move(pred);
  // Stores an absolute deadline on the matching clock: an amount of 2 at time 10 gives 12. Other
  // kinds leave until as it was.
  if (kind == WaitState::GameTime) w.until = t.time + amount;
  else if (kind == WaitState::RealTime) w.until = t.realtimeSinceStartup + amount;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  Handle c = child;
  // Cleared before the handover so that this awaiter no longer refers to the child. The
  // scheduler's answer decides whether the parent stays suspended; false resumes it at once.
  child = {};
  return World::current()->scheduler().awaitChild(parent, c);
}

}  // namespace plat
