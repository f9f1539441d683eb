#pragma once
// Base of the module's scene components of which one instance is looked up and cached per type.
// Nothing removes duplicates: Instance() is the first active one found.
#include <string>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/World.hpp"

namespace Delve {

template <class T>
class Singleton : public plat::Component {
 public:
  // The cached instance while its object lives; else the first active T in the loaded scenes;
  // else none, with the warning "Missing: " and T's full name.
  static T* Instance() {
    plat::Ref<plat::Component>& cached = plat::ctx().single<Cache>().instance;
    if (auto* found = dynamic_cast<T*>(cached.get())) return found;
    cached.reset();
    if (T* found = plat::world().findObjectOfType<T>()) {
      cached = found;
      return found;
    }
    plat::log::warn("Missing: " + std::string(T::staticType().name));
    return nullptr;
  }

 private:
  // The cache lives in the process context, so a fresh context never sees an old instance.
  struct Cache {
    plat::Ref<plat::Component> instance;
  };
};

}  // namespace Delve
