#pragma once
// The sample town: fifteen layers over a 64-tile-wide sheet (buildings, trees, water, fog,
// grass, cliffs and edges, light). Movement and sight are blocked by separate tables: a town door
// or a pine trunk lets the hero through but hides what lies behind it, a fence piece stops
// walking but not light, water blocks neither. At start it loads its JSON map state and dresses
// the two outer rings with an edge, or builds the dungeon's 7 x 7 room with town ids; the hero's
// light has radius 7 and never reaches the outermost ring.
#include <string>

#include "tilemap/SampleTileMap.hpp"
#include "tilemap/TownTile.hpp"

class TownTileMap : public Delve::SampleTileMap {
  PLAT_COMPONENT_NAMED(TownTileMap, "TownTileMap")
 public:
  using Tile = TownTile::Tile;
  enum class Layer : int32_t {
    Back = 0,
    Blood = 1,
    Fore = 2,
    Flower = 3,
    SplitBack = 4,
    SplitBackWater = 5,
    SplitBackFog = 6,
    Tree = 7,
    SplitFore = 8,
    SplitForeWater = 9,
    SplitForeFog = 10,
    Top = 11,
    Effect = 12,
    Light = 13,
    Edge = 14,
  };

  static void describe(plat::Describe<TownTileMap>& d);

  static constexpr int32_t TilesAcross = 64;
  static constexpr float _torchSpeed = 8, _bannerSpeed = 4, _waterSpeed = 8, _fogSpeed = 4,
                         _lampSpeed = 8, _smokeSpeed = 4;

  // A JSON map state under assets/maps to load at start; empty builds the fallback room.
  std::string MapJsonToLoad;

  TownTileMap();

  using Delve::TileMap::Blocked;
  using Delve::TileMap::IsDoor;
  bool Blocked(int32_t index) override { return Blocked(index, false); }
  // Doors that open and shut, and the town's doors (which stay as they are).
  bool IsDoor(int32_t index) override;

  // Light true: whether the cell blocks sight; false: whether it blocks walking (a wall or a
  // shut door).
  bool Blocked(int32_t index, bool light);
  bool Blocked(int32_t x, int32_t y, bool light) { return Blocked(TileIndex(x, y), light); }
  bool IsTownBlocked(int32_t index, bool light) const;
  bool IsDoorTown(int32_t index) const;
  bool IsGrass(int32_t index) const;
  bool IsEdge(int32_t index) const;
  bool IsWater(int32_t index) const;
  static bool IsWaterShallow(int32_t tile);
  static bool IsWaterDeep(int32_t tile);

  void DrawEdge();
  static int32_t RandomEdge();
  static int32_t RandomEdgeInside();
  static int32_t RandomEdgeInsideCorner();
  // Loads the JSON map state (and its edge) or builds the fallback room.
  bool BuildMap() override;
  // The layers as the map draws them, but the edge drawn under the light: the border's frame is
  // dark where the ground beside it is, never a detached strip outside the lit area.
  using Delve::TileMap::Build;
  bool Build(Delve::StateMap map) override;

 protected:
  std::optional<std::vector<Animation>> GetAnimations() override;
  bool Opaque(int32_t index) override { return IsTownBlocked(index, true); }
  // Fence and other pieces that stop walking count as walls; grass as floor.
  bool IsOtherWall(int32_t index) const override { return IsTownBlocked(index, false); }
  bool IsOtherFloor(int32_t index) const override { return IsGrass(index); }
  // Edges (not on the view's outline) and water.
  std::optional<Delve::Color> OtherMapColor(int32_t index, bool screen) override;

 private:
  int32_t At(Layer layer, int32_t index) const { return SampleTileMap::At(int32_t(layer), index); }
};
