#pragma once
// The field's right-hand limit: the scene object "limitpositon_x1", whose world x is the
// right-most x at which a live enemy may stand. Every battle scene must have it; a scene
// without it is reported (at the battle's start, and by scene-lint through
// battle/BattleFieldCheck.hpp), and its enemies are held nowhere rather than pulled to x 0.

namespace FieldLimit {

inline constexpr const char* kObjectName = "limitpositon_x1";

// The limit's world x, or the largest float when the scene has no limit object.
float x();
// Logs an error naming the active scene when it has no limit object; true when it has one.
bool reportIfMissing();

}  // namespace FieldLimit
