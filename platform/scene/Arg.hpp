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

// Interned method name: resolve once, dispatch by a small integer afterwards.
class Msg {
 public:
  explicit Msg(std::string_view name);
  uint32_t id() const { return id_; }
  static uint32_t intern(std::string_view name);
  // 0 when the name was never interned (so no class declares it).
  static uint32_t lookup(std::string_view name);
  static const std::string& name(uint32_t id);

 private:
  uint32_t id_;
};

enum class Send { Require, DontRequire };

}  // namespace plat
