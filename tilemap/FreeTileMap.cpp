/*
 * Fits the sample map base to one tile sheet by giving it layer and tile numbers, animation frames
 * and the blocking rule. Building goes through the base's BuildMapFrom, which receives the map
 * name and the TMX loader.
 */
#include "tilemap/FreeTileMap.hpp"

void FreeTileMap::describe(plat::Describe<FreeTileMap>& d) {
  d.base<Delve::SampleTileMap>().field("MapTmxToLoad", &FreeTileMap::MapTmxToLoad);
}

FreeTileMap::FreeTileMap()
    : SampleTileMap({.back = int32_t(Layer::Back),
                     .fore = int32_t(Layer::Fore),
                     .light = int32_t(Layer::Light),
                     .lightMin = Light0,
                     .lightRadius = 3,
                     .lightEdge = 0,
                     .bannerA = BannerA0,
                     .bed = Bed,
                     .bannerB = BannerB0,
                     .table = Table,
                     .rug = Rug2,
                     .chair = Chair0,
                     .stairsDown = {StairsDown},
                     .stairsUp = {StairsUp}}) {}

std::optional<std::vector<Delve::TileMap::Animation>> FreeTileMap::GetAnimations() {
  // In the banner entries the second row repeats the first frame for the same number of steps, and
  // the third is the first reversed.
  return std::vector<Animation>{
      {_torchSpeed, {{17, 18, 19, 20}}, false},
      {_bannerSpeed,
       {{50, 51, 52, 53, 54, 55}, {50, 50, 50, 50, 50, 50}, {55, 54, 53, 52, 51, 50}},
       false},
      {_bannerSpeed, {{56, 57, 58, 59, 60}, {56, 56, 56, 56, 56}, {60, 59, 58, 57, 56}}, false},
  };
}

bool FreeTileMap::Blocked(int32_t index) { return IsWall(index) || IsDoorShut(index); }

bool FreeTileMap::BuildMap() {
  // Only satisfies BuildMapFrom's parameter; the value is dropped here.
  bool loaded = false;
  return BuildMapFrom(MapTmxToLoad, &Delve::TileMap::LoadTmx, loaded);
}
