#pragma once
// The field's right-hand limit: the scene object "limitpositon_x1", whose world x is the
// right-most x at which a live enemy may stand. Every battle scene must have it; a scene
// without it is reported (at the battle's start, and by scene-lint), and its enemies are held
// nowhere rather than pulled to x 0.
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"

namespace FieldLimit {

inline constexpr const char* kObjectName = "limitpositon_x1";

// The limit's world x, or the largest float when the scene has no limit object.
float x();
// Logs an error naming the active scene when it has no limit object; true when it has one.
bool reportIfMissing();
// For a scene's built roots: empty when the scene is no battle field (no `LevelGenerator`) or
// has its limit object, else what is missing.
std::string problemIn(const std::vector<plat::Ref<plat::GameObject>>& roots);

}  // namespace FieldLimit
