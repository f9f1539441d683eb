#pragma once
// Base of the module's scene components of which one instance is looked up and cached per type.
// Nothing removes duplicates: Instance() is the first active one found.
#include <string>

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
    plat::World* world = plat::World::current();
    if (!world) return nullptr;
    if (cachedWorld_ == world)
      if (auto* cached = dynamic_cast<T*>(cached_.get())) return cached;
    cached_.reset();
    cachedWorld_ = nullptr;
    if (T* found = world->findObjectOfType<T>()) {
      cached_ = found;
      cachedWorld_ = world;
      return found;
    }
    plat::log::warn("Missing: " + std::string(T::staticType().name));
    return nullptr;
  }

 private:
  static inline plat::Ref<plat::Component> cached_;
  static inline plat::World* cachedWorld_ = nullptr;
};

}  // namespace Delve
