/*
 * Registers the UiProbe and EventJournal types with the platform through PLAT_REGISTER.
 */
#include "UiProbe.hpp"

PLAT_REGISTER(UiProbe)
PLAT_REGISTER(EventJournal)
