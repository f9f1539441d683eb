#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>

#include "SceneFixture.hpp"
#include "tilemap/FreeTileMap.hpp"

namespace Delve {
namespace {

TEST(LightLevels, TheTableOfEveryRadius) {
  const std::map<int, std::map<int, int>> table = {
      {1, {}},
      {2, {{1, 18}, {2, 14}}},
      {3, {{1, 21}, {2, 18}, {4, 13}, {5, 12}, {8, 9}}},
      {4, {{1, 22}, {2, 19}, {4, 16}, {5, 14}, {8, 11}, {9, 10}, {10, 10}, {13, 8}}},
      {5,
       {{1, 22},
        {2, 20},
        {4, 17},
        {5, 16},
        {8, 13},
        {9, 12},
        {10, 12},
        {13, 10},
        {16, 8},
        {17, 8},
        {18, 8},
        {20, 7}}},
      {7, {{1, 23},  {2, 21},  {4, 19},  {5, 18}, {8, 15}, {9, 15}, {10, 14}, {13, 12},
           {16, 11}, {17, 11}, {18, 10}, {20, 9}, {25, 8}, {26, 8}, {29, 7},  {32, 7},
           {34, 6},  {36, 6},  {37, 6},  {40, 6}, {41, 5}, {45, 5}}},
  };
  for (const auto& [r, levels] : table) {
    // Every squared distance of a cell within the radius.
    std::set<int> d2s;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (dx * dx + dy * dy > 0 && dx * dx + dy * dy < r * r) d2s.insert(dx * dx + dy * dy);
    std::map<int, int> got;
    for (int d2 : d2s) got[d2] = LitTileMap::LightLevel(d2, r);
    EXPECT_EQ(got, levels) << "radius " << r;
    EXPECT_EQ(LitTileMap::LightLevel(r * r, r), 0);
  }
  EXPECT_EQ(LitTileMap::LightLevel(1, 13) <= 24, true);
}

// A dungeon built by code: floor everywhere, walls where the picture has '#', torches 'T',
// shut doors '+'; top row first.
class LightTest : public ::testing::Test {
 protected:
  FreeTileMap& Map(const std::vector<std::string>& rows) {
    plat::GameObject& obj = h.make("Dungeon");
    obj.setActive(false);
    FreeTileMap& map = obj.addComponent<FreeTileMap>();
    map.LayerNames = {"Back", "Fore", "Light"};
    auto sheet = std::make_shared<TileSheet>();
    sheet->Width = 512;
    sheet->Height = 64;
    map.Sheet = sheet;
    obj.setActive(true);  // its start (the fallback room) would come with a frame; none runs
    const auto hgt = int32_t(rows.size()), w = int32_t(rows[0].size());
    map.Build(w, hgt);
    for (int32_t r = 0; r < hgt; ++r)
      for (int32_t x = 0; x < w; ++x) {
        const int32_t y = hgt - 1 - r;
        map.SetTile(0, x, y, FreeTileMap::Floor0, false);
        const char c = rows[size_t(r)][size_t(x)];
        const int32_t fore = c == '#'   ? FreeTileMap::Wall0
                             : c == 'T' ? FreeTileMap::WallTorch0
                             : c == '+' ? FreeTileMap::DoorShut
                                        : -1;
        map.SetTile(1, x, y, fore, false);
      }
    map.Dark();
    map.Commit();
    return map;
  }
  static std::vector<std::string> Open(int n) {
    return std::vector<std::string>(size_t(n), std::string(size_t(n), '.'));
  }
  int Light(FreeTileMap& m, int x, int y) { return m.GetTile(2, x, y); }

