/*
 * Registers the fixture's room map component under the name its class declares.
 */
#include "SceneFixture.hpp"

PLAT_REGISTER_NAMED(Delve::testing::RoomMap, "Test.RoomMap")
