#include "tilemap/FreeTileMap.hpp"

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/Utility.hpp"

using Delve::Color;
using Delve::Colors;
using Delve::Vector2;

void FreeTileMap::describe(plat::Describe<FreeTileMap>& d) {
  d.base<Delve::LitTileMap>().field("MapTmxToLoad", &FreeTileMap::MapTmxToLoad);
}

FreeTileMap::FreeTileMap() : LitTileMap(int32_t(Layer::Light), Light0, 3) {}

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

void FreeTileMap::Floor() {
  for (int32_t y = 0; y < State.Height; ++y)
    for (int32_t x = 0; x < State.Width; ++x)
      SetTile(int32_t(Layer::Back), x, y, Delve::Utility::Random::Next(6));
}

int32_t FreeTileMap::RandomWall(bool plain) {
  if (!plain) {
    const int32_t r = Delve::Utility::Random::Next(100);
    if (r < 6) return WallTorch0;
    if (r < 16) return Delve::Utility::Random::NextBool() ? Wall4 : Wall5;
    if (r < 19) return Delve::Utility::Random::NextBool() ? Wall6 : Wall7;
  }
  return Wall0 + Delve::Utility::Random::Next(4);
}

void FreeTileMap::Wall() {
  const int32_t w = State.Width, h = State.Height;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1)
        SetTile(int32_t(Layer::Fore), x, y, RandomWall(false));
}

void FreeTileMap::Other() {
  const auto fore = int32_t(Layer::Fore);
  const struct {
    int32_t x, y, tile;
  } items[] = {{2, 5, BannerA0}, {3, 5, Bed},    {4, 5, BannerB0}, {2, 4, Table},
               {3, 4, Rug2},     {4, 4, Chair0}, {1, 2, DoorShut}};
  for (const auto& i : items) SetTile(fore, i.x, i.y, i.tile);
  for (int32_t x = 2; x <= State.Width - 2; ++x) SetTile(fore, x, 2, RandomWall(false));
  SetTile(fore, State.Width - 2, 1, StairsDown);
}

bool FreeTileMap::BuildMap() {
  if (!MapTmxToLoad.empty()) {
    const std::string path = "maps/" + MapTmxToLoad;
    const auto text = plat::Resources::loadText(path);
    if (text && LoadTmx(*text)) return true;
    if (!text)
      plat::log::error("FreeTileMap \"" + gameObject().name() +
                       "\": " + plat::Resources::displayName(path) + " cannot be read");
    plat::log::warn("FreeTileMap \"" + gameObject().name() + "\": the fallback room is used");
  }
  Build(7, 7, 3, 3);
  Floor();
  Wall();
  Other();
  return MapTmxToLoad.empty();
}

void FreeTileMap::start() {
  BuildMap();
  Delve::Manager* manager = Delve::Manager::Instance();
  const Vector2 at(float(State.X), float(State.Y));
  if (manager) {
    for (plat::Component* c : {static_cast<plat::Component*>(manager->Character.get()),
                               static_cast<plat::Component*>(manager->Indicator.get())})
      if (c) {
        const Delve::Vector3 p = c->transform().localPosition();
        c->transform().setLocalPosition({at.x, at.y, p.z});
      }
    manager->CenterOnCharacter(false);
    if (PathFinder* finder = manager->PathFinder.get()) finder->ReachableFrom(at);
  }
  StartLight();
}
