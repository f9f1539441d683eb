/*
 * Registers the WallRecorder and ShakeRecorder components once for the enemy tests.
 */
#include "EnemyFixture.hpp"

PLAT_REGISTER(WallRecorder)
PLAT_REGISTER(ShakeRecorder)
