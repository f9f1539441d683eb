/*
 * Converts between JSON and the C++ types a scene field may have, with the conversion picked at
 * compile time from the field's type. Every read returns an empty string on success and otherwise
 * the message to report. Lists and arrays hand each element to its own traits and put the index
 * before an element's message, so nested errors show their path. References also need a
 * RefResolver to be read or written and a HandleMap when copied, and HasRefs tells which types
 * need that last step.
 */
#pragma once
// How each kind of scene-set field is read from and written to scene files, and how references
// inside it are remapped when an object tree is copied.
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

class GameObject;

// The second parameter lets one specialization cover a family of types through enable_if. At most
// one such condition may hold for a type, or its use is ambiguous.
template <class V, class = void>
struct FieldTraits;  // undefined: the field kind is not supported

namespace detail {
std::string typeError(const char* want, const Json& got);
// Resolves {"ref": "/path#Type"} or null. `wantType` null: the object itself.
std::string readRef(const Json& j, RefResolver* r, const TypeInfo* wantType, Handle& out,
                    bool (*check)(Component*));
// `isObject` tells handles of objects from handles of components; the same flag goes to the
// HandleMap in remap.
Json writeRef(Handle h, bool isObject, RefResolver* r);

// Reads a JSON integer into I when it fits; else the message. A value out of I's range is an
// error, never wrapped.
template <class I>
std::string readInteger(I& v, const Json& j, const char* what) {
  // A number with a fraction part is refused even when whole: 3.0 is a float to the JSON library.
  if (!j.is_number_integer()) return typeError(what, j);
  using L = std::numeric_limits<I>;
  // Unsigned JSON values are compared as unsigned, since one above the int64 maximum would turn
  // negative if read as signed. In the signed branch the upper bound is tested only for values of
  // zero or more, because a negative one cast to unsigned would look huge. For an int8_t, -128
  // passes and -129 fails at the lower bound.
  const bool fits = j.is_number_unsigned()
                        ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(L::max())
                        : j.get<std::int64_t>() >= static_cast<std::int64_t>(L::min()) &&
                              (j.get<std::int64_t>() < 0 ||
                               static_cast<std::uint64_t>(j.get<std::int64_t>()) <=
                                   static_cast<std::uint64_t>(L::max()));
  // For a uint8_t field, 300 gives "int out of range 0 to 255, got 300". The unary plus promotes
  // narrow types to int, so they print as numbers.
  if (!fits)
    return std::string(what) + " out of range " + std::to_string(+L::min()) + " to " +
           std::to_string(+L::max()) + ", got " + j.dump();
  // Reached only once the value fits, so a refused one leaves `v` as it was.
  v = j.is_number_unsigned() ? static_cast<I>(j.get<std::uint64_t>())
                             : static_cast<I>(j.get<std::int64_t>());
  return {};
}
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static constexpr const char* name() { return "bool"; }
  static std::string read(bool& v, const Json& j, RefResolver*) {
    if (!j.is_boolean()) return detail::typeError("bool", j);
    v = j.get<bool>();
    return {};
  }
  static Json write(const bool& v, RefResolver*) { return v; }
};

template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static constexpr const char* name() { return "int"; }
  static std::string read(I& v, const Json& j, RefResolver*) {
    return detail::readInteger(v, j, "int");
  }
  // Widened so that character-sized integers are written as numbers too.
  static Json write(const I& v, RefResolver*) { return (long long)v; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static constexpr const char* name() { return "enum"; }
  static std::string read(E& v, const Json& j, RefResolver*) {
    std::underlying_type_t<E> raw{};
    auto e = detail::readInteger(raw, j, "int (enum)");
    // The range checked is that of the underlying type, not of the named values: a 7 is accepted
    // for an enum that names only three.
    if (e.empty()) v = E(raw);
    return e;
  }
  static Json write(const E& v, RefResolver*) { return (long long)v; }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static constexpr const char* name() { return "float"; }
  static std::string read(F& v, const Json& j, RefResolver*) {
    // Whole numbers are accepted here, so a scene may say 2 for 2.0.
    if (!j.is_number()) return detail::typeError("number", j);
    const double d = j.get<double>();
    // Phrased as a negated "in range" so that NaN, for which both comparisons are false, is
    // refused too. For a float, 1e39 is out of range.
    if (!(d >= -double(std::numeric_limits<F>::max()) && d <= double(std::numeric_limits<F>::max())))
      return "number out of range, got " + j.dump();
    v = F(d);
    return {};
  }
  static Json write(const F& v, RefResolver*) { return double(v); }
};

template <>
struct FieldTraits<std::string> {
  static constexpr const char* name() { return "string"; }
  static std::string read(std::string& v, const Json& j, RefResolver*) {
    // Nothing is converted to text: 5 is refused, "5" is accepted.
    if (!j.is_string()) return detail::typeError("string", j);
    v = j.get<std::string>();
    return {};
  }
  static Json write(const std::string& v, RefResolver*) { return v; }
};

namespace detail {
// Accepts from minCount to N numbers. Entries past the end of the JSON array are not written, so
// the caller must fill `out` beforehand, and after an error the leading entries may already have
// changed.
template <size_t N>
std::string readFloats(float* out, const Json& j, const char* what, size_t minCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > N) return typeError(what, j);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return typeError(what, j);
    const double d = j[i].get<double>();
    if (!(d >= -double(std::numeric_limits<float>::max()) &&
          d <= double(std::numeric_limits<float>::max())))
      return std::string(what) + " out of range, got " + j[i].dump();
    out[i] = float(d);
  }
  return {};
}
}  // namespace detail

