/*
 * Registers three components for scene tests; SioSpawner creates an object named "spawned" when it
 * awakes.
 */
#include "SioComponents.hpp"

#include "platform/scene/World.hpp"

PLAT_REGISTER(SioMarker)
PLAT_REGISTER(SioProbe)
PLAT_REGISTER(SioSpawner)

void SioSpawner::awake() { plat::createObject("spawned"); }
