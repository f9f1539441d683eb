/*
 * Turns typed member pointers into the type-erased records of a TypeInfo. Each registration copies
 * the pointer's bytes into a record and pairs them with a lambda that still knows the static
 * types: it copies the bytes back and applies them to a component. FieldTraits does the JSON work
 * for fields, and ParamTraits checks a message's Arg against the parameter type before a call.
 * Names are the keys: registering one again replaces the record in place, so base() has to come
 * before a class's own entries for those to override the inherited ones.
 */
#pragma once
// Filling a class's table: fields set by scene files, methods callable by name (messages,
// delayed calls, animation events, UI bindings) and routines startable by name.
//
//   static void describe(plat::Describe<Wall>& d) {
//     d.field("hppbr", &Wall::hppbr)
//      .method("hurt", &Wall::hurt)        // void hurt(std::span<float> info): changed in place
//      .routine("waitdie", &Wall::waitdie);
//   }
#include <span>
#include <string>
#include <type_traits>

#include "platform/core/Log.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/FieldTraits.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

class GameObject;

namespace detail {
void argMismatch(const MethodInfo& m, const Arg& a);

// Declared only, so a method whose parameter type has no specialization fails to compile. In the
// specializations, get() returns false and leaves `out` alone when the Arg holds another type.
template <class P>
struct ParamTraits;
template <>
struct ParamTraits<void> {
  static constexpr ArgKind kind = ArgKind::None;
};
// Matches exactly: an Arg holding 2.0f is refused, not cut down to 2.
template <>
struct ParamTraits<int32_t> {
  static constexpr ArgKind kind = ArgKind::Int;
  static bool get(const Arg& a, int32_t& out) {
    if (auto p = a.as<int32_t>()) { out = *p; return true; }
    return false;
  }
};
template <>
struct ParamTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static bool get(const Arg& a, float& out) {
    if (auto p = a.as<float>()) { out = *p; return true; }
    // An int widens, so a sender may pass 3 to a float parameter; the float test comes first and
    // the reverse is not offered.
    if (auto p = a.as<int32_t>()) { out = float(*p); return true; }
    return false;
  }
};
template <>
struct ParamTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool get(const Arg& a, bool& out) {
    if (auto p = a.as<bool>()) { out = *p; return true; }
    return false;
  }
};
template <>
struct ParamTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static bool get(const Arg& a, std::string& out) {
    if (auto p = a.as<std::string>()) { out = *p; return true; }
    return false;
  }
};
template <>
struct ParamTraits<Vec3> {
  static constexpr ArgKind kind = ArgKind::Vector;
  static bool get(const Arg& a, Vec3& out) {
    if (auto p = a.as<Vec3>()) { out = *p; return true; }
    return false;
  }
};
template <>
struct ParamTraits<Vec2> {
  static constexpr ArgKind kind = ArgKind::Vector;
  static bool get(const Arg& a, Vec2& out) {
    // Vectors are looked for as Vec3 only, so a Vec2 parameter takes x and y and drops z.
    if (auto p = a.as<Vec3>()) { out = p->xy(); return true; }
    return false;
  }
};
template <>
struct ParamTraits<std::span<float>> {
  static constexpr ArgKind kind = ArgKind::FloatArray;
  static bool get(const Arg& a, std::span<float>& out) {
    // Copies the view, not the floats: what the method writes lands in the sender's array.
    if (auto p = a.as<std::span<float>>()) { out = *p; return true; }
    return false;
  }
};
template <>
struct ParamTraits<GameObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static bool get(const Arg& a, GameObject*& out) {
    // The match is on the Arg's type alone; the reference is resolved to a raw pointer just before
    // the call.
    if (auto p = a.as<Ref<GameObject>>()) { out = p->get(); return true; }
    return false;
  }
};
template <>
struct ParamTraits<Ref<GameObject>> {
  static constexpr ArgKind kind = ArgKind::Object;
  static bool get(const Arg& a, Ref<GameObject>& out) {
    // Hands over the reference unresolved, for methods that keep it beyond the call.
    if (auto p = a.as<Ref<GameObject>>()) { out = *p; return true; }
    return false;
  }
};
template <>
struct ParamTraits<std::string_view> : ParamTraits<std::string> {};

