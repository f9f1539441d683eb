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

int32_t LitTileMap::LightAt(int32_t index) const {
  if (_lightLayer < 0 || size_t(_lightLayer) >= State.Layers.size()) return -1;
  const std::vector<int32_t>& tiles = State.Layers[size_t(_lightLayer)].Tiles;
  return index >= 0 && size_t(index) < tiles.size() ? tiles[size_t(index)] : -1;
}

void LitTileMap::SetLight(int32_t x, int32_t y, int32_t light, bool test) {
  if (!InLightArea(x, y)) return;
  const int32_t index = TileIndex(x, y);
  if (test && !(LightAt(index) < light)) return;
  SetTile(_lightLayer, index, light, TileFlags::Nothing, false, true);
  if (_litTracked && light > _themeLightMin + _lightExploredOffset) _lit.push_back(index);
}

void LitTileMap::Dark() { Dark(_themeLightMin); }

bool LitTileMap::Build(StateMap map) {
  _litTracked = false;
  _lit.clear();
  return TileMap::Build(std::move(map));
}

void LitTileMap::Dark(int32_t dark) {
  _litTracked = false;
  _lit.clear();
  for (int32_t y = 0; y < State.Height; ++y)
    for (int32_t x = 0; x < State.Width; ++x) SetLight(x, y, dark, false);
  // From here on every lit cell is one that SetLight wrote.
  _litTracked = dark <= _themeLightMin + _lightExploredOffset;
}

void LitTileMap::Darken() {
  const int32_t explored = _themeLightMin + _lightExploredOffset;
  // Cells already explored (or never seen) keep their value; only the last turn's light needs
  // turning into explored cells.
  auto darken = [&](int32_t index) {
    const int32_t v = LightAt(index);
    if (v != _themeLightMin && v != explored)
      SetLight(index % State.Width, index / State.Width, explored, false);
  };
  if (_litTracked) {
    std::vector<int32_t> lit;
    lit.swap(_lit);
    for (const int32_t index : lit) darken(index);
    lit.clear();
    _lit.swap(lit);  // keep the storage
    return;
  }
  for (int32_t y = 0; y < State.Height; ++y)
    for (int32_t x = 0; x < State.Width; ++x) darken(TileIndex(x, y));
}

const std::vector<int8_t>& LitTileMap::Levels(int32_t r) {
  if (r != _levelsRadius) {
    _levelsRadius = r;
    _levels.assign(size_t(std::max(r, 0)) * size_t(std::max(r, 0)), 0);
    for (size_t d2 = 0; d2 < _levels.size(); ++d2)
      _levels[d2] = static_cast<int8_t>(LightLevel(int32_t(d2), r));
  }
  return _levels;
}

void LitTileMap::EmitLightFrom(Vector2 p, int32_t radius) {
  EmitLightFrom(Utility::Truncate(p.x), Utility::Truncate(p.y), radius);
}

void LitTileMap::EmitLightFrom(int32_t x, int32_t y, int32_t radius) {
  for (int i = 0; i < 8; ++i)
    EmitLightFromRecursive(x, y, 1, radius, 1.0f, 0.0f, _fovOctants[0][i], _fovOctants[1][i],
                           _fovOctants[2][i], _fovOctants[3][i]);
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
  if (start < end || radius > maxRadius) return;
  const int32_t r = maxRadius;
  float newStart = 0;
  for (int32_t j = radius; j <= r; ++j) {
    bool blocked = false;
    const int32_t dy = -j;
    for (int32_t dx = -j; dx <= 0; ++dx) {
      const int32_t cx = x + dx * xx + dy * xy, cy = y + dx * yx + dy * yy;
      const float lSlope = (float(dx) - 0.5f) / (float(dy) + 0.5f);
      const float rSlope = (float(dx) + 0.5f) / (float(dy) - 0.5f);
      if (start < rSlope) continue;
      if (lSlope < end) break;
      const int32_t ddx = cx - x, ddy = cy - y, d2 = ddx * ddx + ddy * ddy;
      const std::vector<int8_t>& levels = Levels(r);
      const int32_t level = size_t(d2) < levels.size() ? levels[size_t(d2)] : 0;
      if (level >= 1) SetLight(cx, cy, _themeLightMin + _lightExploredOffset + level, true);
      // Cells outside the light area neither cast shadow nor end a run of it.
      if (!InLightArea(cx, cy)) continue;
      const bool opaque = Opaque(cx, cy);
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
        EmitLightFromRecursive(x, y, j + 1, r, start, lSlope, xx, xy, yx, yy);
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
  if (size_t(_lightLayer) < State.Layers.size()) Commit(_lightLayer);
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
