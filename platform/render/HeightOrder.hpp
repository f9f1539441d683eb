#pragma once
// The draw order of a figure by where it stands: the lower on the field (the nearer the
// viewer), the later it is drawn, 100 orders to a unit of height. Saturated well inside a
// signed order, so that a figure placed far off the field (or a NaN) never wraps to the other
// end, and the orders next to it (+1 for its bar, -1 for its shadow) stay in range too.
#include <algorithm>
#include <cstdint>

namespace plat {

inline constexpr int32_t kMaxHeightOrder = 1'000'000'000;

// int32_t(v) without its overflow: NaN is 0, the rest is held to ±kMaxHeightOrder.
inline int32_t orderUnits(float v) {
  if (!(v == v)) return 0;
  return int32_t(std::clamp(v, -float(kMaxHeightOrder), float(kMaxHeightOrder)));
}

// `base` less the height's hundredths (truncated, as an order is whole).
inline int32_t heightOrder(float y, int32_t base = 1000) {
  return int32_t(std::clamp<int64_t>(int64_t(base) - orderUnits(y * 100), -kMaxHeightOrder,
                                     kMaxHeightOrder));
}

}  // namespace plat
