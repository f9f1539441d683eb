#include "battle/effects/PEDestoryTimed.hpp"

