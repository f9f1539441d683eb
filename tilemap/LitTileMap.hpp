#pragma once
// A tile map with a light layer (both sample maps): each cell holds a light level, a tile id in a
// run of 32 from the map's minimum m: m never seen, m + 7 seen before, m + 7 + level (1..24) lit
// now by distance, m + 31 a light source. Once per turn the layer is recomputed: what was lit
// becomes explored, the hero's light is cast by recursive shadowcasting in eight octants, the
// wall torches in view add a flickering light, and the light layer is uploaded once.
//
// Each map gives its light layer, its run of light ids, the hero's radius, how many border rings
// take no light, and which cells cast shadow and count as walls and torches.
//
// The scan writes the light values of the state directly and reads shadow from a mask of its
// own; both follow the map through Build and SetTile (TileChanged). Warning: tiles written into
// `State` by hand are not seen by either until the next Build.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tilemap/TileMap.hpp"

namespace Delve {

class LitTileMap : public TileMap {
  PLAT_COMPONENT_NAMED(LitTileMap, "Delve.LitTileMap")
 public:
  static void describe(plat::Describe<LitTileMap>& d) { d.base<TileMap>(); }
  static constexpr int32_t TorchRadius = 5;
  static constexpr int32_t _lightExploredOffset = 7;
  static constexpr int32_t _lightCount = 25;
  // Multipliers xx, xy, yx, yy (rows) of each octant (columns).
  static constexpr int32_t _fovOctants[4][8] = {{1, 0, 0, -1, -1, 0, 0, 1},
                                                {0, 1, -1, 0, 0, -1, 1, 0},
                                                {0, 1, 1, 0, 0, -1, -1, 0},
                                                {1, 0, 0, 1, -1, 0, 0, -1}};

  using TileMap::Blocked;
  using TileMap::IsDoorShut;
  using TileMap::Turn;

  // Writes `light` to the cell when it takes light and, with `test`, only when it raises the
  // cell's value. The light layer's picture follows at the next CommitLight.
  void SetLight(int32_t x, int32_t y, int32_t light, bool test);
  void Dark();
  void Dark(int32_t dark);
  // Every cell of the light area whose value is not "unexplored" becomes explored.
  void Darken();
  void EmitLightFrom(Vector2 p, int32_t radius);
  void EmitLightFrom(int32_t x, int32_t y, int32_t radius);
  void EmitLightFromRecursive(int32_t x, int32_t y, int32_t radius, int32_t maxRadius, float start,
                              float end, int32_t xx, int32_t xy, int32_t yx, int32_t yy);
  void LightTorches();
  // Darken, the light at p, the torches, one upload of the light layer.
  void Light(Vector2 p, int32_t radius);
  // Redraws the light cells that changed since the last commit and uploads the light layer.
  void CommitLight();
  bool IsLight(Vector2 p) const;
  bool IsLight(int32_t x, int32_t y) const;
  bool IsLight(int32_t index) const;
  bool IsExplored(int32_t index) const;
  static int32_t RandomTorchRadius();
  void FindTorches();
  // The turn's light around the hero.
  void Turn() override;
  // A new state: every light cell is looked at again by the next Darken and CommitLight, and
  // the shadow mask is made anew.
  using TileMap::Build;
  bool Build(StateMap map) override;

  // The light level written for squared distance d2 at radius r (0: no light).
  static int32_t LightLevel(int32_t d2, int32_t r);

  int32_t LightLayer() const { return _lightLayer; }
  int32_t LightMin() const { return _themeLightMin; }
  int32_t LightMax() const { return _themeLightMax; }
  int32_t LightRadius() const { return _lightRadius; }
  const std::vector<int32_t>& Torches() const { return _torches; }

 protected:
  LitTileMap() { _watchTiles = true; }
  // `lightEdge`: how many rings along the map's border take no light.
  LitTileMap(int32_t lightLayer, int32_t lightMin, int32_t lightRadius, int32_t lightEdge)
      : _lightLayer(lightLayer),
        _themeLightMin(lightMin),
        _themeLightMax(lightMin + 31),
        _lightRadius(lightRadius),
        _lightEdge(lightEdge) {
    _watchTiles = true;
  }

  // The cells that take light (and take part in shadow casting).
  bool InLightArea(int32_t x, int32_t y) const { return InsideMap(x, y, _lightEdge); }
  // A cell that casts shadow. It may depend only on the cell's own tiles: the scan reads it
  // from a mask that follows every SetTile.
  virtual bool Opaque(int32_t index) { return Blocked(index); }
  // The wall test of a torch cell and its neighbours.
  virtual bool IsTorchWall(int32_t index) { return Blocked(index); }
  // A torch cell of the map (FindTorches lists them).
  virtual bool IsTorchCell(int32_t) { return false; }
  // The map's start steps: dark everywhere, the light at the start cell, the torch list.
  void StartLight();
  void TileChanged(int32_t layer, int32_t index, int32_t tile) override;

  int32_t _lightLayer = 0;
  int32_t _themeLightMin = 0;
  int32_t _themeLightMax = 31;
  int32_t _lightRadius = 3;
  int32_t _lightEdge = 0;
  std::vector<int32_t> _torches;

 private:
  struct Scan;
  struct Octant;
  static void CastOctant(Scan& s, const Octant& o, int32_t radius, float start, float end);
  // The light values, or null when the state has no light layer.
  int32_t* LightValues();
  int32_t LightAt(int32_t index) const;
  bool CastFrom(int32_t x, int32_t y);
  // Lists grown past use give way to a pass over every cell.
  void LimitLists();
  // The cells' shadow bits brought up to date with the state.
  void UpdateCells();
  // What the scan needs of each cell of its rows for radius r: row j (0..) holds j + 1 cells,
  // dx = -j .. 0; `rows` is how many rows can meet the map.
  struct ScanCell {
    float lSlope, rSlope;
    int32_t value;  // the light value written there, or the lowest int for none
  };
  const ScanCell* Table(int32_t r, int32_t& rows);
  Scan MakeScan(int32_t x, int32_t y, int32_t r);
  // One octant's scan; false (nothing done) when the multipliers are not an octant's.
  bool RunScan(Scan& s, int32_t radius, float start, float end, int32_t xx, int32_t xy, int32_t yx,
               int32_t yy);
  void FinishScan(const Scan& s);

  static constexpr uint8_t kOpaque = 1;
  std::vector<uint8_t> _cells;
  bool _cellsStale = true;
  std::vector<int32_t> _cellsChanged;
  // Cells whose value may be neither unexplored nor explored (what Darken has to turn), unless
  // `_unsureAll`, when any cell may be.
  std::vector<int32_t> _unsure;
  bool _unsureAll = true;
  // Cells darkened since the last commit; with `_redrawAll` every cell is compared instead.
  std::vector<int32_t> _darkened;
  bool _redrawAll = true;
  // The light value each light tile's UVs show.
  std::vector<int32_t> _shown;
  static constexpr size_t kCachedRadii = 64;
  std::vector<std::vector<ScanCell>> _tables;  // by radius
  std::vector<ScanCell> _bigTable;             // the last radius past those
  int32_t _bigTableRadius = -1;
};

}  // namespace Delve
