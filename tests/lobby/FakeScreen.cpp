/*
 * Expands PLAT_REGISTER for FakeScreen, the class that LobbyFixture.hpp brings in.
 */
#include "LobbyFixture.hpp"

PLAT_REGISTER(FakeScreen)
