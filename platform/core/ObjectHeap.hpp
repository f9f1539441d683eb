#pragma once
// The heap scene objects and components live on.
//
// A battle frame walks every enemy's objects several times (moves, the physics index, the render
// list), and at 800 enemies those are some ten megabytes spread over the general heap's small
// pages: the walk then waits on the processor's page tables as much as on the memory itself.
// Here they come from 2 MB chunks that the system is asked to back with huge pages, handed out
// in the order they are made (a prefab's objects end up next to each other), and freed places
// are kept by size for the next object of that size. Chunks go back to the system only at exit.
//
// Builds with a heap checker (AddressSanitizer) leave objects on the general heap, where every
// one is checked on its own.
#include <cstddef>
#include <new>

namespace plat::objectheap {

// Room for an object of `size` bytes, aligned to 16. Larger than `kLargest` bytes comes from the
// general heap.
void* take(std::size_t size);
// Gives back what `take(size)` handed out, with the same size.
void give(void* p, std::size_t size) noexcept;

inline constexpr std::size_t kLargest = 4096;

struct Stats {
  std::size_t chunks = 0;  // 2 MB chunks taken from the system
  std::size_t live = 0;    // bytes handed out and not given back (sizes rounded up to 16)
};
Stats stats();

// Whether scene objects and components are placed here (false in builds with a heap checker).
constexpr bool kInUse =
#if defined(__SANITIZE_ADDRESS__)
    false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
    false;
#else
    true;
#endif
#else
    true;
#endif

}  // namespace plat::objectheap

// Puts a class (and the classes made from it) on the object heap.
#define PLAT_ON_OBJECT_HEAP                                                                 \
  static void* operator new(std::size_t n) {                                               \
    return ::plat::objectheap::kInUse ? ::plat::objectheap::take(n) : ::operator new(n);   \
  }                                                                                         \
  static void operator delete(void* p, std::size_t n) noexcept {                           \
    if (::plat::objectheap::kInUse)                                                         \
      ::plat::objectheap::give(p, n);                                                       \
    else                                                                                    \
      ::operator delete(p, n);                                                              \
  }                                                                                         \
  static void* operator new(std::size_t n, std::align_val_t a) { return ::operator new(n, a); } \
  static void operator delete(void* p, std::size_t n, std::align_val_t a) noexcept {       \
    ::operator delete(p, n, a);                                                             \
  }
