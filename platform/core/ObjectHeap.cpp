#include "platform/core/ObjectHeap.hpp"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace plat::objectheap {

namespace {

constexpr std::size_t kChunk = std::size_t(2) << 20;
constexpr std::size_t kGrain = 16;

std::size_t rounded(std::size_t size) { return (size + kGrain - 1) / kGrain * kGrain; }

struct FreePlace {
  FreePlace* next;
};

struct Heap {
  std::mutex lock;
  char* next = nullptr;  // the current chunk's unused rest
  char* end = nullptr;
  std::array<FreePlace*, kLargest / kGrain + 1> freed{};  // by size in grains
  Stats stats;
};

// Never destroyed: objects of static lifetime may be freed after the heap's own statics go.
Heap& heap() {
  static Heap* h = new Heap;
  return *h;
}

// A chunk aligned to its size, so the system can map it with one huge page.
char* newChunk() {
#if defined(__linux__)
  void* got = mmap(nullptr, 2 * kChunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (got == MAP_FAILED) throw std::bad_alloc();
  const auto at = reinterpret_cast<std::uintptr_t>(got);
  const std::uintptr_t aligned = (at + kChunk - 1) & ~(kChunk - 1);
  if (aligned > at) munmap(got, aligned - at);
  const std::uintptr_t tail = at + 2 * kChunk - (aligned + kChunk);
  if (tail > 0) munmap(reinterpret_cast<void*>(aligned + kChunk), tail);
  void* chunk = reinterpret_cast<void*>(aligned);
  madvise(chunk, kChunk, MADV_HUGEPAGE);  // a hint: without huge pages it is an ordinary chunk
  return static_cast<char*>(chunk);
#else
  return static_cast<char*>(::operator new(kChunk, std::align_val_t(kChunk)));
#endif
}

}  // namespace

void* take(std::size_t size) {
  if (size > kLargest) return ::operator new(size);
  const std::size_t n = rounded(size == 0 ? 1 : size);
  Heap& h = heap();
  std::lock_guard<std::mutex> hold(h.lock);
  h.stats.live += n;
  if (FreePlace*& f = h.freed[n / kGrain]) {
    FreePlace* p = f;
    f = p->next;
    return p;
  }
  if (std::size_t(h.end - h.next) < n) {
    // What is left of the old chunk is too small for this object; it stays unused.
    h.next = newChunk();
    h.end = h.next + kChunk;
    ++h.stats.chunks;
  }
  void* p = h.next;
  h.next += n;
  return p;
}

void give(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size > kLargest) {
    ::operator delete(p, size);
    return;
  }
  const std::size_t n = rounded(size == 0 ? 1 : size);
  Heap& h = heap();
  std::lock_guard<std::mutex> hold(h.lock);
  h.stats.live -= n;
  FreePlace*& f = h.freed[n / kGrain];
  f = new (p) FreePlace{f};
}

Stats stats() {
  Heap& h = heap();
  std::lock_guard<std::mutex> hold(h.lock);
  return h.stats;
}

}  // namespace plat::objectheap
