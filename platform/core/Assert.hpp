#pragma once
// PLAT_ASSERT(cond, "what was expected"): checks what only a programmer's error can break (an
// index our own code computed, a record that must exist). Active in Debug and the sanitizer
// build, gone in Release. What comes from files or players is never asserted: it is refused and
// logged. The message (a string literal) says what was expected; it may be left out where the
// condition says it all.
#ifdef NDEBUG
#define PLAT_ASSERT(cond, ...) ((void)sizeof((cond) ? 1 : 0))
#else
#define PLAT_ASSERT(cond, ...)                                                          \
  ((cond) ? (void)0                                                                     \
          : ::plat::detail::assertFailed(#cond, "" __VA_ARGS__, __FILE__, __LINE__))
#endif

namespace plat::detail {
// Prints the failed condition and its message with their place and aborts.
[[noreturn]] void assertFailed(const char* cond, const char* message, const char* file,
                              int line);
}  // namespace plat::detail
