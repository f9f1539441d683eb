/*
 * Keeps a handle in place of a pointer and looks the target up again on each get(), through one
 * resolve function for GameObject and another for components. Copies and conversions pass only the
 * handle along. Testing a Ref or comparing it with nullptr resolves it, while comparing two Refs
 * does not.
 */
#pragma once
// Weak handles to scene objects and components: a slot index and a generation. A handle to a
// destroyed object reads as absent; it never dangles.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace plat {

class GameObject;
class Component;

struct Handle {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0: null
  constexpr bool operator==(const Handle&) const = default;
  constexpr explicit operator bool() const { return gen != 0; }
};

namespace detail {
GameObject* resolveObject(Handle h);
Component* resolveComponent(Handle h);
Handle handleOf(const GameObject* o);
Handle handleOf(const Component* c);
}  // namespace detail

template <class T>
class Ref {
 public:
  static constexpr bool kIsObject = std::is_same_v<std::remove_cv_t<T>, GameObject>;

  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : h_(p ? detail::handleOf(p) : Handle{}) {}
  Ref(T& p) : h_(detail::handleOf(&p)) {}
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& o) : h_(o.handle()) {}

  // Takes the handle unchecked, and get() casts a component without a type test, so the caller
  // must know that the handle names a T.
  static Ref fromHandle(Handle h) {
    Ref r;
    r.h_ = h;
    return r;
  }

  T* get() const {
    if (!h_) return nullptr;
    if constexpr (kIsObject) {
      return detail::resolveObject(h_);
    } else {
      return static_cast<T*>(detail::resolveComponent(h_));
    }
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  Handle handle() const { return h_; }
  void reset() { h_ = {}; }
  // Compares handles only: two Refs to different destroyed objects differ here, though both equal
  // nullptr.
  bool operator==(const Ref& o) const { return h_ == o.h_; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  Handle h_;
};

}  // namespace plat
