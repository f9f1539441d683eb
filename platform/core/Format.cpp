/*
 * Turns numbers and patterns into display text without using a locale's separators for the groups.
 * The integer and fixed-decimal forms share one helper that puts in the commas, and take care of
 * the sign apart from it; the general float form looks for the shortest text that reads back the
 * same. The pattern filler works on arguments that are already strings.
 */
#include "platform/core/Format.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace plat::fmt {

std::string twoDigits(int v) {
  char buf[16];
  if (v < 0) std::snprintf(buf, sizeof buf, "-%02d", -v);
  else std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

namespace {
// Takes bare digits: a minus sign would be counted as one of them.
std::string groupDigits(const std::string& digits) {
  std::string out;
  int n = int(digits.size());
  for (int i = 0; i < n; ++i) {
    out += digits[size_t(i)];
    // A comma follows a digit when a multiple of three remain: in "1234567" after the 1 (6 left)
    // and after the 4 (3 left).
    int left = n - 1 - i;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return out;
}
}  // namespace

std::string grouped(long long v) {
  bool neg = v < 0;
  // Negating in unsigned arithmetic also works for the lowest long long, whose positive value does
  // not fit the signed type.
  unsigned long long u = neg ? 0ull - (unsigned long long)v : (unsigned long long)v;
  std::string s = groupDigits(std::to_string(u));
  return neg ? "-" + s : s;
}

std::string number(double v, int decimals) {
  if (decimals < 0) decimals = 0;
  double scale = std::pow(10.0, decimals);
  double r = std::round(std::fabs(v) * scale) / scale;  // half away from zero
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, r);
  std::string s = buf;
  std::string intPart = s, frac;
  if (auto dot = s.find('.'); dot != std::string::npos) {
    intPart = s.substr(0, dot);
    frac = s.substr(dot);
  }
  // The sign depends on the rounded value, so -0.004 with 2 decimals gives "0.00", not "-0.00".
  std::string out = v < 0 && r != 0 ? "-" : "";
  out += groupDigits(intPart);
  out += frac;
  return out;
}

std::string general(float v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";
  char buf[64];
  // Fewest significant digits (at most 7) that read back as the same float.
  int digits = 7;
  for (int p = 1; p <= 7; ++p) {
    std::snprintf(buf, sizeof buf, "%.*e", p - 1, double(v));
    if (std::strtof(buf, nullptr) == v) {
      digits = p;
      break;
    }
  }
  std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(v));
  int ex = std::atoi(std::strchr(buf, 'e') + 1);
  // For 1234.5 five digits suffice and the exponent is 3, so 5 - 1 - 3 = 1 decimal is printed.
  if (ex > -5 && ex < 7) {
    // Plain decimal form, trailing zeros dropped.
    std::snprintf(buf, sizeof buf, "%.*f", std::max(0, digits - 1 - ex), double(v));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
      while (s.back() == '0') s.pop_back();
      if (s.back() == '.') s.pop_back();
    }
    return s;
  }
  std::string s = buf;
  std::string mant = s.substr(0, s.find('e'));
  if (mant.find('.') != std::string::npos) {
    while (mant.back() == '0') mant.pop_back();
    if (mant.back() == '.') mant.pop_back();
  }
  char eb[16];
  std::snprintf(eb, sizeof eb, "E%c%02d", ex < 0 ? '-' : '+', std::abs(ex));
  return mant + eb;
}

std::string format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t j = i + 1, n = 0;
      // At most three digits are read, so "{1000}" finds no closing brace in place and stays as
      // text.
      while (j < pattern.size() && j < i + 4 && pattern[j] >= '0' && pattern[j] <= '9')
        n = n * 10 + size_t(pattern[j++] - '0');
      if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && n < args.size()) {
        // The argument is copied whole and not scanned again; braces inside it stay as they are.
        out += args[n];
        i = j;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string count(long long n, std::string_view noun) {
  std::string out = std::to_string(n) + " ";
  out += noun;
  if (n != 1) out += 's';
  return out;
}

}  // namespace plat::fmt
