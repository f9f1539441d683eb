#pragma once
// The one argument a message by method name can carry.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

enum class ArgKind { None, Int, Float, Bool, String, Vector, FloatArray, Object };

class Arg {
 public:
  using Value = std::variant<std::monostate, int32_t, float, bool, std::string, Vec3,
                             std::span<float>, Ref<GameObject>>;
  Arg() = default;
  Arg(int v) : v_(int32_t(v)) {}
  Arg(float v) : v_(v) {}
  Arg(double v) : v_(float(v)) {}
  Arg(bool v) : v_(v) {}
  Arg(const char* s) : v_(std::string(s)) {}
  Arg(std::string s) : v_(std::move(s)) {}
  Arg(std::string_view s) : v_(std::string(s)) {}
  Arg(Vec2 v) : v_(Vec3(v)) {}
  Arg(Vec3 v) : v_(v) {}
  Arg(std::span<float> a) : v_(a) {}
  Arg(GameObject* o) : v_(Ref<GameObject>(o)) {}
  Arg(GameObject& o) : v_(Ref<GameObject>(&o)) {}
  Arg(Ref<GameObject> o) : v_(o) {}

  ArgKind kind() const { return ArgKind(v_.index()); }
  const Value& value() const { return v_; }
  template <class T>
  const T* as() const { return std::get_if<T>(&v_); }

 private:
  Value v_;
};

const char* argKindName(ArgKind k);

namespace detail {
// The interned names' table, read in place by Msg::lookup: open addressing with linear probing,
// at most half full, so a look-up costs one hash of the name's bytes and mostly one compare.
struct NameSlot {
  uint64_t hash = 0;
  uint32_t id = 0;  // 0: empty
  uint32_t size = 0;
  const char* chars = nullptr;  // the interned name's bytes (they never move)
};
struct NameTable {
  const NameSlot* slots;
  size_t mask;
};
inline constexpr NameSlot kNoNames[1] = {};
// Starts as one empty slot (every look-up misses) until the first name is interned.
inline constinit NameTable nameTable{kNoNames, 0};

// Eight bytes at a time: method names are short. Inline and constexpr, so a name known to the
// compiler (a literal at the call) is hashed while compiling.
constexpr uint64_t nameHash(std::string_view s) {
  uint64_t h = 0x9E3779B97F4A7C15ull ^ s.size();
  size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t w = 0;
    for (size_t k = 0; k < 8; ++k) w |= uint64_t(static_cast<unsigned char>(s[i + k])) << (8 * k);
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  uint64_t w = 0;
  for (size_t k = 0; i + k < s.size(); ++k)
    w |= uint64_t(static_cast<unsigned char>(s[i + k])) << (8 * k);
  h = (h ^ w) * 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 29);
}

inline bool sameBytes(const char* a, const char* b, size_t n) {
  for (; n >= 8; a += 8, b += 8, n -= 8)
    if (__builtin_memcmp(a, b, 8) != 0) return false;
  for (; n > 0; ++a, ++b, --n)
    if (*a != *b) return false;
  return true;
}
}  // namespace detail

// Interned method name: resolve once, dispatch by a small integer afterwards.
class Msg {
 public:
  explicit Msg(std::string_view name);
  uint32_t id() const { return id_; }
  static uint32_t intern(std::string_view name);
  // 0 when the name was never interned (so no class declares it).
  static uint32_t lookup(std::string_view name) {
    const uint64_t h = detail::nameHash(name);
    const detail::NameTable t = detail::nameTable;
    for (size_t i = size_t(h) & t.mask;; i = (i + 1) & t.mask) {
      const detail::NameSlot& e = t.slots[i];
      if (e.id == 0) return 0;
      if (e.hash == h && e.size == name.size() && detail::sameBytes(e.chars, name.data(), e.size))
        return e.id;
    }
  }
  static const std::string& name(uint32_t id);

 private:
  uint32_t id_;
};

enum class Send { Require, DontRequire };

}  // namespace plat
