#pragma once
// Makes the developer tools' classes known to scene and prefab files by name; listed once in the .cpp
// beside this header. Called by registerGameTypes() (app/GameTypes.cpp). Registering again is
// harmless.
void registerDevtoolsTypes();
