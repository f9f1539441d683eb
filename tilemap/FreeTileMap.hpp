#pragma once
// The sample dungeon: three layers (floors; walls, torches, doors, stairs and furniture; light)
// over a 32-tile-wide sheet. At start it loads its TMX map if one is set, else it builds a 7 x 7
// room with a shut door and stairs behind it; then it places the hero and the tap marker on the
// start cell, centres the camera, floods the reachable cells and lights the map.
#include <string>

#include "tilemap/LitTileMap.hpp"

class FreeTileMap : public Delve::LitTileMap {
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
  static constexpr float _bright = 1.0f, _dim = 0.5f, _unlit = 0.333f;

  // A TMX map under assets/maps to load at start; empty builds the fallback room.
  std::string MapTmxToLoad;

  FreeTileMap();

  void start() override;

  using Delve::TileMap::Blocked;
  using Delve::TileMap::GetMapColor;
  using Delve::TileMap::IsDoor;
  using Delve::TileMap::IsDoorOpen;
  using Delve::TileMap::IsDoorShut;
  using Delve::TileMap::IsStairDown;
  using Delve::TileMap::IsStairUp;
  bool Blocked(int32_t index) override;
  bool IsDoorOpen(int32_t index) override;
  bool IsDoorShut(int32_t index) override;
  void ToggleDoor(Delve::Vector2 p) override;
  bool IsStairDown(int32_t index) override;
  bool IsStairUp(int32_t index) override;
  Delve::Color GetMapColor(int32_t x, int32_t y, bool screen = false) override;

  bool IsWall(Delve::Vector2 p) const { return IsWall(TileIndex(p)); }
  bool IsWall(int32_t x, int32_t y) const { return IsWall(TileIndex(x, y)); }
  bool IsWall(int32_t index) const;
  bool IsTorch(Delve::Vector2 p) const { return IsTorch(TileIndex(p)); }
  bool IsTorch(int32_t x, int32_t y) const { return IsTorch(TileIndex(x, y)); }
  bool IsTorch(int32_t index) const;
  bool IsFloor(Delve::Vector2 p) const { return IsFloor(TileIndex(p)); }
  bool IsFloor(int32_t x, int32_t y) const { return IsFloor(TileIndex(x, y)); }
  bool IsFloor(int32_t index) const;

  // The fallback room's parts.
  void Floor();
  static int32_t RandomWall(bool plain);
  void Wall();
  void Other();
  // Loads the TMX map or builds the room (without placing anyone); false when the TMX map could
  // not be used (the room is built instead).
  bool BuildMap();

 protected:
  std::optional<std::vector<Animation>> GetAnimations() override;
  bool IsTorchWall(int32_t index) override { return IsWall(index); }
  bool IsTorchCell(int32_t index) override { return IsTorch(index); }

 private:
  int32_t Fore(int32_t index) const;
  int32_t Back(int32_t index) const;
};
