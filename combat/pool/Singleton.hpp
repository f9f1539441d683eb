#pragma once
// The pool's own singleton base: `Instance()` finds the first active component of type T in the
// loaded scenes, caches it for the rest of the process and warns when there is none. It removes
// no duplicates itself (the pool does that at creation).
#include <string>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/World.hpp"

namespace Tamsel::ObjectPool {

template <class T>
class Singleton : public plat::Component {
 public:
  // The cached instance, looked up again when absent or destroyed; null after the warning
  // "There's no active <type> in this scene.".
  static T* Instance() {
    plat::Ref<T>& cached = plat::ctx().single<Cache>().instance;
    if (!cached) cached = plat::Ref<T>(plat::findObjectOfType<T>());
    if (!cached) plat::log::warn("There's no active " + T::staticType().name + " in this scene.");
    return cached.get();
  }

 private:
  // One per T and per process context, so each test harness starts without a cached pool.
  struct Cache {
    plat::Ref<T> instance;
  };
};

}  // namespace Tamsel::ObjectPool
