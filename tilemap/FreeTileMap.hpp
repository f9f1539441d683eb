#pragma once
// The sample dungeon: three layers (floors; walls, torches, doors, stairs and furniture; light)
// over a 32-tile-wide sheet. At start it loads its TMX map if one is set, else it builds a 7 x 7
// room with a shut door and stairs behind it; then it places the hero and the tap marker on the
// start cell, centres the camera, floods the reachable cells and lights the map.
#include <string>

#include "tilemap/SampleTileMap.hpp"

class FreeTileMap : public Delve::SampleTileMap {
  PLAT_COMPONENT_NAMED(FreeTileMap, "FreeTileMap")
 public:
  enum class Layer : int32_t { Back = 0, Fore = 1, Light = 2 };
  enum Tile : int32_t {
    None = -1,
    Floor0 = 0,
    Floor5 = 5,
    FloorRoom0 = 6,
    FloorRoom5 = 11,
    StairsDown = 12,
    StairsUp = 13,
    DoorShut = 14,
    DoorOpen = 15,
    DoorBroke = 16,
    WallTorch0 = 17,
    WallTorch3 = 20,
    Wall0 = 21,
    Wall3 = 24,
    Wall4 = 25,
    Wall5 = 26,
    Wall6 = 27,
    Wall7 = 28,
    Rug0 = 32,
    Rug2 = 34,
    Rug5 = 37,
    Bed = 38,
    Sacks = 39,
    Chair0 = 40,
    Chair2 = 42,
    Table = 43,
    Stool,
    Globe,
    Bellows,
    Forge,
    Anvil,
    Workbench,
    BannerA0 = 50,
    BannerA5 = 55,
    BannerB0 = 56,
    BannerB4 = 60,
    Light0 = 64,
    Light31 = 95,
  };

  static void describe(plat::Describe<FreeTileMap>& d);

  static constexpr int32_t TilesAcross = 32;
  static constexpr float _torchSpeed = 8.0f, _bannerSpeed = 4.0f;

  // A TMX map under assets/maps to load at start; empty builds the fallback room.
  std::string MapTmxToLoad;

  FreeTileMap();

  using Delve::TileMap::Blocked;
  // A wall (tiles 17 to 28 on the fore layer) or a shut door.
  bool Blocked(int32_t index) override;
  bool BuildMap() override;

 protected:
  std::optional<std::vector<Animation>> GetAnimations() override;
};
