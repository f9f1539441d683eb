#pragma once
// Base of scene components of which only the first instance survives: a later one destroys its
// own scene object when it is created. Instance() finds the surviving component, searching the
// loaded scenes again once the one it knew has been destroyed (a scene load, for example).
//
// The known instance is kept in the process context, so every context (every test) starts over.
#include <string>

#include "platform/context/Context.hpp"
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

  // The first instance becomes the one; any other removes its whole object. A scene is built
  // ahead of its load while the scene it replaces still lives, so while another instance lives
  // the decision waits until this one is first switched on: by then a replaced scene is gone.
  // A derived class that overrides awake or onEnable calls these first.
  void awake() override {
    if (claimOrWait()) return;
    undecided_ = true;
  }
  void onEnable() override {
    if (!undecided_) return;
    undecided_ = false;
    if (!claimOrWait()) plat::world().destroy(gameObject());
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton& o) : plat::Component(o) {}

 private:
  struct Slot {
    plat::Ref<T> instance;
  };

  // Becomes the instance unless another living one is known.
  bool claimOrWait() {
    Slot& slot = plat::Context::current().single<Slot>();
    T* self = static_cast<T*>(this);
    T* known = slot.instance.get();
    if (known && known != self) return false;
    slot.instance = self;
    return true;
  }

  bool undecided_ = false;
};
