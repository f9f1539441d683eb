#include "tilemap/LitTileMap.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "platform/core/Assert.hpp"
#include "platform/core/Log.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/Utility.hpp"

namespace Delve {

// One cast's view of the map: the light values and the cell bits as plain arrays.
struct LitTileMap::Scan {
  int32_t* light = nullptr;
  int32_t* lit = nullptr;  // where the next cell leaving a resting value is listed
  const uint8_t* cells = nullptr;
  const ScanCell* table = nullptr;  // rows 0 .. `rows` - 1
  int32_t rows = 0;
  int32_t width = 0;
  int32_t x = 0, y = 0, r = 0;
  int32_t explored = 0, unexplored = 0;
  // The light area, [x0, x1) x [y0, y1).
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// An octant of one cast. A row of the scan (dy = -j) keeps one map coordinate fixed at
// fixed0 - j * fixedStep; along the row dx moves the other, so the cells of a row that lie in the
// light area are those with dx in [dxLo, dxHi].
struct LitTileMap::Octant {
  int32_t stepX = 0, stepY = 0;  // index offsets of a step in dx and in dy
  int32_t fixed0 = 0, fixedStep = 0, fixedLo = 0, fixedHi = 0;
  int32_t dxLo = 0, dxHi = 0;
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
    if (!_unsureAll && tile != _themeLightMin && tile != _themeLightMin + _lightExploredOffset &&
        State.Width > 0 && InLightArea(index % State.Width, index / State.Width)) {
      _unsure.push_back(index);
      LimitLists();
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
  auto bits = [&](int32_t index) { return uint8_t(Opaque(index) ? kOpaque : 0); };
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
  // Only the listed cells (all in the light area) can hold anything but the two resting values.
  for (const int32_t i : _unsure) values[i] = values[i] == m ? m : explored;
  // What was lit is what the next commit redraws.
  if (_redrawAll) {
    _unsure.clear();
  } else if (_darkened.empty()) {
    _darkened.swap(_unsure);
  } else {
    _darkened.insert(_darkened.end(), _unsure.begin(), _unsure.end());
    _unsure.clear();
  }
  LimitLists();
}

const LitTileMap::ScanCell* LitTileMap::Table(int32_t r, int32_t& rows) {
  // Rows past the map's larger side lie outside it whatever the view.
  rows = std::min(std::max(r, 0), std::max(State.Width, State.Height) + 1) + 1;
  std::vector<ScanCell>* table = &_bigTable;
  if (r >= 0 && size_t(r) < kCachedRadii) {
    if (_tables.size() <= size_t(r)) _tables.resize(size_t(r) + 1);
    table = &_tables[size_t(r)];
  } else if (_bigTableRadius != r) {
    _bigTable.clear();
    _bigTableRadius = r;
  }
  const size_t cells = size_t(rows) * size_t(rows + 1) / 2;
  if (table->size() >= cells) return table->data();
  for (size_t j = 0, i = 0; i < cells; ++j)
    for (int32_t dx = -int32_t(j); dx <= 0; ++dx, ++i) {
      if (i < table->size()) continue;
      const auto dy = -int32_t(j);
      ScanCell c;
      c.lSlope = (float(dx) - 0.5f) / (float(dy) + 0.5f);
      c.rSlope = (float(dx) + 0.5f) / (float(dy) - 0.5f);
      const int32_t level = LightLevel(dx * dx + dy * dy, r);
      // Level 0 lights nothing: no value is below the lowest int.
      c.value = level >= 1 ? _themeLightMin + _lightExploredOffset + level
                           : std::numeric_limits<int32_t>::min();
      table->push_back(c);
    }
  return table->data();
}

LitTileMap::Scan LitTileMap::MakeScan(int32_t x, int32_t y, int32_t r) {
  UpdateCells();
  Scan s;
  s.light = LightValues();
  s.cells = _cells.data();
  s.table = Table(r, s.rows);
  s.width = State.Width;
  s.x = x;
  s.y = y;
  s.r = r;
  s.unexplored = _themeLightMin;
  s.explored = _themeLightMin + _lightExploredOffset;
  s.x0 = s.y0 = _lightEdge;
  s.x1 = State.Width - _lightEdge;
  s.y1 = State.Height - _lightEdge;
  // Room to list every cell the cast can light (|dx|, |dy| < r); trimmed to the cells it did.
  const size_t reach = size_t(std::max(2 * int64_t(r) - 1, int64_t(0)));
  const size_t room = std::min(reach * reach, _cells.size()) + 1;
  const size_t listed = _unsure.size();
  _unsure.resize(listed + room);
  s.lit = _unsure.data() + listed;
  return s;
}

void LitTileMap::FinishScan(const Scan& s) {
  _unsure.resize(size_t(s.lit - _unsure.data()));
  // With any cell possibly unsure the list is not needed.
  if (_unsureAll) _unsure.clear();
  LimitLists();
}

bool LitTileMap::RunScan(Scan& s, int32_t radius, float start, float end, int32_t xx, int32_t xy,
                         int32_t yx, int32_t yy) {
  // The scan walks octants: one multiplier of each pair is 0, the other +1 or -1.
  const bool alongX = yx == 0 && xy == 0 && std::abs(xx) == 1 && std::abs(yy) == 1;
  const bool alongY = xx == 0 && yy == 0 && std::abs(xy) == 1 && std::abs(yx) == 1;
  if (!alongX && !alongY) return false;
  if (!s.light) return true;
  Octant o;
  o.stepX = xx + yx * s.width;
  o.stepY = xy + yy * s.width;
  // Along the row dx moves v = v0 + dx * a, within [lo, hi).
  int32_t v0, a, lo, hi;
  if (alongX) {
    o.fixed0 = s.y, o.fixedStep = yy, o.fixedLo = s.y0, o.fixedHi = s.y1;
    v0 = s.x, a = xx, lo = s.x0, hi = s.x1;
  } else {
    o.fixed0 = s.x, o.fixedStep = xy, o.fixedLo = s.x0, o.fixedHi = s.x1;
    v0 = s.y, a = yx, lo = s.y0, hi = s.y1;
  }
  o.dxLo = a > 0 ? lo - v0 : v0 - hi + 1;
  o.dxHi = a > 0 ? hi - 1 - v0 : v0 - lo;
  CastOctant(s, o, radius, start, end);
  return true;
}

void LitTileMap::EmitLightFrom(Vector2 p, int32_t radius) {
  EmitLightFrom(Utility::Truncate(p.x), Utility::Truncate(p.y), radius);
}

void LitTileMap::EmitLightFrom(int32_t x, int32_t y, int32_t radius) {
  Scan s = MakeScan(x, y, radius);
  for (int i = 0; i < 8; ++i)
    RunScan(s, 1, 1.0f, 0.0f, _fovOctants[0][i], _fovOctants[1][i], _fovOctants[2][i],
            _fovOctants[3][i]);
  FinishScan(s);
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
  const bool octant = RunScan(s, radius, start, end, xx, xy, yx, yy);
  FinishScan(s);
  if (!octant)
    plat::log::warn("Map \"" + gameObject().name() +
                    "\": EmitLightFromRecursive refused: the multipliers are not an octant's");
}

void LitTileMap::CastOctant(Scan& s, const Octant& o, int32_t radius, float start, float end) {
  if (start < end || radius > s.r) return;
  // Locals: stores to the light values cannot be taken for changes of these.
  const int32_t r = s.r, rows = s.rows, explored = s.explored, unexplored = s.unexplored;
  const int32_t stepX = o.stepX, stepY = o.stepY;
  int32_t* const light = s.light;
  const uint8_t* const cells = s.cells;
  const int32_t centre = s.x + s.y * s.width;
  int32_t* lit = s.lit;
  float newStart = 0;
  for (int32_t j = radius; j <= r; ++j) {
    // A row outside the light area lights nothing and changes nothing; past the area's far
    // side every further row is outside too.
    const int32_t fixed = o.fixed0 - j * o.fixedStep;
    if (fixed < o.fixedLo || fixed >= o.fixedHi) {
      if ((o.fixedStep > 0) == (fixed < o.fixedLo)) break;
      continue;
    }
    if (j >= rows) break;  // (the map's larger side is behind)
    bool blocked = false;
    // Cells before the area's part of the row are passed over as the scan would: they neither
    // light, cast shadow nor end a run of it.
    const int32_t from = std::max(-j, o.dxLo), to = std::min(0, o.dxHi);
    const ScanCell* cell = s.table + size_t(j) * size_t(j + 1) / 2 + size_t(from + j);
    int32_t dx = from;
    // The cells right of the window lead the row (the right slopes fall along it, and a start
    // moved by a run of shadow lies on them): past them only the left slope can end the row.
    while (dx <= to && start < cell->rSlope) ++dx, ++cell;
    int32_t index = centre + dx * stepX - j * stepY;
    for (; dx <= to; ++dx, ++cell, index += stepX) {
      const float lSlope = cell->lSlope, rSlope = cell->rSlope;
      if (lSlope < end) break;
      {
        // Raise the value; a cell leaving a resting value is listed for the next Darken.
        PLAT_ASSERT(index >= s.x0 + s.y0 * s.width && index <= s.x1 - 1 + (s.y1 - 1) * s.width,
                    "a cast's cell inside the light area");
        int32_t& v = light[index];
        const int32_t old = v, value = cell->value;
        const bool raise = old < value;
        v = raise ? value : old;
        *lit = index;
        lit += raise & ((old == unexplored) | (old == explored));
      }
      const bool opaque = cells[index] & kOpaque;
      if (blocked) {
        if (opaque) {
          newStart = rSlope;
          continue;
        }
        blocked = false;
        start = newStart;
        // The window has closed: nothing further out is seen through it.
        if (start < end) {
          s.lit = lit;
          return;
        }
      } else if (opaque && j < r) {
        blocked = true;
        s.lit = lit;
        CastOctant(s, o, j + 1, start, lSlope);
        lit = s.lit;
        newStart = rSlope;
      }
    }
    if (blocked) break;
  }
  s.lit = lit;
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
      // Light is cast only from a lit cell: the torch's own or one next to it.
      bool litNear = false;
      for (int32_t ny = y - 1; ny <= y + 1 && !litNear; ++ny)
        for (int32_t nx = x - 1; nx <= x + 1 && !litNear; ++nx)
          litNear = InsideMap(nx, ny) && IsLight(TileIndex(nx, ny));
      if (!litNear) continue;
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

void LitTileMap::StartLight() {
  Dark(_themeLightMin);
  Light(Vector2(float(State.X), float(State.Y)), _lightRadius);
  FindTorches();
}

}  // namespace Delve