  plat::testing::Harness h;
};

TEST_F(LightTest, RadiusThreeAroundTheHero) {
  FreeTileMap& map = Map(Open(9));
  map.EmitLightFrom(4, 4, 3);
  EXPECT_EQ(Light(map, 4, 4), 95);
  EXPECT_EQ(Light(map, 5, 4), 92);
  EXPECT_EQ(Light(map, 4, 3), 92);
  EXPECT_EQ(Light(map, 5, 5), 89);
  EXPECT_EQ(Light(map, 3, 3), 89);
  EXPECT_EQ(Light(map, 6, 4), 84);
  EXPECT_EQ(Light(map, 4, 2), 84);
  EXPECT_EQ(Light(map, 7, 4), 64);  // (3, 0) away: not lit
  EXPECT_EQ(Light(map, 6, 6), 80);  // d2 = 8
  // Radius 1 lights only the source.
  map.Dark();
  map.EmitLightFrom(4, 4, 1);
  EXPECT_EQ(Light(map, 4, 4), 95);
  EXPECT_EQ(Light(map, 5, 4), 64);
  // Writes only ever raise a value.
  map.SetLight(5, 4, 90, true);
  map.SetLight(5, 4, 80, true);
  EXPECT_EQ(Light(map, 5, 4), 90);
  map.SetLight(5, 4, 70, false);
  EXPECT_EQ(Light(map, 5, 4), 70);
}

TEST_F(LightTest, WallsAreLitButCastShadowAndWindowsCloseBehindCorners) {
  std::vector<std::string> rows = Open(9);
  rows[8 - 4][6] = '#';  // a wall at (6, 4), two east of the source (4, 4)
  FreeTileMap& map = Map(rows);
  map.EmitLightFrom(4, 4, 5);
  EXPECT_GT(Light(map, 6, 4), 71);  // the wall itself is lit
  EXPECT_EQ(Light(map, 7, 4), 64);  // the cell behind it is not
  EXPECT_EQ(Light(map, 8, 4), 64);
  EXPECT_GT(Light(map, 7, 6), 71);  // off the line of sight it is

  // The window closes mid-row: view (7, 7), radius 7, walls at (5, 4) and (3, 3): nothing
  // behind both corners is lit, (3, 2) in particular.
  std::vector<std::string> corner = Open(15);
  corner[14 - 4][5] = '#';
  corner[14 - 3][3] = '#';
  FreeTileMap& second = Map(corner);
  second.EmitLightFrom(7, 7, 7);
  EXPECT_FALSE(second.IsLight(3, 2));
  EXPECT_TRUE(second.IsLight(3, 3));  // the wall in view
}

TEST_F(LightTest, ExploredMemoryAndOneLightUploadPerTurn) {
  FreeTileMap& map = Map(Open(12));
  map.Light({2, 2}, 3);
  EXPECT_TRUE(map.IsLight(3, 2));
  const auto uploads = [&] {
    const auto& mesh = map.GetLayer(2)->mesh;
    return mesh == map.Mesh ? 0 : int64_t(mesh->version() - map.Mesh->version());
  };
  const int64_t before = uploads();
  const int64_t backBefore = map.GetLayer(0)->mesh->version();
  map.Light({8, 8}, 3);
  EXPECT_EQ(uploads(), before + 1);
  EXPECT_EQ(map.GetLayer(0)->mesh->version(), backBefore);
  // Lit last turn, out of view now: explored; never lit: unexplored; lit now: lit.
  EXPECT_TRUE(map.IsExplored(map.TileIndex(3, 2)));
  EXPECT_EQ(Light(map, 3, 2), 71);
  EXPECT_EQ(Light(map, 11, 0), 64);
  EXPECT_TRUE(map.IsLight(8, 9));
  map.Light({8, 8}, 3);
  EXPECT_EQ(Light(map, 3, 2), 71);  // stays explored, never back to unexplored
  EXPECT_EQ(uploads(), before + 2);
}

// Darken turns every cell that is not unexplored into explored, however the cell got its value.
TEST_F(LightTest, DarkenTurnsEveryCellThatIsNotUnexplored) {
  const struct {
    const char* setUp;
    std::function<void(FreeTileMap&)> apply;
  } cases[] = {
      {"Dark(m - 1)", [](FreeTileMap& m) { m.Dark(m.LightMin() - 1); }},
      {"TileMap::Clear()", [](FreeTileMap& m) { m.Clear(); }},
      {"a direct SetTile", [](FreeTileMap& m) { m.SetTile(2, 4, 4, 84, false); }},
      {"a lit turn", [](FreeTileMap& m) { m.Light({4, 4}, 3); }},
  };
  for (const auto& c : cases) {
    FreeTileMap& map = Map(Open(9));
    map.Light({1, 1}, 1);  // the corner was seen
    map.Darken();
    c.apply(map);
    map.Darken();
    EXPECT_EQ(Light(map, 4, 4), 71) << c.setUp;
    EXPECT_EQ(Light(map, 1, 1), 71) << c.setUp;
    // A cell that held unexplored stays so (Clear and Dark(m - 1) leave none).
    const bool wiped =
        std::string(c.setUp) != "a direct SetTile" && std::string(c.setUp) != "a lit turn";
    EXPECT_EQ(Light(map, 8, 8), wiped ? 71 : 64) << c.setUp;
    // The turn after is the ordinary one.
    map.Light({8, 0}, 3);
    EXPECT_EQ(Light(map, 4, 4), 71) << c.setUp;
    EXPECT_EQ(Light(map, 8, 0), 95) << c.setUp;
  }
}

// The light layer's picture is redrawn from the light values once per commit, only where they
// changed: whatever writes them, the UVs always show the state after a commit.
TEST_F(LightTest, TheLightLayerShowsItsValuesAfterEveryCommit) {
  std::vector<std::string> rows = Open(16);
  for (int i = 0; i < 16; ++i) rows[size_t(i)][size_t((i * 7) % 16)] = '#';
  rows[3][5] = 'T';
  rows[9][2] = '+';
  FreeTileMap& map = Map(rows);
  map.FindTorches();
  const TileSheet& sheet = *map.Sheet;
  auto expectShown = [&](int step) {
    const std::vector<Vector2>& uv = map.GetLayer(2)->mesh->uv();
    for (int32_t i = 0; i < 16 * 16; ++i) {
      Vector2 want[4];
      TileMap::TileUvs(map.GetTile(2, i), map.GetTileFlags(2, i), sheet.PixelsPerUnit,
                       sheet.Width, sheet.Height, want);
      for (int k = 0; k < 4; ++k)
        ASSERT_EQ(uv[size_t(i) * 4 + size_t(k)], want[k]) << "step " << step << ", cell " << i;
    }
  };
  std::mt19937 random(3);
  for (int step = 0; step < 80; ++step) {
    const int x = int(random() % 16), y = int(random() % 16);
    switch (random() % 8) {
      case 0: map.Clear(); break;
      case 1: map.Dark(int32_t(random() % 100)); break;
      case 2: map.SetTile(2, x, y, int32_t(random() % 100), false); break;
      case 3: map.SetLight(x, y, int32_t(random() % 100), random() % 2 == 0); break;
      case 4: map.ToggleDoor({2, 6}); break;
      default: break;
    }
    map.Light(Vector2(float(x), float(y)), int32_t(1 + random() % 9));
    expectShown(step);
  }
}

TEST_F(LightTest, TorchesShineIntoLitRoomsOnly) {
  // A torch in the north wall of a room; its floor neighbour south of it.
  const std::vector<std::string> rows = {"##########", "#T########", "#........#",
                                         "#........#", "#........#", "##########"};
  FreeTileMap& map = Map(rows);
  map.FindTorches();
  ASSERT_EQ(map.Torches(), std::vector<int32_t>{map.TileIndex(1, 4)});
  // The cell in front of the torch (1, 3) is unlit: the torch adds nothing even if in view.
  map.Light({8, 1}, 3);
  EXPECT_FALSE(map.IsLight(1, 3));
  EXPECT_FALSE(map.IsLight(2, 2));
  // With the hero close the cell in front is lit, and the torch casts light from it: that cell
  // becomes a light source.
  map.Light({3, 2}, 3);
  EXPECT_EQ(Light(map, 1, 3), 95);
  // A corner torch with walls on all four sides casts from a floor cell diagonally in front
  // of it (here south-east), once that cell is lit.
  const std::vector<std::string> cornerRows = {"#######", "#T#####", "##.....", "##.....",
                                               "#######"};
  FreeTileMap& corner = Map(cornerRows);
  corner.FindTorches();
  corner.Light({5, 2}, 4);
  EXPECT_EQ(Light(corner, 2, 2), 95);  // the hero alone gives it level 10 (81)
  EXPECT_EQ(Light(corner, 5, 2), 95);
  // Torch radius: 1 to 5, every turn anew.
  std::set<int32_t> radii;
  for (int i = 0; i < 200; ++i) radii.insert(LitTileMap::RandomTorchRadius());
  EXPECT_EQ(radii, (std::set<int32_t>{1, 2, 3, 4, 5}));
}

TEST_F(LightTest, TheMapStartsDarkLitAroundItsStartWithoutTorchLight) {
  // The fallback room: torches (6 % of walls) are found only after the first light.
  FreeTileMap& map = Map(Open(3));
  map.Build(7, 7, 3, 3);
  map.Floor();
  map.Wall();
  map.Other();
  EXPECT_EQ(map.GetTile(1, 1, 2), FreeTileMap::DoorShut);
  EXPECT_EQ(map.GetTile(1, 5, 1), FreeTileMap::StairsDown);
  EXPECT_EQ(map.GetTile(1, 3, 5), FreeTileMap::Bed);
  EXPECT_TRUE(map.Blocked(3, 2));   // the wall across the room
  EXPECT_FALSE(map.Blocked(3, 4));  // the rug
  map.Dark();
  map.Light({3, 3}, 3);
  EXPECT_EQ(map.GetTile(2, 3, 3), 95);
  EXPECT_EQ(map.GetTile(2, 5, 1), 64);  // behind the wall
}

TEST(DungeonRules, DoorsStairsFurnitureAndMapColours) {
  plat::testing::Harness h;
  plat::GameObject& obj = h.make("Dungeon");
  FreeTileMap& map = obj.addComponent<FreeTileMap>();
  map.LayerNames = {"Back", "Fore", "Light"};
  map.Build(8, 1);
  const int32_t fore[] = {FreeTileMap::DoorShut,   FreeTileMap::DoorOpen,  FreeTileMap::DoorBroke,
                          FreeTileMap::StairsDown, FreeTileMap::Wall3,     FreeTileMap::Rug0,
                          FreeTileMap::BannerB4,   FreeTileMap::WallTorch3};
  for (int32_t x = 0; x < 8; ++x) {
    map.SetTile(0, x, 0, FreeTileMap::Floor0);
    map.SetTile(1, x, 0, fore[x]);
  }
  const bool blocked[] = {true, false, false, false, true, false, false, true};
  const bool door[] = {true, true, false, false, false, false, false, false};
  for (int32_t x = 0; x < 8; ++x) {
    EXPECT_EQ(map.Blocked(x, 0), blocked[x]) << x;
    EXPECT_EQ(map.IsDoor(x, 0), door[x]) << x;
  }
  EXPECT_TRUE(map.IsStairDown(3, 0));
  EXPECT_TRUE(map.IsTorch(7, 0));
  EXPECT_TRUE(map.IsWall(7, 0));
  // Doors toggle; anything else is left alone.
  map.ToggleDoor({0, 0});
  map.ToggleDoor({1, 0});
  map.ToggleDoor({2, 0});
  map.ToggleDoor({5, 0});
  EXPECT_EQ(map.GetTile(1, 0, 0), FreeTileMap::DoorOpen);
  EXPECT_EQ(map.GetTile(1, 1, 0), FreeTileMap::DoorShut);
  EXPECT_EQ(map.GetTile(1, 2, 0), FreeTileMap::DoorBroke);
  EXPECT_EQ(map.GetTile(1, 5, 0), FreeTileMap::Rug0);
  // Minimap colours: nothing before a cell is seen; by kind once seen; the view's outline.
  map.Dark();
  EXPECT_EQ(map.GetMapColor(3, 0, false), Color(0, 0, 0, 0));
  EXPECT_EQ(map.GetMapColor(3, 0, true), Color(1, 0, 1, 0.5f));
  for (int32_t x = 0; x < 8; ++x) map.SetLight(x, 0, 71, false);  // explored
  map.SetLight(5, 0, 80, false);                                  // lit
  const Color c = Colors::YellowLight, b = Colors::BlueLight, g = Colors::Grey,
              d = Colors::GreyDark;
  EXPECT_EQ(map.GetMapColor(3, 0, true), Color(c.r, c.g, c.b, 1));
  EXPECT_EQ(map.GetMapColor(1, 0, true), Color(b.r, b.g, b.b, 1));
  EXPECT_EQ(map.GetMapColor(4, 0, false), Color(d.r, d.g, d.b, 0.5f));
  EXPECT_EQ(map.GetMapColor(4, 0, true), Color(1, 0, 1, 0.5f));
  EXPECT_EQ(map.GetMapColor(6, 0, false), Color(g.r, g.g, g.b, 0.333f));
  EXPECT_EQ(map.GetMapColor(5, 0, false), Color(g.r, g.g, g.b, 0.5f));
}

// The dungeon played end to end: the fallback room, its shut door, the stairs behind it.
TEST(DungeonPlay, TheHeroOpensTheDoorAndReachesTheStairs) {
  testing::SceneOf<FreeTileMap> s;
  s.map->LayerNames = {"Back", "Fore", "Light"};
  s.manager->gameObject().setActive(true);
  s.h.frames(2);
  ASSERT_EQ(s.map->State.Width, 7);
  EXPECT_EQ(s.HeroAt(), Vector2(3, 3));
  EXPECT_EQ(s.indicator->transform().localPosition().x, 3);
  EXPECT_EQ(s.map->GetTile(2, 3, 3), 95);
  EXPECT_FALSE(s.finder->IsReachable({5, 1}));
  EXPECT_EQ(s.map->GetMapColor(5, 1, false), Color(0, 0, 0, 0));  // the stairs: not seen yet
  auto tick = [&](int n = 1) { s.h.frames(8 * n); };
  auto walkTo = [&](Vector2 p) {
    s.manager->Tap(p);
    s.manager->Tap(p);
    tick(12);
  };
  // The stairs as target before the door is open: the nearest reachable tile stands in.
  s.manager->Tap({5, 1});
  ASSERT_FALSE(s.Path().empty());
  EXPECT_NE(s.Path().back(), Vector2(5, 1));
  // The door: the hero walks next to it and opens it on arrival.
  walkTo({1, 2});
  EXPECT_TRUE(s.map->IsDoorOpen(1, 2));
  EXPECT_TRUE(s.finder->IsReachable({5, 1}));
  const Vector2 beside = s.HeroAt();
  EXPECT_LE(std::abs(beside.x - 1) + std::abs(beside.y - 2), 2);
  walkTo({5, 1});
  EXPECT_EQ(s.HeroAt(), Vector2(5, 1));
  // The minimap follows: the stairs are lit now and show their colour; the hero's pixel.
  const Color y = Colors::YellowLight;
  EXPECT_EQ(s.map->GetMapColor(5, 1, false), Color(y.r, y.g, y.b, 1));
  const auto tex = s.minimap->Renderer()->sprite()->texture;
  EXPECT_EQ(tex->pixel(5, 1), plat::Rgba8::from(Colors::GreenLight));
  EXPECT_EQ(tex->pixel(1, 2), plat::Rgba8::from(Color(Colors::BlueLight.r, Colors::BlueLight.g,
                                                      Colors::BlueLight.b, 1)));
}

}  // namespace
}  // namespace Delve
