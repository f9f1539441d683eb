#pragma once
// The game's component and state behaviour classes, made known to scene files by name.
// `registerGameTypes()` calls one function per game folder; each is defined in that folder's
// *Types.cpp (battle/BattleTypes.cpp, ...), which lists every class of the folder once; each
// folder declares its function in its own *Types.hpp, so no folder of the game includes app/.
// Programs call it at start-up, beside `plat::registerEngineTypes()`.

#include "battle/BattleTypes.hpp"
#include "core/CoreTypes.hpp"
#include "devtools/DevtoolsTypes.hpp"
#include "enemies/EnemyTypes.hpp"
#include "heroes/HeroTypes.hpp"
#include "lobby/LobbyTypes.hpp"
#include "lobby/progression/ProgressionTypes.hpp"

// Registering again is harmless.
void registerGameTypes();
