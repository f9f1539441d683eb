// Every class of the module that a file can name is listed here once: components with
// `plat::registerType<T>()`, state behaviours with `plat::registerStateBehaviour<T>("Name")`.
#include "tilemap/TilemapTypes.hpp"

#include "tilemap/Background.hpp"
#include "tilemap/Orientation.hpp"
#include "tilemap/StateRandom.hpp"
#include "tilemap/StateRandomOffset.hpp"
#include "tilemap/TileMap.hpp"

void registerTilemapTypes() {
  plat::registerType<Delve::Background>();
  plat::registerType<Delve::Orientation>();
  plat::registerType<Delve::TileMap>();
  plat::registerStateBehaviour<StateRandom>("StateRandom");
  plat::registerStateBehaviour<StateRandomOffset>("StateRandomOffset");
}
