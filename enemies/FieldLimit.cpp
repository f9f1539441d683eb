/*
 * Looks the limit object up by name on each call, so x() follows the scene now loaded and keeps no
 * stale reference.
 */
#include "enemies/FieldLimit.hpp"

#include <limits>

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"

namespace FieldLimit {

float x() {
  if (const plat::GameObject* o = plat::find(kObjectName)) return o->transform().position().x;
  // The largest float makes a comparison such as "x above the limit" false for ordinary positions,
  // so nobody is pulled back.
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

}  // namespace FieldLimit
