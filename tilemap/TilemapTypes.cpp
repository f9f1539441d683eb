// Every class of the module that a file can name is listed here once: components with
// `plat::registerType<T>()`, state behaviours with `plat::registerStateBehaviour<T>("Name")`.
#include "tilemap/TilemapTypes.hpp"

#include "tilemap/Background.hpp"
#include "tilemap/FreeTileMap.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/Intro.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/MiniMap.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/MobSkin.hpp"
#include "tilemap/Mobs.hpp"
#include "tilemap/Orientation.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/PinchInputModule.hpp"
#include "tilemap/Pool.hpp"
#include "tilemap/StateRandom.hpp"
#include "tilemap/StateRandomOffset.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/TownTileMap.hpp"

// Each call names its class as a template argument, so the class's header has to be included above
// as well. The function keeps no state of its own and only makes these calls.
void registerTilemapTypes() {
  plat::registerType<Delve::Background>();
  plat::registerType<Delve::Orientation>();
  plat::registerType<Delve::TileMap>();
  plat::registerType<Delve::Indicator>();
  plat::registerType<Delve::Manager>();
  plat::registerType<Delve::MiniMap>();
  plat::registerType<Delve::Mob>();
  plat::registerType<Delve::Pool>();
  plat::registerType<PathFinder>();
  plat::registerType<PinchInputModule>();
  plat::registerType<FreeTileMap>();
  plat::registerType<TownTileMap>();
  plat::registerType<Intro>();
  plat::registerType<Mobs>();
  // The leading :: names the Mob class outside the namespace, a different type from Delve::Mob a
  // few lines up, so both calls are needed.
  plat::registerType<::Mob>();
  // State behaviours pass their name as text, so renaming the class does not change this string.
  plat::registerStateBehaviour<StateRandom>("StateRandom");
  plat::registerStateBehaviour<StateRandomOffset>("StateRandomOffset");
}
