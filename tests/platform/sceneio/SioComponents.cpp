/*
 * Registers the three component classes by type and gives SioSpawner its wake-up behaviour.
 */
#include "SioComponents.hpp"

#include "platform/scene/World.hpp"

void registerSioTypes() {
  plat::registerType<SioMarker>();
  plat::registerType<SioProbe>();
  plat::registerType<SioSpawner>();
}

void SioSpawner::awake() { plat::createObject("spawned"); }
