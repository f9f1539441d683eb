#pragma once
// A name that stamps every change: whoever keeps something worked out from the name (a sprite
// found by it, a position in a list) keeps the stamp too and sees a change by comparing two
// numbers instead of two strings. Stamps come from one counter, so no two changes share one
// and a copy carries its original's stamp along with the text.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/scene/FieldTraits.hpp"

namespace plat {

class TrackedName {
 public:
  TrackedName() = default;
  explicit TrackedName(std::string_view s) : value_(s), stamp_(nextStamp()) {}

  TrackedName& operator=(std::string_view s) {
    if (s != value_) {
      value_ = std::string(s);
      stamp_ = nextStamp();
    }
    return *this;
  }

  const std::string& str() const { return value_; }
  operator std::string_view() const { return value_; }
  bool empty() const { return value_.empty(); }
  // Changes with every change of the text (0 only for a name never set).
  uint32_t stamp() const { return stamp_; }

  friend bool operator==(const TrackedName& a, std::string_view b) { return a.value_ == b; }
  // Two names compare by their text (declared apart, so C++20's reversed candidates of the
  // string form leave no doubt which one is meant).
  friend bool operator==(const TrackedName& a, const TrackedName& b) {
    return a.value_ == b.value_;
  }
  friend std::ostream& operator<<(std::ostream& o, const TrackedName& n) { return o << n.value_; }

 private:
  static uint32_t nextStamp() {
    static uint32_t stamps = 0;
    return ++stamps;
  }
  std::string value_;
  uint32_t stamp_ = 0;
};

template <>
struct FieldTraits<TrackedName> {
  static constexpr const char* name() { return "string"; }
  static std::string read(TrackedName& v, const Json& j, RefResolver*) {
    if (!j.is_string()) return detail::typeError("string", j);
    v = j.get<std::string>();
    return {};
  }
  static Json write(const TrackedName& v, RefResolver*) { return v.str(); }
};

}  // namespace plat
