#pragma once
// The tile-map module's component and state behaviour classes, made known to scene and
// animator files by name. Programs that run the module call it at start-up, beside
// `plat::registerEngineTypes()`. Registering again is harmless.
void registerTilemapTypes();
