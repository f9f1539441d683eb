#include "battle/effects/PEDestoryTimed.hpp"

PLAT_REGISTER(PEDestoryTimed)
