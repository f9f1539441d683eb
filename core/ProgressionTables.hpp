#pragma once
// The progression tables' sizes and the checked look-up of an entry in a table, shared by the
// files of the progression rules.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace ProgressionTables {

inline constexpr int32_t kHeroCount = 10;
inline constexpr int32_t kRingCount = 10;
inline constexpr int32_t kTierCount = 10;

// Entry `index` of a table, or nothing when the index lies outside it.
template <class T>
std::optional<T> entry(std::span<const T> table, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(table.size())) return std::nullopt;
  return table[static_cast<size_t>(index)];
}
template <class T, size_t N>
std::optional<T> entry(const std::array<T, N>& table, int64_t index) {
  return entry(std::span<const T>(table), index);
}
// The same for a derived value: an entry outside the table adds nothing.
template <class T, size_t N>
T entryOr0(const std::array<T, N>& table, int64_t index) {
  return entry(table, index).value_or(T{});
}

}  // namespace ProgressionTables
