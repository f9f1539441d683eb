#pragma once
// The game's seedable random generator: inclusive integer ranges, closed float ranges.
#include <cstdint>
#include <random>

#include "platform/core/Math.hpp"

namespace plat {

class Random {
 public:
  Random();  // seeded from the clock
  explicit Random(uint64_t seed) : eng_(seed) {}
  void seed(uint64_t s) { eng_.seed(s); }
  // a..b, both ends included (a > b swaps them).
  int32_t rangeInclusive(int32_t a, int32_t b);
  // a..b-1; returns a when b <= a.
  int32_t rangeExclusive(int32_t a, int32_t b);
  // Uniform over [a, b], both ends possible.
  float range(float a, float b);
  // Uniform over [0, 1].
  float value();
  // A point uniform over the ball of radius 1 around the origin.
  Vec3 insideUnitSphere();
  std::mt19937_64& engine() { return eng_; }

 private:
  std::mt19937_64 eng_;
};

}  // namespace plat
