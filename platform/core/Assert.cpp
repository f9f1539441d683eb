/*
 * Reports a failed check on stderr and aborts the process; an empty message leaves out the
 * bracketed part.
 */
#include "platform/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>

namespace plat::detail {

void assertFailed(const char* cond, const char* message, const char* file, int line) {
  if (message[0])
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, cond);
  else
    std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, cond);
  std::abort();
}

}  // namespace plat::detail
