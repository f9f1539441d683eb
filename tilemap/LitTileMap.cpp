#include "tilemap/LitTileMap.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/Transform.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/Utility.hpp"

namespace Delve {

// One cast's view of the map: the light values and the cell bits as plain arrays.
struct LitTileMap::Scan {
  int32_t* light = nullptr;
  std::vector<int32_t>* unsure = nullptr;
  const uint8_t* cells = nullptr;
  const int8_t* levels = nullptr;  // by squared distance, `levelCount` of them
  const float* slopes = nullptr;
  int32_t levelCount = 0;
  int32_t width = 0;
  int32_t x = 0, y = 0, r = 0;
  int32_t explored = 0, unexplored = 0;
  // The light area, [x0, x1) x [y0, y1).
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

int32_t* LitTileMap::LightValues() {
  if (_lightLayer < 0 || size_t(_lightLayer) >= State.Layers.size()) return nullptr;
  return State.Layers[size_t(_lightLayer)].Tiles.data();
}

int32_t LitTileMap::LightAt(int32_t index) const {
  if (_lightLayer < 0 || size_t(_lightLayer) >= State.Layers.size()) return -1;
  const std::vector<int32_t>& tiles = State.Layers[size_t(_lightLayer)].Tiles;
  return index >= 0 && size_t(index) < tiles.size() ? tiles[size_t(index)] : -1;
}

void LitTileMap::TileChanged(int32_t layer, int32_t index, int32_t tile) {
  if (layer == _lightLayer) {
    // SetTile drew it: that is what the place shows now.
    if (size_t(index) < _shown.size()) _shown[size_t(index)] = tile;
    if (!_unsureAll && tile != _themeLightMin && tile != _themeLightMin + _lightExploredOffset) {
      if (_unsure.size() >= _shown.size() / 4 + 64)
        _unsureAll = true;
      else
        _unsure.push_back(index);
    }
    return;
  }
  if (_cellsStale) return;
  if (_cellsChanged.size() >= _cells.size() / 8 + 64)
    _cellsStale = true;
  else
    _cellsChanged.push_back(index);
}

bool LitTileMap::Build(StateMap map) {
  if (!TileMap::Build(std::move(map))) return false;
  const size_t count = size_t(State.Width) * size_t(State.Height);
  _shown.assign(count, -1);  // a new grid shows nothing anywhere
  _unsure.clear();
  _unsureAll = true;
  _darkened.clear();
  _redrawAll = true;
  _cellsStale = true;
  _cellsChanged.clear();
  return true;
}

void LitTileMap::UpdateCells() {
  const size_t count = size_t(std::max(State.Width, 0)) * size_t(std::max(State.Height, 0));
  if (_cells.size() != count) _cellsStale = true;
  auto bits = [&](int32_t index) {
    const int32_t x = index % State.Width, y = index / State.Width;
    return uint8_t((InLightArea(x, y) ? kArea : 0) | (Opaque(index) ? kOpaque : 0));
  };
  if (_cellsStale) {
    _cells.resize(count);
    for (size_t i = 0; i < count; ++i) _cells[i] = bits(int32_t(i));
    _cellsStale = false;
  } else {
    for (const int32_t i : _cellsChanged)
      if (i >= 0 && size_t(i) < count) _cells[size_t(i)] = bits(i);
  }
  _cellsChanged.clear();
}

void LitTileMap::SetLight(int32_t x, int32_t y, int32_t light, bool test) {
  int32_t* values = LightValues();
  if (!values || !InLightArea(x, y)) return;
  const int32_t index = TileIndex(x, y);
  int32_t& v = values[index];
  if (test && !(v < light)) return;
  const int32_t explored = _themeLightMin + _lightExploredOffset;
  // A cell leaving the two resting values is one the next Darken has to turn.
  const bool wasSure = v == _themeLightMin || v == explored;
  const bool sure = light == _themeLightMin || light == explored;
  if (wasSure && !sure && !_unsureAll) _unsure.push_back(index);
  if (v != light && !_redrawAll) _darkened.push_back(index);  // a change CommitLight draws
  v = light;
  LimitLists();
}

void LitTileMap::LimitLists() {
  // Past a quarter of the map a pass over every cell is cheaper than the list.
  const size_t limit = _shown.size() / 4 + 64;
  if (_unsure.size() > limit) {
    _unsure.clear();
    _unsureAll = true;
  }
  if (_darkened.size() > limit) {
    _darkened.clear();
    _redrawAll = true;
  }
}

void LitTileMap::Dark() { Dark(_themeLightMin); }

void LitTileMap::Dark(int32_t dark) {
  int32_t* values = LightValues();
  if (!values) return;
  const int32_t w = State.Width, e = _lightEdge;
  for (int32_t y = e; y < State.Height - e; ++y)
    if (e < w - e) std::fill(values + TileIndex(e, y), values + TileIndex(w - e, y), dark);
  _unsure.clear();
  _unsureAll = dark != _themeLightMin && dark != _themeLightMin + _lightExploredOffset;
  _darkened.clear();
  _redrawAll = true;
}

void LitTileMap::Darken() {
  int32_t* values = LightValues();
  if (!values) return;
  const int32_t m = _themeLightMin, explored = m + _lightExploredOffset;
  if (_unsureAll) {
    // Any cell may hold anything: one pass over the light area.
    const int32_t w = State.Width, e = _lightEdge;
    for (int32_t y = e; y < State.Height - e; ++y) {
      int32_t* row = values + TileIndex(0, y);
      for (int32_t x = e; x < w - e; ++x) row[x] = row[x] == m ? m : explored;
    }
    _unsure.clear();
    _unsureAll = false;
    _darkened.clear();
    _redrawAll = true;
    return;
  }
  // Only the listed cells can hold anything but the two resting values.
  UpdateCells();
  for (const int32_t i : _unsure)
    if (_cells[size_t(i)] & kArea && values[i] != m && values[i] != explored) {
      values[i] = explored;
      _darkened.push_back(i);
    }
  _unsure.clear();
}

const std::vector<int8_t>& LitTileMap::Levels(int32_t r) {
  if (r < 0) r = 0;
  if (size_t(r) >= _levels.size()) _levels.resize(size_t(r) + 1);
  std::vector<int8_t>& levels = _levels[size_t(r)];
  // Cells of the map lie closer than this; farther ones are never lit.
  const int64_t reach =
      int64_t(State.Width) * State.Width + int64_t(State.Height) * State.Height + 1;
  const auto count = size_t(std::min<int64_t>(int64_t(r) * r, std::max<int64_t>(reach, 1)));
  if (levels.size() != count) {
    levels.resize(count);
    for (size_t d2 = 0; d2 < count; ++d2)
      levels[d2] = static_cast<int8_t>(LightLevel(int32_t(d2), r));
  }
  return levels;
}

const float* LitTileMap::Slopes(int32_t rows) {
  if (rows > _slopeRows) {
    _slopes.resize(size_t(rows + 1) * size_t(rows + 2));
    for (int32_t j = _slopeRows; j <= rows; ++j)
      for (int32_t dx = -j; dx <= 0; ++dx) {
        const int32_t dy = -j;
        float* at = _slopes.data() + (size_t(j) * size_t(j + 1) / 2 + size_t(dx + j)) * 2;
        at[0] = (float(dx) - 0.5f) / (float(dy) + 0.5f);
        at[1] = (float(dx) + 0.5f) / (float(dy) - 0.5f);
      }
    _slopeRows = rows + 1;
  }
  return _slopes.data();
}

LitTileMap::Scan LitTileMap::MakeScan(int32_t x, int32_t y, int32_t r) {
  UpdateCells();
  Scan s;
  s.light = LightValues();
  s.unsure = _unsureAll ? nullptr : &_unsure;
  s.cells = _cells.data();
  const std::vector<int8_t>& levels = Levels(r);
  s.levels = levels.data();
  s.levelCount = int32_t(levels.size());
  s.slopes = Slopes(std::max(r, 0));
  s.width = State.Width;
  s.x = x;
  s.y = y;
  s.r = r;
  s.unexplored = _themeLightMin;
  s.explored = _themeLightMin + _lightExploredOffset;
  s.x0 = s.y0 = _lightEdge;
  s.x1 = State.Width - _lightEdge;
  s.y1 = State.Height - _lightEdge;
  return s;
}

void LitTileMap::RunScan(Scan& s, int32_t radius, float start, float end, int32_t xx, int32_t xy,
                         int32_t yx, int32_t yy) {
  if (!s.light) return;
  // A view whose square lies inside the light area needs no bounds test per cell.
  if (s.x - s.r >= s.x0 && s.x + s.r < s.x1 && s.y - s.r >= s.y0 && s.y + s.r < s.y1)
    CastOctant<false>(s, radius, start, end, xx, xy, yx, yy);
  else
    CastOctant<true>(s, radius, start, end, xx, xy, yx, yy);
}

void LitTileMap::EmitLightFrom(Vector2 p, int32_t radius) {
  EmitLightFrom(Utility::Truncate(p.x), Utility::Truncate(p.y), radius);
}

void LitTileMap::EmitLightFrom(int32_t x, int32_t y, int32_t radius) {
  Scan s = MakeScan(x, y, radius);
  for (int i = 0; i < 8; ++i)
    RunScan(s, 1, 1.0f, 0.0f, _fovOctants[0][i], _fovOctants[1][i], _fovOctants[2][i],
            _fovOctants[3][i]);
  LimitLists();
  SetLight(x, y, _themeLightMax, true);
}

int32_t LitTileMap::LightLevel(int32_t d2, int32_t r) {
  const float r2 = float(r) * float(r);
  if (!(float(d2) < r2)) return 0;
  const double w = 1.0 / (double(r2) + 1.0);
  const float q = float(d2) / float(2 * r);
  return static_cast<int32_t>((1.0 / (double(q) + 1.0) - w) / (1.0 - w) * _lightCount);
}

void LitTileMap::EmitLightFromRecursive(int32_t x, int32_t y, int32_t radius, int32_t maxRadius,
                                        float start, float end, int32_t xx, int32_t xy, int32_t yx,
                                        int32_t yy) {
  Scan s = MakeScan(x, y, maxRadius);
  RunScan(s, radius, start, end, xx, xy, yx, yy);
}

template <bool Clipped>
void LitTileMap::CastOctant(Scan& s, int32_t radius, float start, float end, int32_t xx,
                            int32_t xy, int32_t yx, int32_t yy) {
  if (start < end || radius > s.r) return;
  const int32_t r = s.r;
  // A step in dx and in dy, as index offsets.
  const int32_t stepX = xx + yx * s.width, stepY = xy + yy * s.width;
  const int32_t centre = s.x + s.y * s.width;
  float newStart = 0;
  for (int32_t j = radius; j <= r; ++j) {
    bool blocked = false;
    const int32_t dy = -j;
    const float* slope = s.slopes + size_t(j) * size_t(j + 1);  // pairs from dx = -j
    for (int32_t dx = -j; dx <= 0; ++dx, slope += 2) {
      const float lSlope = slope[0], rSlope = slope[1];
      if (start < rSlope) continue;
      if (lSlope < end) break;
      const int32_t index = centre + dx * stepX + dy * stepY;
      if constexpr (Clipped) {
        const int32_t cx = s.x + dx * xx + dy * xy, cy = s.y + dx * yx + dy * yy;
        // Cells outside the light area take no light, neither cast shadow nor end a run of it.
        if (cx < s.x0 || cx >= s.x1 || cy < s.y0 || cy >= s.y1) continue;
      }
      const int32_t d2 = dx * dx + dy * dy;
      const int32_t level = d2 < s.levelCount ? s.levels[d2] : 0;
      if (level >= 1) {
        int32_t& v = s.light[index];
        const int32_t lit = s.explored + level;
        if (v < lit) {
          // Leaving a resting value: the next Darken turns it back.
          if (s.unsure && (v == s.unexplored || v == s.explored)) s.unsure->push_back(index);
          v = lit;
        }
      }
      const bool opaque = s.cells[index] & kOpaque;
      if (blocked) {
        if (opaque) {
          newStart = rSlope;
          continue;
        }
        blocked = false;
        start = newStart;
        // The window has closed: nothing further out is seen through it.
        if (start < end) return;
      } else if (opaque && j < r) {
        blocked = true;
        CastOctant<Clipped>(s, j + 1, start, lSlope, xx, xy, yx, yy);
        newStart = rSlope;
      }
    }
    if (blocked) return;
  }
}

bool LitTileMap::CastFrom(int32_t x, int32_t y) {
  if (!InsideMap(x, y) || !IsLight(x, y)) return false;
  const int32_t index = TileIndex(x, y);
  if (IsTorchWall(index) || IsDoorShut(index)) return false;
  EmitLightFrom(x, y, RandomTorchRadius());
  return true;
}

void LitTileMap::LightTorches() {
  for (int pass = 0; pass < 2; ++pass)
    for (const int32_t index : _torches) {
      const Vector2 p = TilePosition(index);
      const int32_t x = Utility::Truncate(p.x), y = Utility::Truncate(p.y);
      if (!InsideMap(x, y) || !IsTorchWall(index)) {
        if (InsideMap(x, y) && IsLight(index)) EmitLightFrom(x, y, RandomTorchRadius());
        continue;
      }
      bool cast = false;
      cast = CastFrom(x, y + 1) || cast;
      cast = CastFrom(x + 1, y) || cast;
      cast = CastFrom(x, y - 1) || cast;
      if (CastFrom(x - 1, y) || cast) continue;
      auto solid = [&](int32_t nx, int32_t ny) {
        if (!InsideMap(nx, ny)) return true;
        const int32_t i = TileIndex(nx, ny);
        return IsTorchWall(i) || IsDoorShut(i);
      };
      const bool n = solid(x, y + 1), e = solid(x + 1, y), s = solid(x, y - 1), w = solid(x - 1, y);
      if (n && e) CastFrom(x + 1, y + 1);
      if (e && s) CastFrom(x + 1, y - 1);
      if (w && s) CastFrom(x - 1, y - 1);
      if (w && n) CastFrom(x - 1, y + 1);
    }
}

void LitTileMap::Light(Vector2 p, int32_t radius) {
  Darken();
  EmitLightFrom(p, radius);
  LightTorches();
  CommitLight();
}

void LitTileMap::CommitLight() {
  if (!LightValues()) return;
  if (_redrawAll || _unsureAll) {
    RedrawFromState(_lightLayer, nullptr, _shown);
  } else {
    RedrawFromState(_lightLayer, &_darkened, _shown);
    RedrawFromState(_lightLayer, &_unsure, _shown);
  }
  _darkened.clear();
  _redrawAll = false;
  Commit(_lightLayer);
}

bool LitTileMap::IsLight(Vector2 p) const { return IsLight(TileIndex(p)); }
bool LitTileMap::IsLight(int32_t x, int32_t y) const { return IsLight(TileIndex(x, y)); }

bool LitTileMap::IsLight(int32_t index) const {
  const int32_t v = LightAt(index);
  return v != -1 && _themeLightMin + _lightExploredOffset < v && v <= _themeLightMax;
}

bool LitTileMap::IsExplored(int32_t index) const {
  const int32_t v = LightAt(index);
  return v != -1 && v == _themeLightMin + _lightExploredOffset;
}

int32_t LitTileMap::RandomTorchRadius() { return 1 + Utility::Random::Next(TorchRadius); }

void LitTileMap::FindTorches() {
  _torches.clear();
  for (int32_t y = 0; y < State.Height; ++y)
    for (int32_t x = 0; x < State.Width; ++x)
      if (IsTorchCell(TileIndex(x, y))) _torches.push_back(TileIndex(x, y));
}

void LitTileMap::Turn() {
  Manager* manager = Manager::Instance();
  Mob* hero = manager ? manager->Character.get() : nullptr;
  if (!hero) return;
  Light(hero->Position(), _lightRadius);
}

void LitTileMap::StartOnMap() {
  const Vector2 at(float(State.X), float(State.Y));
  if (Manager* manager = Manager::Instance()) {
    for (plat::Component* c : {static_cast<plat::Component*>(manager->Character.get()),
                               static_cast<plat::Component*>(manager->Indicator.get())})
      if (c) {
        const Vector3 p = c->transform().localPosition();
        c->transform().setLocalPosition({at.x, at.y, p.z});
      }
    manager->CenterOnCharacter(false);
    if (PathFinder* finder = manager->PathFinder.get()) finder->ReachableFrom(at);
  }
  StartLight();
}

void LitTileMap::RoomFloor(int32_t back) {
  for (int32_t y = 0; y < State.Height; ++y)
    for (int32_t x = 0; x < State.Width; ++x) SetTile(back, x, y, Utility::Random::Next(6));
}

void LitTileMap::RoomWall(int32_t fore) {
  const int32_t w = State.Width, h = State.Height;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) SetTile(fore, x, y, RandomWallTile(false));
}

void LitTileMap::RoomOther(const RoomTiles& t) {
  const struct {
    int32_t x, y, tile;
  } items[] = {{2, 5, t.bannerA}, {3, 5, t.bed},   {4, 5, t.bannerB}, {2, 4, t.table},
               {3, 4, t.rug},     {4, 4, t.chair}, {1, 2, t.doorShut}};
  for (const auto& i : items) SetTile(t.fore, i.x, i.y, i.tile);
  for (int32_t x = 2; x <= State.Width - 2; ++x) SetTile(t.fore, x, 2, RandomWallTile(false));
  SetTile(t.fore, State.Width - 2, 1, t.stairsDown);
}

int32_t LitTileMap::RandomWallTile(bool plain) {
  if (!plain) {
    const int32_t r = Utility::Random::Next(100);
    if (r < 6) return 17;
    if (r < 16) return 25 + Utility::Random::Next(2);
    if (r < 19) return 27 + Utility::Random::Next(2);
  }
  return 21 + Utility::Random::Next(4);
}

bool LitTileMap::LoadMapFile(const std::string& name,
                             bool (LitTileMap::*load)(std::string_view, std::string*)) {
  const std::string path = "maps/" + name;
  const std::string file = plat::Resources::displayName(path);
  std::string why;
  const auto text = plat::Resources::loadText(path, why);
  if (text && (this->*load)(*text, &why)) return true;
  plat::log::error("Map \"" + gameObject().name() + "\": " + file + ": " + why);
  plat::log::warn("Map \"" + gameObject().name() + "\": the fallback room is used");
  return false;
}

void LitTileMap::StartLight() {
  Dark(_themeLightMin);
  Light(Vector2(float(State.X), float(State.Y)), _lightRadius);
  FindTorches();
}

}  // namespace Delve
