#include "SioComponents.hpp"

PLAT_REGISTER(SioMarker)
PLAT_REGISTER(SioProbe)
