#pragma once
// Base of scene components of which only the first instance survives: a later one destroys its
// own scene object when it is created. Instance() finds the surviving component, searching the
// loaded scenes again once the one it knew has been destroyed (a scene load, for example).
//
// The known instance is kept in the process context, so every context (every test) starts over.
#include <string>

#include "platform/core/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

template <class T>
class Singleton : public plat::Component {
 public:
  // The living instance, or the first active T in the loaded scenes; none (with a warning in the
  // log) when there is no such component.
  static T* Instance() {
    Slot& slot = plat::Context::current().single<Slot>();
    if (T* known = slot.instance.get()) return known;
    slot.instance = plat::world().findObjectOfType<T>();
    if (T* found = slot.instance.get()) return found;
    plat::log::warn("An instance of " + std::string(T::staticType().name) +
                    " is needed in the scene, but there is none.");
    return nullptr;
  }

  // Whether a living instance is known, without searching.
  static bool IsInstance() {
    plat::Context& context = plat::Context::current();
    const Slot* slot = context.findSingle<Slot>();
    return slot && slot->instance.get() != nullptr;
  }

  // The first instance becomes the one; any other removes its whole object. A derived class that
  // overrides awake calls this first.
  void awake() override {
    Slot& slot = plat::Context::current().single<Slot>();
    T* self = static_cast<T*>(this);
    T* known = slot.instance.get();
    if (known && known != self) {
      plat::world().destroy(gameObject());
      return;
    }
    slot.instance = self;
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton& o) : plat::Component(o) {}

 private:
  struct Slot {
    plat::Ref<T> instance;
  };
};