template <class P>
using Bare = std::remove_cvref_t<P>;
// What the call wrapper holds while the method runs. References and const are stripped, and a
// string_view parameter is backed by an owned string, so the view stays valid until the method
// returns but not after.
template <class P>
using Stored = std::conditional_t<std::is_same_v<Bare<P>, std::string_view>, std::string, Bare<P>>;
}  // namespace detail

template <class T>
class Describe {
 public:
  explicit Describe(TypeInfo& info) : info_(info) {}

  // Takes over the base class's fields, methods and routines.
  template <class B>
  Describe& base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = B::staticType();
    // Keeps a pointer to the base's table, which must therefore outlive this one.
    info_.base = &b;
    // The copied records still cast to B inside their lambdas, which holds for a T because T
    // derives from B. Entries are appended without a search for duplicates.
    for (const auto& f : b.fields) info_.fields.push_back(f);
    for (const auto& m : b.methods) info_.methods.push_back(m);
    for (const auto& r : b.routines) info_.routines.push_back(r);
    return *this;
  }

  // C is deduced apart from T because a pointer to an inherited member has the type of the class
  // that declares it.
  template <class C, class V>
  Describe& field(std::string_view name, V C::*member) {
    static_assert(std::is_base_of_v<C, T> || std::is_same_v<C, T>);
    FieldInfo f;
    f.name = std::string(name);
    f.typeName = FieldTraits<V>::name();
    // Member pointers differ in size between compilers and kinds of class, so the fit is checked
    // while compiling.
    static_assert(sizeof(member) <= sizeof(f.member));
    std::memcpy(f.member, &member, sizeof(member));
    // Captures nothing: the member pointer comes back out of the record. The cast goes down to T
    // first and then up to C, because C may be a base that is not itself related to Component. An
    // empty result means success.
    f.read = [](const FieldInfo& fi, Component& c, const Json& j, RefResolver* r) -> std::string {
      V C::*m;
      std::memcpy(&m, fi.member, sizeof(m));
      return FieldTraits<V>::read(static_cast<C&>(static_cast<T&>(c)).*m, j, r);
    };
    f.write = [](const FieldInfo& fi, const Component& c, RefResolver* r) -> Json {
      V C::*m;
      std::memcpy(&m, fi.member, sizeof(m));
      return FieldTraits<V>::write(static_cast<const C&>(static_cast<const T&>(c)).*m, r);
    };
    // Set only for types that contain references, since the other traits have no remap to call.
    if constexpr (HasRefs<V>::value) {
      f.remap = [](const FieldInfo& fi, Component& c, const HandleMap& map) {
        V C::*m;
        std::memcpy(&m, fi.member, sizeof(m));
        FieldTraits<V>::remap(static_cast<C&>(static_cast<T&>(c)).*m, map);
      };
    }
    replace(info_.fields, std::move(f));
    return *this;
  }

  // A whole-number field a scene may set only from `Lo` to `Hi` (`.field<1, 500>("fontSize",
  // &Text::fontSize)`): anything else is refused like a value of the wrong type, with the file
  // and the field named.
  template <long long Lo, long long Hi, class C, class V>
  Describe& field(std::string_view name, V C::*member) {
    static_assert(std::is_integral_v<V> && !std::is_same_v<V, bool> && Lo <= Hi);
    // Registers the plain field first, then swaps only its reader below; the writer stays the
    // ordinary one.
    field(name, member);
    for (FieldInfo& f : info_.fields) {
      if (f.name != name) continue;
      f.read = [](const FieldInfo& fi, Component& c, const Json& j, RefResolver*) -> std::string {
        if (!j.is_number_integer()) return detail::typeError(FieldTraits<V>::name(), j);
        // With <1, 500>, 1 and 500 pass while 0 and 501 are refused. This is the only range check
        // before the cast to V, so the bounds themselves must fit V.
        if (j.get<double>() < double(Lo) || j.get<double>() > double(Hi))
          return "expected a whole number from " + std::to_string(Lo) + " to " +
                 std::to_string(Hi) + ", got " + j.dump();
        V C::*m;
        std::memcpy(&m, fi.member, sizeof(m));
        static_cast<C&>(static_cast<T&>(c)).*m = V(j.get<long long>());
        return {};
      };
    }
    return *this;
  }

  template <class C, class R>
  Describe& method(std::string_view name, R (C::*fn)()) {
    MethodInfo mi = makeMethod(name, fn, ArgKind::None);
    // The argument and any return value are ignored, so a method without parameters can be called
    // with any Arg.
    mi.call = [](const unsigned char* fn, const MethodInfo&, Component& c, const Arg&) {
      R (C::*f)();
      std::memcpy(&f, fn, sizeof(f));
      (static_cast<C&>(static_cast<T&>(c)).*f)();
      return true;
    };
    // Called on components of class T (or derived) only, so the widened pointer is sound.
    if constexpr (std::is_void_v<R> && std::is_base_of_v<Component, C>)
      mi.plain = static_cast<void (Component::*)()>(fn);
    replace(info_.methods, std::move(mi));
    return *this;
  }

  // Takes methods with one parameter. Const member functions match neither overload.
  template <class C, class R, class P>
  Describe& method(std::string_view name, R (C::*fn)(P)) {
    using S = detail::Stored<P>;
    MethodInfo mi = makeMethod(name, fn, detail::ParamTraits<S>::kind);
    mi.call = [](const unsigned char* fn, const MethodInfo& m, Component& c, const Arg& a) {
      // The method is given this local, so a reference parameter changes the copy and not the
      // sender's value.
      S value{};
      if (!detail::ParamTraits<S>::get(a, value)) {
        detail::argMismatch(m, a);
        return false;
      }
      R (C::*f)(P);
      std::memcpy(&f, fn, sizeof(f));
      (static_cast<C&>(static_cast<T&>(c)).*f)(value);
      return true;
    };
    replace(info_.methods, std::move(mi));
    return *this;
  }

  // A routine that Component::startRoutine(name) can start by its name.
  template <class C>
  Describe& routine(std::string_view name, Routine (C::*fn)()) {
    RoutineInfo ri;
    ri.name = std::string(name);
    ri.id = Msg::intern(name);
    static_assert(sizeof(fn) <= sizeof(ri.fn));
    std::memcpy(ri.fn, &fn, sizeof(fn));
    // Calls the member function and returns the Routine it yields; running it is left to the
    // caller.
    ri.make = [](const RoutineInfo& r, Component& c) {
      Routine (C::*f)();
      std::memcpy(&f, r.fn, sizeof(f));
      return (static_cast<C&>(static_cast<T&>(c)).*f)();
    };
    replace(info_.routines, std::move(ri));
    return *this;
  }

 private:
  template <class F>
  MethodInfo makeMethod(std::string_view name, F fn, ArgKind kind) {
    MethodInfo mi;
    mi.name = std::string(name);
    // Interned at registration, so that a sender looking the name up gets this same id; a name
    // never interned has id 0 and reaches nobody.
    mi.id = Msg::intern(name);
    mi.param = kind;
    static_assert(sizeof(fn) <= sizeof(mi.fn));
    std::memcpy(mi.fn, &fn, sizeof(fn));
    return mi;
  }
  template <class E>
  static void replace(std::vector<E>& list, E&& e) {
    // An overriding entry takes the old one's place: if the base put "hurt" at index 2, the
    // derived "hurt" is at index 2 as well.
    for (auto& x : list)
      if (x.name == e.name) { x = std::move(e); return; }
    list.push_back(std::move(e));
  }
  TypeInfo& info_;
};

}  // namespace plat
