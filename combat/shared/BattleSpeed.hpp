#pragma once
// The battle's speed: the player's chosen speed step (or the developer's test speed), which the
// spawner, the wall, the enemies and the heroes' weapons set the game clock to.
namespace BattleSpeed {

// Clamps the chosen battle speed (or the developer's test speed) into 1..3 in place, in the
// player's data, and returns it.
float clamped();

}  // namespace BattleSpeed
