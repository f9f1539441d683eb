#include "BattleFixture.hpp"

PLAT_REGISTER(StartRecorder)
