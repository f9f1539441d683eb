#pragma once
// Number formats the game shows: two-digit fields, fixed decimals with group separators ("N1",
// "N2"), and the general float format with up to 7 significant digits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat::fmt {

// 7 -> "07", 12 -> "12", -3 -> "-03".
std::string twoDigits(int v);
// Group separators and `decimals` fixed decimals, rounded half away from zero: 1234.5 -> "1,234.50".
std::string number(double v, int decimals);
// Integer with group separators: 1234567 -> "1,234,567".
std::string grouped(long long v);
// The general format of a 32-bit float: fewest of up to 7 significant digits that read back the
// same, no trailing zeros; plain for decimal exponents -4..6, else exponent form
// (1.5 -> "1.5", 10000 -> "10000", 0.0001 -> "0.0001", 1e-05 -> "1E-05", 12345678 -> "1.234568E+07").
std::string general(float v);

// A count and its noun, in the singular for one: (1, "line") -> "1 line", (3, "key") -> "3 keys".
std::string count(long long n, std::string_view noun);

// A text with numbered placeholders filled in: "Day {0}" with {"3"} -> "Day 3". A placeholder
// without an argument stays as it is; "{{" and "}}" are a literal brace.
std::string format(std::string_view pattern, const std::vector<std::string>& args);
}  // namespace plat::fmt
