#pragma once
// A tile-map scene built by code: the map camera, a map of the given test class, the manager,
// the hero, the tap indicator (two sprites), the path finder with its marker pool and the
// minimap. Rooms are drawn from text rows, top row first: '#' wall, '+' shut door, '/' open
// door, '>' stairs down, '.' floor.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/testing/Harness.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/MiniMap.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/Pool.hpp"
#include "tilemap/TileMap.hpp"

namespace Delve::testing {

// Layer 0 holds the room: 1 wall, 2 shut door, 3 open door, 4 stairs down, 0 floor.
class RoomMap : public TileMap {
  PLAT_COMPONENT_NAMED(RoomMap, "Test.RoomMap")
 public:
  enum : int32_t { Floor = 0, Wall = 1, Shut = 2, Open = 3, Stairs = 4 };
  using TileMap::Blocked;
  using TileMap::GetMapColor;
  using TileMap::IsDoorOpen;
  using TileMap::IsDoorShut;
  using TileMap::IsStairDown;
  bool Blocked(int32_t index) override { return GetTile(0, index) == Wall || IsDoorShut(index); }
  bool IsDoorOpen(int32_t index) override { return GetTile(0, index) == Open; }
  bool IsDoorShut(int32_t index) override { return GetTile(0, index) == Shut; }
  bool IsStairDown(int32_t index) override { return GetTile(0, index) == Stairs; }
  void ToggleDoor(Vector2 p) override {
    if (!InsideMap(p) || !IsDoor(TileIndex(p))) return;
    SetTile(0, TileIndex(p), IsDoorShut(TileIndex(p)) ? Open : Shut);
  }
  // The minimap colour: white on the view's outline, else by kind.
  Color GetMapColor(int32_t x, int32_t y, bool screen) override {
    if (screen) return {1, 1, 1, 1};
    return Blocked(x, y) ? Color(0, 0, 0, 1) : Color(0.5f, 0.5f, 0.5f, 1);
  }
  int32_t turns = 0;
  void Turn() override { ++turns; }

  // Rows top first; every row as wide as the first.
  void Draw(const std::vector<std::string>& rows) {
    const auto h = static_cast<int32_t>(rows.size()), w = static_cast<int32_t>(rows[0].size());
    Build(w, h);
    for (int32_t r = 0; r < h; ++r)
      for (int32_t x = 0; x < w; ++x) {
        const char c = rows[size_t(r)][size_t(x)];
        const int32_t tile = c == '#'   ? Wall
                             : c == '+' ? Shut
                             : c == '/' ? Open
                             : c == '>' ? Stairs
                                        : Floor;
        SetTile(0, x, h - 1 - r, tile, TileFlags::Nothing, false);
      }
    Commit();
  }
  // A w x h room walled on its outer ring.
  void Room(int32_t w, int32_t h) {
    std::vector<std::string> rows(size_t(h), "#" + std::string(size_t(w - 2), '.') + "#");
    rows.front() = rows.back() = std::string(size_t(w), '#');
    Draw(rows);
  }
};

// The scene around a map of class M (the test room by default).
template <class M>
struct SceneOf {
  explicit SceneOf(plat::testing::HarnessOptions o = {}) : h(o) {
    plat::GameObject& cam = h.make("Main Camera");
    cam.setTag("MainCamera");
    cam.transform().setLocalPosition({0, 0, -10});
    camera = &cam.addComponent<plat::Camera>();

    plat::GameObject& mapObj = h.make("Map");
    mapObj.transform().setLocalPosition({-0.5f, -0.5f, 0});
    map = &mapObj.addComponent<M>();
    map->LayerNames = {"Room"};

    plat::GameObject& templates = h.make("Templates");
    templates.setActive(false);
    plat::GameObject& marker = h.make("Marker", &templates);
    marker.addComponent<plat::SpriteRenderer>();

    plat::GameObject& finderObj = h.make("PathFinder");
    finderObj.setActive(false);
    pool = &finderObj.addComponent<Pool>();
    pool->_prefab = plat::Ref<plat::GameObject>(marker);
    finder = &finderObj.addComponent<PathFinder>();
    finder->Map = plat::Ref<TileMap>(map);
    finderObj.setActive(true);

    plat::GameObject& indicatorObj = h.make("Indicator");
    indicator = &indicatorObj.addComponent<Indicator>();
    indicator->Back = plat::Ref<plat::SpriteRenderer>(
        h.make("Back", &indicatorObj).addComponent<plat::SpriteRenderer>());
    indicator->Fore = plat::Ref<plat::SpriteRenderer>(
        h.make("Fore", &indicatorObj).addComponent<plat::SpriteRenderer>());

    plat::GameObject& heroObj = h.make("Hero");
    hero = &heroObj.addComponent<Mob>();

    plat::GameObject& miniObj = h.make("MiniMap");
    miniObj.setActive(false);
    miniObj.addComponent<plat::SpriteRenderer>();
    minimap = &miniObj.addComponent<MiniMap>();
    miniObj.setActive(true);

    plat::GameObject& managerObj = h.make("Manager");
    managerObj.setActive(false);
    manager = &managerObj.addComponent<Manager>();
    manager->GameCamera = plat::Ref<plat::Camera>(camera);
    manager->Character = plat::Ref<Mob>(hero);
    manager->TileMap = plat::Ref<TileMap>(map);
    manager->Indicator = plat::Ref<Indicator>(indicator);
    manager->PathFinder = plat::Ref<PathFinder>(finder);
  }
  // Places the hero, floods from it and starts the manager (its first turn comes a tick later).
  void Start(Vector2 heroAt) {
    hero->transform().setLocalPosition({heroAt.x, heroAt.y, 0});
    finder->ReachableFrom(heroAt);
    manager->gameObject().setActive(true);
  }
  // The active markers under the path finder, in child order.
  std::vector<plat::GameObject*> Markers() const {
    std::vector<plat::GameObject*> out;
    plat::Transform& t = finder->transform();
    for (int i = 0; i < t.childCount(); ++i)
      if (t.child(i)->gameObject().activeInHierarchy()) out.push_back(&t.child(i)->gameObject());
    return out;
  }
  Vector2 HeroAt() const { return hero->Position(); }
  std::vector<Vector2> Path() const { return *finder->Path; }

  plat::testing::Harness h;
  plat::Camera* camera = nullptr;
  M* map = nullptr;
  Pool* pool = nullptr;
  PathFinder* finder = nullptr;
  Indicator* indicator = nullptr;
  Mob* hero = nullptr;
  MiniMap* minimap = nullptr;
  Manager* manager = nullptr;
};

using Scene = SceneOf<RoomMap>;

}  // namespace Delve::testing
