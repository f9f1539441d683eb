#include "BattleFixture.hpp"

