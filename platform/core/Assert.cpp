#include "platform/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace plat::detail {

void assertFailed(const char* cond, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, cond);
  std::abort();
}

}  // namespace plat::detail
