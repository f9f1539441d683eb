#include "tilemap/FreeTileMap.hpp"

#include "tilemap/Colors.hpp"
#include "tilemap/Utility.hpp"

using Delve::Color;
using Delve::Colors;
using Delve::Vector2;

void FreeTileMap::describe(plat::Describe<FreeTileMap>& d) {
  d.base<Delve::LitTileMap>().field("MapTmxToLoad", &FreeTileMap::MapTmxToLoad);
}

FreeTileMap::FreeTileMap() : LitTileMap(int32_t(Layer::Light), Light0, 3, 0) {}

int32_t FreeTileMap::Fore(int32_t index) const {
  if (State.Layers.size() <= size_t(Layer::Fore)) return -1;
  const auto& tiles = State.Layers[size_t(Layer::Fore)].Tiles;
  return index >= 0 && size_t(index) < tiles.size() ? tiles[size_t(index)] : -1;
}

int32_t FreeTileMap::Back(int32_t index) const {
  if (State.Layers.empty()) return -1;
  const auto& tiles = State.Layers[size_t(Layer::Back)].Tiles;
  return index >= 0 && size_t(index) < tiles.size() ? tiles[size_t(index)] : -1;
}

std::optional<std::vector<Delve::TileMap::Animation>> FreeTileMap::GetAnimations() {
  return std::vector<Animation>{
      {_torchSpeed, {{17, 18, 19, 20}}, false},
      {_bannerSpeed,
       {{50, 51, 52, 53, 54, 55}, {50, 50, 50, 50, 50, 50}, {55, 54, 53, 52, 51, 50}},
       false},
      {_bannerSpeed, {{56, 57, 58, 59, 60}, {56, 56, 56, 56, 56}, {60, 59, 58, 57, 56}}, false},
  };
}

bool FreeTileMap::IsWall(int32_t index) const {
  const int32_t t = Fore(index);
  return t >= WallTorch0 && t <= Wall7;
}
bool FreeTileMap::IsTorch(int32_t index) const {
  const int32_t t = Fore(index);
  return t >= WallTorch0 && t <= WallTorch3;
}
bool FreeTileMap::IsFloor(int32_t index) const {
  const int32_t t = Back(index);
  return t >= Floor0 && t <= FloorRoom5;
}

bool FreeTileMap::Blocked(int32_t index) { return IsWall(index) || IsDoorShut(index); }
bool FreeTileMap::IsDoorOpen(int32_t index) { return Fore(index) == DoorOpen; }
bool FreeTileMap::IsDoorShut(int32_t index) { return Fore(index) == DoorShut; }
bool FreeTileMap::IsStairDown(int32_t index) { return Fore(index) == StairsDown; }
bool FreeTileMap::IsStairUp(int32_t index) { return Fore(index) == StairsUp; }

void FreeTileMap::ToggleDoor(Vector2 p) {
  if (!InsideMap(p)) return;
  const int32_t index = TileIndex(p);
  if (!IsDoor(index)) return;
  SetTile(int32_t(Layer::Fore), index, IsDoorShut(index) ? DoorOpen : DoorShut,
          GetTileFlags(int32_t(Layer::Fore), index));
}

Color FreeTileMap::GetMapColor(int32_t x, int32_t y, bool screen) {
  const Color fallback = screen ? Color(1, 0, 1, 0.5f) : Color(0, 0, 0, 0);
  if (!InsideMap(x, y)) return fallback;
  const int32_t index = TileIndex(x, y);
  const bool lit = IsLight(index);
  if (!lit && !IsExplored(index)) return fallback;
  auto alpha = [](Color c, float a) { return Color(c.r, c.g, c.b, a); };
  if (IsStair(index)) return alpha(Colors::YellowLight, _bright);
  if (IsDoor(index)) return alpha(Colors::BlueLight, _bright);
  if (IsWall(index) && !screen) return alpha(Colors::GreyDark, _dim);
  if (IsFloor(index) && !screen) return alpha(Colors::Grey, lit ? _dim : _unlit);
  return fallback;
}

void FreeTileMap::Floor() { RoomFloor(int32_t(Layer::Back)); }
int32_t FreeTileMap::RandomWall(bool plain) { return RandomWallTile(plain); }
void FreeTileMap::Wall() { RoomWall(int32_t(Layer::Fore)); }
void FreeTileMap::Other() {
  RoomOther({int32_t(Layer::Back), int32_t(Layer::Fore), BannerA0, Bed, BannerB0, Table, Rug2,
             Chair0, DoorShut, StairsDown});
}

bool FreeTileMap::BuildMap() {
  if (!MapTmxToLoad.empty() && LoadMapFile(MapTmxToLoad, &Delve::TileMap::LoadTmx)) return true;
  Build(7, 7, 3, 3);
  Floor();
  Wall();
  Other();
  return MapTmxToLoad.empty();
}

void FreeTileMap::start() {
  BuildMap();
  StartOnMap();
}
