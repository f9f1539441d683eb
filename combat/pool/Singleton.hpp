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
    plat::Ref<T>& cached = cache().instance;
    if (!cached) cached = plat::Ref<T>(plat::findObjectOfType<T>());
    if (!cached) plat::log::warn("There's no active " + T::staticType().name + " in this scene.");
    return cached.get();
  }

 private:
  // One per T and per process context, so each test harness starts without a cached pool.
  struct Cache {
    plat::Ref<T> instance;
    Cache() = default;
    Cache(const Cache&) = delete;
    Cache& operator=(const Cache&) = delete;
    ~Cache() {
      if (last_.cache == this) last_ = {};
    }
  };
  // The context's cache as last looked up: a battle asks many times a frame, and the context's
  // list of singletons is long. A cache forgets itself here as its context ends, so a later
  // context made at the same address looks its own up.
  struct Last {
    const plat::Context* context = nullptr;
    Cache* cache = nullptr;
  };
  static inline Last last_;
  static Cache& cache() {
    plat::Context& c = plat::ctx();
    if (last_.context != &c) last_ = {&c, &c.single<Cache>()};
    return *last_.cache;
  }
};

}  // namespace Tamsel::ObjectPool
