#include "platform/backend/sdl/DrawList.hpp"

#include <atomic>

namespace plat::sdl {

uint64_t newPixelVersion() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace plat::sdl
