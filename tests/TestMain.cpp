// The main of every test program: makes the engine's, the game's and the tile-map module's
// classes known to scene files, then runs the tests.
#include <gtest/gtest.h>

#include "app/GameTypes.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "tilemap/TilemapTypes.hpp"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  plat::registerEngineTypes();
  registerGameTypes();
  registerTilemapTypes();
  return RUN_ALL_TESTS();
}
