#pragma once
// The game's component and state behaviour classes, made known to scene files by name.
// `registerGameTypes()` calls one function per game folder; each is defined in that folder's
// *Types.cpp (battle/BattleTypes.cpp, ...), which lists every class of the folder once.
// Programs call it at start-up, beside `plat::registerEngineTypes()`.

// Registering again is harmless.
void registerGameTypes();

void registerCoreTypes();
void registerBattleTypes();
void registerEnemyTypes();
void registerHeroTypes();
void registerLobbyTypes();
void registerProgressionTypes();
void registerDevtoolsTypes();
