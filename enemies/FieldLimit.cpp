#include "enemies/FieldLimit.hpp"

#include <limits>

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"

namespace FieldLimit {

namespace {
// Depth first: whether the tree holds an object of that name, and whether it holds a spawner.
void scan(const plat::GameObject& o, bool& limit, bool& spawner) {
  if (o.name() == kObjectName) limit = true;
  // By name: the spawner is a battle screen's class, above the enemies.
  if (o.getComponentByTypeName("LevelGenerator")) spawner = true;
  for (const plat::Transform* c : o.transform().children()) scan(c->gameObject(), limit, spawner);
}
}  // namespace

float x() {
  if (const plat::GameObject* o = plat::find(kObjectName)) return o->transform().position().x;
  return std::numeric_limits<float>::max();
}

bool reportIfMissing() {
  if (plat::find(kObjectName)) return true;
  std::string scene = plat::SceneManager::get().activeScene().name;
  if (scene.empty()) scene = "this scene";
  plat::log::error("battle start: " + scene + " has no object \"" + kObjectName +
                   "\" (the right-most x at which an enemy may stand): enemies are held at no "
                   "right-hand limit");
  return false;
}

std::string problemIn(const std::vector<plat::Ref<plat::GameObject>>& roots) {
  bool limit = false, spawner = false;
  for (const auto& r : roots)
    if (const plat::GameObject* o = r.get()) scan(*o, limit, spawner);
  if (!spawner || limit) return {};
  return std::string("a battle field (it has a LevelGenerator) without the object \"") +
         kObjectName + "\", the right-most x at which an enemy may stand";
}

}  // namespace FieldLimit
