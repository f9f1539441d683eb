/*
 * Keeps one process-wide table from names to factories, guarded by a mutex; adding a name again
 * replaces its factory.
 */
#include "platform/animation/StateBehaviour.hpp"

#include <map>
#include <mutex>

namespace plat::behaviours {

namespace {
struct Registry {
  std::mutex mutex;
  std::map<std::string, Factory, std::less<>> byName;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void add(std::string name, Factory make) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.byName[std::move(name)] = make;
}

std::unique_ptr<StateBehaviour> make(std::string_view name, const Json& params) {
  // Copied out so that the factory runs after the lock is released; a constructor may then use the
  // registry itself.
  Factory f = nullptr;
  {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.byName.find(name);
    if (it != r.byName.end()) f = it->second;
  }
  return f ? f(params) : nullptr;
}

}  // namespace plat::behaviours
