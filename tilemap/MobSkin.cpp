/*
 * Replaces the sprite an animator has put on a UI image with its namesake from a skin set. Load
 * caches the set's names under their path, and lateUpdate calls it before each search, so a new
 * Skin or controller takes effect without further calls.
 */
#include "tilemap/MobSkin.hpp"

#include "platform/animation/AnimatorController.hpp"
#include "platform/resources/Resources.hpp"

namespace {

// A sprite's own name: what follows the last '/' of its catalog name.
std::string_view OwnName(std::string_view name) {
  const size_t slash = name.rfind('/');
  return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

}  // namespace

void Mob::awake() {
  _image = plat::Ref<plat::Image>(getComponent<plat::Image>());
  _animator = plat::Ref<plat::Animator>(getComponent<plat::Animator>());
  Load();
}

void Mob::Load() {
  const plat::Animator* animator = _animator.get();
  const plat::AnimatorController* controller = animator ? animator->controller() : nullptr;
  const std::string path = "Mob/" + (controller ? controller->name() : std::string()) + Skin;
  if (_loaded && path == _path) return;
  _loaded = true;
  _path = path;
  _sprites = plat::Resources::spriteNamesUnder(path + "/");
}

void Mob::lateUpdate() {
  plat::Image* image = _image.get();
  if (!image || image->sprite.empty()) return;
  Load();
  const std::string_view shown = OwnName(image->sprite);
  for (const std::string& name : _sprites)
    if (OwnName(name) == shown) {
      // The full name is stored but the own name stays the same, so a sprite left in place by the
      // animator still matches next frame, even after a change of skin.
      image->sprite = name;
      return;
    }
}
