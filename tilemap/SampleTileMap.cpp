/*
 * Classifies map cells by the tile ids on the back and fore layers and prepares the map at scene
 * start. start() gets the map through BuildMap(), then places the actors, has the reachable cells
 * flooded and starts the light. The cell tests read the current tiles, so a toggled door needs no
 * state of its own. Derived maps shape the answers through _kind and the virtual hooks.
 */
#include "tilemap/SampleTileMap.hpp"

#include <algorithm>

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/Transform.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/Utility.hpp"

namespace Delve {

namespace {

// The room pieces both sheets share.
enum RoomPiece : int32_t {
  FloorLast = 11,
  DoorShut = 14,
  DoorOpen = 15,
  // Torches sit directly before the other walls, so IsWall() can test 17 to 28 as one range.
  WallTorchFirst = 17,
  WallTorchLast = 20,
  WallFirst = 21,
  WallLast = 28,
};

bool In(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

}  // namespace

// The base is initialised first, so its numbers are read from kind before kind is moved into
// _kind.
SampleTileMap::SampleTileMap(Kind kind)
    : LitTileMap(kind.light, kind.lightMin, kind.lightRadius, kind.lightEdge),
      _kind(std::move(kind)) {}

// Gives -1 for a missing layer or an index outside it. That value lies in none of the room-piece
// ranges, so those tests answer no.
int32_t SampleTileMap::At(int32_t layer, int32_t index) const {
  if (layer < 0 || State.Layers.size() <= size_t(layer)) return -1;
  const auto& tiles = State.Layers[size_t(layer)].Tiles;
  return index >= 0 && size_t(index) < tiles.size() ? tiles[size_t(index)] : -1;
}

bool SampleTileMap::IsWall(int32_t index) const {
  return In(Fore(index), WallTorchFirst, WallLast) || IsOtherWall(index);
}
bool SampleTileMap::IsTorch(int32_t index) const {
  return In(Fore(index), WallTorchFirst, WallTorchLast);
}
bool SampleTileMap::IsFloor(int32_t index) const {
  return In(Back(index), 0, FloorLast) || IsOtherFloor(index);
}

bool SampleTileMap::IsDoorOpen(int32_t index) { return Fore(index) == DoorOpen; }
bool SampleTileMap::IsDoorShut(int32_t index) { return Fore(index) == DoorShut; }
bool SampleTileMap::IsStairDown(int32_t index) {
  const int32_t t = Fore(index);
  return std::find(_kind.stairsDown.begin(), _kind.stairsDown.end(), t) != _kind.stairsDown.end();
}
bool SampleTileMap::IsStairUp(int32_t index) {
  const int32_t t = Fore(index);
  return std::find(_kind.stairsUp.begin(), _kind.stairsUp.end(), t) != _kind.stairsUp.end();
}

void SampleTileMap::ToggleDoor(Vector2 p) {
  if (!InsideMap(p)) return;
  const int32_t index = TileIndex(p);
  const bool shut = IsDoorShut(index);
  if (!shut && !IsDoorOpen(index)) return;
  // The cell's present flags are handed back in with the new id.
  SetTile(_kind.fore, index, shut ? DoorOpen : DoorShut, GetTileFlags(_kind.fore, index));
}

// The first match decides, so stairs and doors win over walls. A lit floor gets alpha 0.5 and one
// only explored 0.333, while walls get 0.5 either way. With screen set, walls and floors drop
// through to the half-transparent magenta unless OtherMapColor() claims them.
Color SampleTileMap::GetMapColor(int32_t x, int32_t y, bool screen) {
  const Color fallback = screen ? Color(1, 0, 1, 0.5f) : Color(0, 0, 0, 0);
  if (!InsideMap(x, y)) return fallback;
  const int32_t index = TileIndex(x, y);
  const bool lit = IsLight(index);
  if (!lit && !IsExplored(index)) return fallback;
  auto alpha = [](Color c, float a) { return Color(c.r, c.g, c.b, a); };
  if (IsStair(index)) return alpha(Colors::YellowLight, _bright);
  if (IsDoor(index)) return alpha(Colors::BlueLight, _bright);
  if (IsWall(index) && !screen) return alpha(Colors::GreyDark, _dim);
  if (const std::optional<Color> own = OtherMapColor(index, screen)) return *own;
  if (IsFloor(index) && !screen) return alpha(Colors::Grey, lit ? _dim : _unlit);
  return fallback;
}

void SampleTileMap::Floor() {
  for (int32_t y = 0; y < State.Height; ++y)
    for (int32_t x = 0; x < State.Width; ++x)
      SetTile(_kind.back, x, y, Utility::Random::Next(6));
}

void SampleTileMap::Wall() {
  const int32_t w = State.Width, h = State.Height;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      if (x == 0 || y == 0 || x == w - 1 || y == h - 1) SetTile(_kind.fore, x, y, RandomWall(false));
}

void SampleTileMap::Other() {
  const struct {
    int32_t x, y, tile;
  } items[] = {{2, 5, _kind.bannerA}, {3, 5, _kind.bed},   {4, 5, _kind.bannerB},
               {2, 4, _kind.table},   {3, 4, _kind.rug},   {4, 4, _kind.chair},
               {1, 2, DoorShut}};
  for (const auto& i : items) SetTile(_kind.fore, i.x, i.y, i.tile);
  // At width 7 this walls x 2 to 5. Together with the door at (1, 2) it closes off row 1, where
  // the stairs go to (5, 1).
  for (int32_t x = 2; x <= State.Width - 2; ++x) SetTile(_kind.fore, x, 2, RandomWall(false));
  if (!_kind.stairsDown.empty()) SetTile(_kind.fore, State.Width - 2, 1, _kind.stairsDown.front());
}

int32_t SampleTileMap::RandomWall(bool plain) {
  if (!plain) {
    // One roll is held against running limits: 0 to 5, 6 to 15 and 16 to 18, with the other 81
    // values falling through to a plain wall. A roll of 17 gives 27 or 28.
    const int32_t r = Utility::Random::Next(100);
    if (r < 6) return WallTorchFirst;
    if (r < 16) return 25 + Utility::Random::Next(2);
    if (r < 19) return 27 + Utility::Random::Next(2);
  }
  return WallFirst + Utility::Random::Next(4);
}

// The result and loaded answer different questions. An empty name returns true with loaded false,
// a usable file returns true with loaded true, and a failed file returns false with loaded false.
bool SampleTileMap::BuildMapFrom(const std::string& name,
                                 bool (TileMap::*load)(std::string_view, std::string*),
                                 bool& loaded) {
  loaded = false;
  if (!name.empty()) {
    const std::string path = "maps/" + name;
    std::string why;
    const auto text = plat::Resources::loadText(path, why);
    if (text && (this->*load)(*text, &why)) return loaded = true;
    plat::log::error("Map \"" + gameObject().name() + "\": " +
                     plat::Resources::displayName(path) + ": " + why);
    plat::log::warn("Map \"" + gameObject().name() + "\": the fallback room is used");
  }
  // Build() goes first because the three calls after it take their sizes from State.
  Build(7, 7, 3, 3);
  Floor();
  Wall();
  Other();
  return name.empty();
}

void SampleTileMap::start() {
  BuildMap();
  // The hero and the tap indicator on the start cell, the camera over it, the reachable cells
  // flooded from it, then the light.
  const Vector2 at(float(State.X), float(State.Y));
  if (Manager* manager = Manager::Instance()) {
    // Casting the null pointer of an absent actor gives null again, which the test in the loop
    // skips.
    for (plat::Component* c : {static_cast<plat::Component*>(manager->Character.get()),
                               static_cast<plat::Component*>(manager->Indicator.get())})
      if (c) {
        const Vector3 p = c->transform().localPosition();
        c->transform().setLocalPosition({at.x, at.y, p.z});
      }
    manager->CenterOnCharacter(false);
    // This rebuilds the finder's grid from the map's tiles, so it has to come after BuildMap().
    if (PathFinder* finder = manager->PathFinder.get()) finder->ReachableFrom(at);
  }
  StartLight();
}

}  // namespace Delve
