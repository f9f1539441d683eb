#pragma once
// The engine's own component classes, made known to scene files by name. Every program calls
// this once at start-up, before it reads a scene (the test harness calls it itself), beside
// the game's `registerGameTypes()` and the tile-map module's `registerTilemapTypes()`.
// Nothing is registered by static objects, so no program depends on how it was linked to
// know a class that a scene names; a scene naming a class nobody registered fails to load
// with the file, the JSON path and the name.
namespace plat {

// Registering again is harmless.
void registerEngineTypes();

}  // namespace plat
