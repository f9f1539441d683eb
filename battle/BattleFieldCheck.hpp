#pragma once
// The scene check of a battle field: a scene with an enemy spawner (`LevelGenerator`) must hold
// the field's right-hand limit (enemies/FieldLimit.hpp). scene-lint runs it on every scene.
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"

namespace BattleFieldCheck {

// For a scene's built roots: empty when the scene is no battle field (no `LevelGenerator`) or
// has its limit object, else what is missing.
[[nodiscard]] std::string problemIn(const std::vector<plat::Ref<plat::GameObject>>& roots);

}  // namespace BattleFieldCheck
