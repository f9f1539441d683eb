#pragma once
// Levels that grow by bands of ten. Band 0 holds the rises to levels 2 to 10, band k >= 1 the
// rises to levels 10k + 1 to 10k + 10. A value that grows by bands is its initial value plus,
// per band, the band's growth entry times the level's steps in that band. Hero levels use 15
// bands, skill levels 10, castle hit points 20, castle defence and healing 10.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

struct LevelBand {
  // Steps that `level` has climbed in `band`: min(level - 1, 9) in band 0, level - 10k
  // clamped to 0..10 in band k. A level below 1 has climbed nothing.
  static constexpr int32_t steps(int32_t level, int32_t band) {
    if (band <= 0) return std::clamp(level - 1, 0, 9);
    return static_cast<int32_t>(
        std::clamp(int64_t{level} - int64_t{band} * 10, int64_t{0}, int64_t{10}));
  }

  // initial + sum of growth[k] * steps(level, k) over bands 0 .. bands - 1 (at most the
  // table's length); the total saturates at the int32 limits.
  template <size_t N>
  static constexpr int32_t grow(int32_t initial, const std::array<int32_t, N>& growth,
                                int32_t bands, int32_t level) {
    const size_t used = std::min(static_cast<size_t>(std::max(bands, 0)), N);
    int64_t total = initial;
    for (size_t k = 0; k < used; ++k)
      total += int64_t{growth[k]} * steps(level, static_cast<int32_t>(k));
    return static_cast<int32_t>(std::clamp<int64_t>(total, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  }

  // Skill tier of a skill level: 0 for 1-24, 1 for 25-49, 2 for 50-99, 3 from 100 on.
  static constexpr int32_t skillTier(int32_t skillLv) {
    if (skillLv >= 100) return 3;
    if (skillLv >= 50) return 2;
    if (skillLv >= 25) return 1;
    return 0;
  }
};