template <>
struct FieldTraits<Vec2> {
  static constexpr const char* name() { return "vec2"; }
  static std::string read(Vec2& v, const Json& j, RefResolver*) {
    // Read into a temporary, so a bad second number cannot leave the vector half changed.
    float f[2] = {0, 0};
    auto e = detail::readFloats<2>(f, j, "[x, y]", 2);
    if (e.empty()) v = {f[0], f[1]};
    return e;
  }
  static Json write(const Vec2& v, RefResolver*) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vec3> {
  static constexpr const char* name() { return "vec3"; }
  static std::string read(Vec3& v, const Json& j, RefResolver*) {
    float f[3] = {0, 0, 0};
    // The third number may be left out: [4, 5] gives (4, 5, 0), with z set to 0 and not kept from
    // before.
    auto e = detail::readFloats<3>(f, j, "[x, y] or [x, y, z]", 2);
    if (e.empty()) v = {f[0], f[1], f[2]};
    return e;
  }
  static Json write(const Vec3& v, RefResolver*) { return Json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldTraits<Color> {
  static constexpr const char* name() { return "color"; }
  static std::string read(Color& v, const Json& j, RefResolver*);
  // Alpha is always written, giving four numbers.
  static Json write(const Color& v, RefResolver*) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldTraits<Ref<GameObject>> {
  static constexpr const char* name() { return "object"; }
  static constexpr bool kHasRefs = true;
  static std::string read(Ref<GameObject>& v, const Json& j, RefResolver* r) {
    Handle h;
    // The null type and null check ask for the object itself and not one of its components.
    auto e = detail::readRef(j, r, nullptr, h, nullptr);
    if (e.empty()) v = Ref<GameObject>::fromHandle(h);
    return e;
  }
  static Json write(const Ref<GameObject>& v, RefResolver* r) {
    return detail::writeRef(v.handle(), true, r);
  }
  static void remap(Ref<GameObject>& v, const HandleMap& m) {
    // The field takes whatever the map returns, so the map decides what becomes of a handle to
    // something outside the copied tree.
    v = Ref<GameObject>::fromHandle(m(v.handle(), true));
  }
};

template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<!std::is_same_v<C, GameObject>>> {
  static constexpr const char* name() { return "component"; }
  static constexpr bool kHasRefs = true;
  static std::string read(Ref<C>& v, const Json& j, RefResolver* r) {
    Handle h;
    // The check accepts classes derived from C as well. It captures nothing, as it must convert to
    // a plain function pointer.
    auto e = detail::readRef(j, r, &C::staticType(), h,
                             [](Component* c) { return dynamic_cast<C*>(c) != nullptr; });
    if (e.empty()) v = Ref<C>::fromHandle(h);
    return e;
  }
  static Json write(const Ref<C>& v, RefResolver* r) {
    return detail::writeRef(v.handle(), false, r);
  }
  static void remap(Ref<C>& v, const HandleMap& m) { v = Ref<C>::fromHandle(m(v.handle(), false)); }
};

template <class X>
struct HasRefs {
  // Takes part only when T has a kHasRefs member; nullptr then prefers this overload to the
  // ellipsis one. So int yields false through the fallback, std::vector<int> yields false here,
  // and a vector of references yields true.
  template <class T>
  static constexpr bool test(decltype(T::kHasRefs)*) { return T::kHasRefs; }
  template <class T>
  static constexpr bool test(...) { return false; }
  static constexpr bool value = test<FieldTraits<X>>(nullptr);
};

template <class X>
struct FieldTraits<std::vector<X>> {
  static constexpr const char* name() { return "list"; }
  static constexpr bool kHasRefs = HasRefs<X>::value;
  static std::string read(std::vector<X>& v, const Json& j, RefResolver* r) {
    if (!j.is_array()) return detail::typeError("array", j);
    // Filled apart and moved in at the end, so an error in any element leaves the old list whole.
    // The JSON array sets the new length, and an empty one clears the list.
    std::vector<X> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      auto e = FieldTraits<X>::read(out[i], j[i], r);
      if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
    }
    v = std::move(out);
    return {};
  }
  static Json write(const std::vector<X>& v, RefResolver* r) {
    Json a = Json::array();
    for (const auto& x : v) a.push_back(FieldTraits<X>::write(x, r));
    return a;
  }
  static void remap(std::vector<X>& v, const HandleMap& m) {
    // Must be `if constexpr`: element types without references have no remap, and an ordinary `if`
    // would not compile for them.
    if constexpr (HasRefs<X>::value)
      for (auto& x : v) FieldTraits<X>::remap(x, m);
  }
};

template <class X, size_t N>
struct FieldTraits<std::array<X, N>> {
  static constexpr const char* name() { return "array"; }
  static constexpr bool kHasRefs = HasRefs<X>::value;
  static std::string read(std::array<X, N>& v, const Json& j, RefResolver* r) {
    // Fewer than N elements are allowed; the entries past them keep the values they had.
    if (!j.is_array() || j.size() > N) return detail::typeError("array of at most N", j);
    for (size_t i = 0; i < j.size(); ++i) {
      // Reads straight into the field, unlike the vector: an error at index 2 comes after entries
      // 0 and 1 have been replaced.
      auto e = FieldTraits<X>::read(v[i], j[i], r);
      if (!e.empty()) return "[" + std::to_string(i) + "]: " + e;
    }
    return {};
  }
  static Json write(const std::array<X, N>& v, RefResolver* r) {
    Json a = Json::array();
    // Writes all N entries, even those a shorter scene array left untouched.
    for (const auto& x : v) a.push_back(FieldTraits<X>::write(x, r));
    return a;
  }
  static void remap(std::array<X, N>& v, const HandleMap& m) {
    if constexpr (HasRefs<X>::value)
      for (auto& x : v) FieldTraits<X>::remap(x, m);
  }
};

}  // namespace plat
