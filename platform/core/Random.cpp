#include "platform/core/Random.hpp"

#include <chrono>
#include <utility>

namespace plat {

Random::Random() : eng_(uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())) {}

int32_t Random::rangeInclusive(int32_t a, int32_t b) {
  if (a > b) std::swap(a, b);
  return std::uniform_int_distribution<int32_t>(a, b)(eng_);
}

int32_t Random::rangeExclusive(int32_t a, int32_t b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int32_t>(a, b - 1)(eng_);
}

float Random::range(float a, float b) {
  if (a > b) std::swap(a, b);
  // 24 random bits over [0, 1], both ends reachable.
  uint64_t bits = eng_() >> 40;
  float t = float(bits) / float((1u << 24) - 1);
  return a + (b - a) * t;
}

float Random::value() { return range(0.0f, 1.0f); }

Vec3 Random::insideUnitSphere() {
  // Rejection from the enclosing cube: uniform over the ball, about two draws in three kept.
  for (;;) {
    Vec3 p{range(-1, 1), range(-1, 1), range(-1, 1)};
    if (p.sqrLength() <= 1) return p;
  }
}

}  // namespace plat
