#include "combat/effects/PEDestoryTimed.hpp"

