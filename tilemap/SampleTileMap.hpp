#pragma once
// The base of the two sample maps (the dungeon and the town). Both draw on sheets whose ids 0 to
// 28 are the same room pieces (floors 0..11, stairs down 12 and up 13, doors 14 shut, 15 open,
// 16 broken, wall torches 17..20, walls 21..28), keep those pieces on a back and a fore layer,
// and start alike: the map file if one is set, else a 7 x 7 room with a shut door and stairs
// behind a wall; then the hero and the tap marker on the start cell, the camera over it, the
// reachable cells flooded from it and the map lit. Each map gives its layers, light, furniture
// and stair ids, and adds its own walls, floors and map colours through the hooks below.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tilemap/LitTileMap.hpp"

namespace Delve {

class SampleTileMap : public LitTileMap {
  PLAT_COMPONENT_NAMED(SampleTileMap, "Delve.SampleTileMap")
 public:
  static void describe(plat::Describe<SampleTileMap>& d) { d.base<LitTileMap>(); }

  static constexpr float _bright = 1.0f, _dim = 0.5f, _unlit = 0.333f;

  void start() override;

  using TileMap::GetMapColor;
  using TileMap::IsDoorOpen;
  using TileMap::IsDoorShut;
  using TileMap::IsStairDown;
  using TileMap::IsStairUp;
  bool IsDoorOpen(int32_t index) override;
  bool IsDoorShut(int32_t index) override;
  // Doors that open and shut toggle; anything else is left alone.
  void ToggleDoor(Vector2 p) override;
  bool IsStairDown(int32_t index) override;
  bool IsStairUp(int32_t index) override;
  // The minimap's colours: nothing before a cell is seen; stairs, doors, walls, the map's own
  // kinds, floors; the view's outline (`screen`) only for stairs, doors and the map's kinds.
  Color GetMapColor(int32_t x, int32_t y, bool screen = false) override;

  bool IsWall(Vector2 p) const { return IsWall(TileIndex(p)); }
  bool IsWall(int32_t x, int32_t y) const { return IsWall(TileIndex(x, y)); }
  bool IsWall(int32_t index) const;
  bool IsTorch(Vector2 p) const { return IsTorch(TileIndex(p)); }
  bool IsTorch(int32_t x, int32_t y) const { return IsTorch(TileIndex(x, y)); }
  bool IsTorch(int32_t index) const;
  bool IsFloor(Vector2 p) const { return IsFloor(TileIndex(p)); }
  bool IsFloor(int32_t x, int32_t y) const { return IsFloor(TileIndex(x, y)); }
  bool IsFloor(int32_t index) const;

  // The fallback room's parts: a random floor 0..5 everywhere; the outer ring walled; the
  // furniture, the shut door, the wall across the room and the stairs behind it.
  void Floor();
  void Wall();
  void Other();
  // A wall id: 6 % torches (17), 10 % walls 25/26, 3 % walls 27/28, else 21..24 (always
  // 21..24 when plain).
  static int32_t RandomWall(bool plain);
  // Loads the map file or builds the room (without placing anyone); false when the map file
  // could not be used (the room is built instead).
  virtual bool BuildMap() { return true; }

 protected:
  // A map's layers, light and own ids.
  struct Kind {
    int32_t back = 0, fore = 1, light = 2;
    int32_t lightMin = 0, lightRadius = 3, lightEdge = 0;
    int32_t bannerA = -1, bed = -1, bannerB = -1, table = -1, rug = -1, chair = -1;
    std::vector<int32_t> stairsDown, stairsUp;
  };
  SampleTileMap() = default;
  explicit SampleTileMap(Kind kind);

  // What the map adds to the room pieces' walls and floors.
  virtual bool IsOtherWall(int32_t) const { return false; }
  virtual bool IsOtherFloor(int32_t) const { return false; }
  // The colour of the map's own kinds of cell, between walls and floors.
  virtual std::optional<Color> OtherMapColor(int32_t, bool /*screen*/) { return std::nullopt; }
  bool IsTorchWall(int32_t index) override { return IsWall(index); }
  bool IsTorchCell(int32_t index) override { return IsTorch(index); }

  // The map file under assets/maps read with `load` when `name` is set, else the room;
  // `loaded` tells which.
  bool BuildMapFrom(const std::string& name,
                    bool (TileMap::*load)(std::string_view, std::string*), bool& loaded);
  int32_t At(int32_t layer, int32_t index) const;
  int32_t Fore(int32_t index) const { return At(_kind.fore, index); }
  int32_t Back(int32_t index) const { return At(_kind.back, index); }

  Kind _kind;
};

}  // namespace Delve
