#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "platform/render/Camera.hpp"
#include "platform/render/RenderList.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/Utility.hpp"

namespace Delve {
namespace {

// A sheet 32 tiles across and 3 rows high, of 16-pixel tiles (only its size matters for UVs).
std::shared_ptr<const TileSheet> Sheet32x3() {
  auto sheet = std::make_shared<TileSheet>();
  sheet->Width = 512;
  sheet->Height = 48;
  sheet->PixelsPerUnit = 16;
  return sheet;
}

class TileMapTest : public ::testing::Test {
 protected:
  template <class T = TileMap>
  T& MakeMap(std::vector<std::string> layers = {"Back", "Fore", "Light"}) {
    T& map = h.make("Map").addComponent<T>();
    map.LayerNames = std::move(layers);
    map.Sheet = Sheet32x3();
    return map;
  }
  std::vector<Vector2> Uv(TileMap& map, int layer, int index) {
    const auto& uv = map.GetLayer(layer)->mesh->uv();
    return {uv.begin() + 4 * index, uv.begin() + 4 * index + 4};
  }
  // UV uploads into a layer's own mesh (which starts as a copy of the grid).
  int64_t Uploads(TileMap& map, int layer) {
    const auto& mesh = map.GetLayer(layer)->mesh;
    return mesh == map.Mesh ? 0 : int64_t(mesh->version() - map.Mesh->version());
  }

  plat::testing::Harness h;
};

TEST(TileMapGrid, FourVerticesAndSixIndicesPerTile) {
  const auto mesh = TileMap::MakeGridMesh(3, 2);
  EXPECT_EQ(mesh->name, "TileMapMesh");
  ASSERT_EQ(mesh->vertices().size(), 24u);
  ASSERT_EQ(mesh->triangles().size(), 36u);
  ASSERT_EQ(mesh->uv().size(), 24u);
  // Tile index 5 is (2, 1).
  const int i = 5;
  EXPECT_EQ(mesh->vertices()[4 * i + 0], Vector3(2, 1, 0));
  EXPECT_EQ(mesh->vertices()[4 * i + 1], Vector3(3, 1, 0));
  EXPECT_EQ(mesh->vertices()[4 * i + 2], Vector3(2, 2, 0));
  EXPECT_EQ(mesh->vertices()[4 * i + 3], Vector3(3, 2, 0));
  const std::vector<int32_t> tri(mesh->triangles().begin() + 6 * i,
                                 mesh->triangles().begin() + 6 * i + 6);
  EXPECT_EQ(tri, (std::vector<int32_t>{20, 22, 23, 20, 23, 21}));
  for (const Vector2& uv : mesh->uv()) EXPECT_EQ(uv, Vector2(0, 0));
  EXPECT_EQ(mesh->bounds(), (plat::Rect{0, 0, 3, 2}));
}

// An upload sends only the cells changed since the last one; the layer's mesh then holds what
// a map given the same tiles at once holds, also after someone else changed that mesh, replaced
// it, or the map was built anew.
TEST_F(TileMapTest, UploadsOfTheChangedCellsLeaveTheWholeLayerRight) {
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.Build(9, 7));
  TileMap& fresh = MakeMap();
  ASSERT_TRUE(fresh.Build(9, 7));
  const struct {
    const char* step;
    std::vector<std::pair<int, int>> tiles;  // index, tile
    std::function<void()> meddle;
  } steps[] = {
      {"first upload", {{0, 1}, {62, 5}}, nullptr},
      {"two far apart", {{3, 9}, {40, 2}}, nullptr},
      {"one cell", {{20, 30}}, nullptr},
      {"mesh changed by someone else",
       {{21, 4}},
       [&] { map.GetLayer(1)->mesh->setUv(std::vector<Vector2>(9 * 7 * 4, Vector2(0.5f, 0.5f))); }},
      {"mesh replaced", {{5, 6}}, [&] { map.GetLayer(1)->mesh = TileMap::MakeGridMesh(9, 7); }},
      {"nothing changed", {}, nullptr},
  };
  for (const auto& step : steps) {
    if (step.meddle) step.meddle();
    for (const auto& [index, tile] : step.tiles) {
      map.SetTile(1, index, tile);
      fresh.SetTile(1, index, tile);
    }
    map.Commit(1);
    fresh.Commit(1);
    EXPECT_EQ(map.GetLayer(1)->mesh->uv(), fresh.GetLayer(1)->mesh->uv()) << step.step;
  }
  // Built anew, then given fewer tiles than before.
  ASSERT_TRUE(map.Build(9, 7));
  ASSERT_TRUE(fresh.Build(9, 7));
  map.SetTile(1, 8, 3);
  fresh.SetTile(1, 8, 3);
  h.frame();
  EXPECT_EQ(map.GetLayer(1)->mesh->uv(), fresh.GetLayer(1)->mesh->uv());
  EXPECT_EQ(Uploads(map, 1), 1);
}

TEST(TileMapGrid, UvsReplacedFromAPlaceStayWithinTheMesh) {
  plat::testing::Harness h;
  auto mesh = TileMap::MakeGridMesh(2, 1);
  const uint64_t v = mesh->version();
  const std::vector<Vector2> two{{1, 2}, {3, 4}};
  EXPECT_TRUE(mesh->setUv(6, two));
  EXPECT_EQ(mesh->uv()[6], Vector2(1, 2));
  EXPECT_EQ(mesh->uv()[7], Vector2(3, 4));
  EXPECT_EQ(mesh->uv()[5], Vector2(0, 0));
  EXPECT_EQ(mesh->version(), v + 1);
  EXPECT_FALSE(mesh->setUv(7, two));  // one past the end
  EXPECT_FALSE(mesh->setUv(9, {}));
  EXPECT_EQ(mesh->version(), v + 1);
  EXPECT_EQ(mesh->uv()[7], Vector2(3, 4));
  EXPECT_TRUE(h.log().contains("2 UVs from 7 run past its 8"));
}

TEST_F(TileMapTest, BuildMakesOneLayerObjectPerNameShowingNothing) {
  TileMap& map = MakeMap();
  const auto tiles = plat::Material::create(nullptr, "Tiles");
  map.LayerMaterials = {tiles};
  ASSERT_TRUE(map.Build(4, 3, 1, 2));
  EXPECT_EQ(map.State.X, 1);
  EXPECT_EQ(map.State.Y, 2);
  ASSERT_EQ(map.transform().childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    plat::GameObject& child = map.transform().child(i)->gameObject();
    EXPECT_EQ(child.name(), map.LayerNames[size_t(i)]);
    EXPECT_EQ(child.transform().localPosition().z, -0.1f * float(i));
    plat::MeshRenderer* layer = map.GetLayer(i);
    ASSERT_EQ(layer, child.getComponent<plat::MeshRenderer>());
    EXPECT_EQ(layer->sortingOrder, i);
    EXPECT_EQ(layer->material, tiles);
    // Before the first upload every layer shows the shared grid, all UVs at (0, 0).
    EXPECT_EQ(layer->mesh, map.Mesh);
    EXPECT_EQ(map.GetTile(i, 5), -1);
  }
  EXPECT_EQ(map.Mesh->name, "TileMapMesh");
  for (const Vector2& uv : map.Mesh->uv()) EXPECT_EQ(uv, Vector2(0, 0));

  // The first upload gives each layer its own mesh with its own UVs over the same grid.
  map.SetTile(1, 0, 3, TileFlags::Nothing);
  map.Load();
  EXPECT_NE(map.GetLayer(0)->mesh, map.Mesh);
  EXPECT_NE(map.GetLayer(0)->mesh, map.GetLayer(1)->mesh);
  EXPECT_EQ(map.GetLayer(0)->mesh->vertices(), map.Mesh->vertices());
  EXPECT_EQ(map.GetLayer(0)->mesh->triangles(), map.Mesh->triangles());
  EXPECT_EQ(Uv(map, 0, 0), std::vector<Vector2>(4, Vector2(0, 0)));
  EXPECT_NE(Uv(map, 1, 0), std::vector<Vector2>(4, Vector2(0, 0)));

  // Building again replaces the layer objects.
  map.LayerMaterials = {plat::Material::create(nullptr, "A"), plat::Material::create(nullptr, "B"),
                        plat::Material::create(nullptr, "C")};
  ASSERT_TRUE(map.Build(2, 2));
  h.frame();
  ASSERT_EQ(map.transform().childCount(), 3);
  EXPECT_EQ(map.GetLayer(2)->material->name, "C");
  EXPECT_EQ(map.GetLayer(0)->material->name, "A");
  EXPECT_EQ(map.GetTile(1, 0), -1);
}

TEST_F(TileMapTest, UvsOfSheetCornersWithEveryFlagCombination) {
  // Corner UVs of the untouched tiles: lower left, lower right, upper left, upper right.
  const float c = 1.0f / 32, r = 1.0f / 3;
  const std::map<int, std::vector<Vector2>> base = {
      {0, {{0, 2 * r}, {c, 2 * r}, {0, 1}, {c, 1}}},             // top left
      {31, {{31 * c, 2 * r}, {1, 2 * r}, {31 * c, 1}, {1, 1}}},  // top right
      {64, {{0, 0}, {c, 0}, {0, r}, {c, r}}},                    // bottom left
      {95, {{31 * c, 0}, {1, 0}, {31 * c, r}, {1, r}}},          // bottom right
  };
  // Which untouched corner each vertex shows: the quarter turn first, then the mirrors.
  const std::map<int, std::vector<int>> order = {
      {0, {0, 1, 2, 3}}, {1, {1, 0, 3, 2}}, {2, {2, 3, 0, 1}}, {3, {3, 2, 1, 0}},
      {4, {2, 0, 3, 1}}, {5, {0, 2, 1, 3}}, {6, {3, 1, 2, 0}}, {7, {1, 3, 0, 2}},
  };
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.Build(8, 4));
  int index = 0;
  for (const auto& [tile, corners] : base) {
    for (const auto& [flags, perm] : order) {
      map.SetTile(0, index, tile, static_cast<TileFlags>(flags), false);
      map.Commit(0);
      const std::vector<Vector2> got = Uv(map, 0, index);
      for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(got[size_t(k)].x, corners[size_t(perm[size_t(k)])].x, 1e-6)
            << "tile " << tile << " flags " << flags << " vertex " << k;
        EXPECT_NEAR(got[size_t(k)].y, corners[size_t(perm[size_t(k)])].y, 1e-6)
            << "tile " << tile << " flags " << flags << " vertex " << k;
      }
      ++index;
    }
  }
  // Negative ids are empty whatever the flags; ids past the sheet give UVs past it.
  map.SetTile(0, 0, -7, TileFlags::Rot90 | TileFlags::FlipX, false);
  map.SetTile(0, 1, 96, TileFlags::Nothing, false);
  map.Commit();
  EXPECT_EQ(Uv(map, 0, 0), std::vector<Vector2>(4, Vector2(0, 0)));
  EXPECT_LT(Uv(map, 0, 1)[0].y, 0.0f);
}

TEST_F(TileMapTest, OneUploadPerDirtyLayerPerFrame) {
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.Build(16, 16));
  map.Load();
  for (int l = 0; l < 3; ++l) EXPECT_EQ(Uploads(map, l), 1);

  for (int i = 0; i < 200; ++i) map.SetTile(0, i, i % 90, TileFlags::Nothing);
  for (int i = 0; i < 5; ++i) map.SetTile(2, i, 70);
  h.frame();
  EXPECT_EQ(Uploads(map, 0), 2);
  EXPECT_EQ(Uploads(map, 1), 1);
  EXPECT_EQ(Uploads(map, 2), 2);
  EXPECT_EQ(Uv(map, 0, 199), [&] {
    std::vector<Vector2> want(4);
    TileMap::TileUvs(199 % 90, TileFlags::Nothing, 16, 512, 48, want.data());
    return want;
  }());

  // Nothing changed: nothing uploaded. Changes without commit wait for an explicit upload.
  h.frame();
  map.SetTile(1, 3, 4, TileFlags::Nothing, false);
  h.frames(2);
  for (int l = 0; l < 3; ++l) EXPECT_EQ(Uploads(map, l), l == 1 ? 1 : 2);
  EXPECT_EQ(Uv(map, 1, 3), std::vector<Vector2>(4, Vector2(0, 0)));
  map.Commit(1);
  EXPECT_EQ(Uploads(map, 1), 2);
  EXPECT_NE(Uv(map, 1, 3), std::vector<Vector2>(4, Vector2(0, 0)));

  // Clear empties every tile and uploads every layer once, at once.
  map.SetTileFlags(0, 1, 0, TileFlags::FlipX);
  map.Clear();
  for (int l = 0; l < 3; ++l) {
    EXPECT_EQ(Uploads(map, l), 3) << l;
    for (const Vector2& uv : map.GetLayer(l)->mesh->uv()) ASSERT_EQ(uv, Vector2(0, 0));
  }
  EXPECT_EQ(map.GetTile(0, 1), -1);
  EXPECT_EQ(map.GetTileFlags(0, 1), TileFlags::Nothing);
  h.frame();  // the flag change before Clear was uploaded by it, not again at the frame's end
  EXPECT_EQ(Uploads(map, 0), 3);
}

TEST_F(TileMapTest, AFrameWithAnyCommitUploadsEveryPendingLayer) {
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.Build(8, 8));
  map.Load();
  // Layer 0 changes without a commit; layer 1 commits: the frame's end shows both, layer 2
  // (untouched) is not uploaded.
  map.SetTile(0, 5, 7, TileFlags::Nothing, false);
  map.SetTile(1, 6, 8, TileFlags::Nothing, true);
  h.frame();
  EXPECT_EQ(Uploads(map, 0), 2);
  EXPECT_EQ(Uploads(map, 1), 2);
  EXPECT_EQ(Uploads(map, 2), 1);
  EXPECT_NE(Uv(map, 0, 5), std::vector<Vector2>(4, Vector2(0, 0)));
  // An explicit upload of one layer takes it off the pending list.
  map.SetTile(0, 1, 7, TileFlags::Nothing, false);
  map.SetTile(2, 1, 7, TileFlags::Nothing, false);
  map.Commit(2);
  map.SetTile(1, 1, 9);
  h.frame();
  EXPECT_EQ(Uploads(map, 0), 3);
  EXPECT_EQ(Uploads(map, 1), 3);
  EXPECT_EQ(Uploads(map, 2), 2);
}

TEST_F(TileMapTest, AnEmptyFlagsListReadsAsNoFlags) {
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.Build(3, 2));
  for (StateLayer& layer : map.State.Layers) layer.Flags.clear();
  map.State.Layers[1].Tiles[4] = 9;
  map.Load();
  EXPECT_EQ(map.GetTileFlags(1, 4), TileFlags::Nothing);
  EXPECT_EQ(map.GetTileFlags(1, 1, 1), TileFlags::Nothing);
  EXPECT_EQ(Uv(map, 1, 4), [&] {
    std::vector<Vector2> want(4);
    TileMap::TileUvs(9, TileFlags::Nothing, 16, 512, 48, want.data());
    return want;
  }());
  map.State.Layers[1].Flags.clear();
  map.SetTile(1, 2, 5, TileFlags::FlipY);
  map.SetTile(1, 3, 6);  // keeps the (absent) flags
  EXPECT_EQ(map.GetTileFlags(1, 2), TileFlags::FlipY);
  EXPECT_EQ(map.GetTileFlags(1, 3), TileFlags::Nothing);
  EXPECT_EQ(map.GetTile(1, 3), 6);
  std::string error;
  EXPECT_TRUE(map.State.Validate(map.LayerNames.size(), error)) << error;
}

TEST_F(TileMapTest, HugeSizesAreRefusedBeforeAnythingIsMade) {
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.Build(2, 2));
  // 100000 x 100000 tiles would be 40 GB per layer.
  for (const char* text :
       {R"(<map width="100000" height="100000"><layer name="Back"><data>1</data></layer></map>)",
        R"(<map width="100000" height="100000"></map>)",
        R"(<map width="2" height="2147483647"><layer name="Fore"><data>1</data></layer></map>)"}) {
    std::string error;
    EXPECT_FALSE(map.LoadTmx(text, &error)) << text;
    EXPECT_NE(error.find("is outside 1..4096"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(map.LoadJson(R"({"Width": 100000, "Height": 100000})", &error));
  EXPECT_NE(error.find("is outside 1..4096"), std::string::npos) << error;
  EXPECT_FALSE(map.Build(100000, 100000));
  EXPECT_EQ(map.State.Width, 2);
}

TEST_F(TileMapTest, PlacesAndRefusedCalls) {
  TileMap& map = MakeMap({"Back"});
  ASSERT_TRUE(map.Build(5, 4));
  EXPECT_EQ(map.TileIndex(2, 3), 17);
  EXPECT_EQ(map.TileIndex(Vector2(2.9f, 3.2f)), 17);
  EXPECT_EQ(map.TilePosition(17), Vector2(2, 3));
  EXPECT_TRUE(map.InsideMap(0, 0));
  EXPECT_TRUE(map.InsideMap(4, 3));
  EXPECT_FALSE(map.InsideMap(5, 0));
  EXPECT_FALSE(map.InsideMap(-1, 2));
  EXPECT_FALSE(map.InsideEdge(0, 2));
  EXPECT_FALSE(map.InsideEdge(4, 2));
  EXPECT_TRUE(map.InsideEdge(1, 1));
  EXPECT_TRUE(map.InsideEdge(Vector2(3.5f, 2.5f)));
  EXPECT_FALSE(map.InsideMap(Vector2(1e30f, 0)));
  EXPECT_FALSE(map.InsideMap(Vector2(-0.5f, -0.5f) + Vector2(0, -1)));

  map.SetTile(0, 2, 1, 9, TileFlags::FlipY);
  EXPECT_EQ(map.GetTile(0, 2, 1), 9);
  EXPECT_EQ(map.GetTile(0, Vector2(2.5f, 1.99f)), 9);
  EXPECT_EQ(map.GetTileFlags(0, 7), TileFlags::FlipY);
  map.SetTile(0, 2, 1, 10);  // keeps the flags
  EXPECT_EQ(map.GetTileFlags(0, 2, 1), TileFlags::FlipY);
  map.SetTileFlags(0, 2, 1, TileFlags::Rot90);
  EXPECT_EQ(map.GetTile(0, 7), 10);
  EXPECT_EQ(map.GetTileFlags(0, 7), TileFlags::Rot90);

  h.log().clear();
  map.SetTile(1, 0, 5, TileFlags::Nothing);  // no layer 1
  map.SetTile(0, 20, 5, TileFlags::Nothing);
  map.SetTile(0, 5, 0, 5);  // x outside
  map.SetTile(0, -1, 5);
  EXPECT_EQ(map.GetTile(0, 9, 9), -1);
  EXPECT_EQ(map.GetTile(-1, 0), -1);
  EXPECT_EQ(map.GetTileFlags(0, 1000), TileFlags::Nothing);
  EXPECT_EQ(h.log().count("refused"), 7);
  map.Commit(3);
  EXPECT_TRUE(h.log().contains("Commit refused: no layer 3"));
}

// A map whose doors and stairs are given by tile ids on layer 0.
class ClassMap : public TileMap {
  PLAT_COMPONENT(ClassMap)
 public:
  using TileMap::IsDoor;
  bool IsDoorOpen(int32_t index) override { return GetTile(0, index) == 1; }
  bool IsStairDown(int32_t index) override {
    return GetTile(0, index) == 1 || GetTile(0, index) == 2;
  }
};

TEST_F(TileMapTest, ColoursOfDoorsAndStairs) {
  ClassMap& map = MakeMap<ClassMap>({"Back"});
  ASSERT_TRUE(map.Build(3, 1));
  map.SetTile(0, 0, 1);  // a door that is also a stair
  map.SetTile(0, 1, 2);  // a stair
  EXPECT_TRUE(map.IsDoor(0, 0));
  EXPECT_TRUE(map.IsStair(1));
  EXPECT_EQ(map.GetColor(0, 0), Colors::Blue);
  EXPECT_EQ(map.GetColor(Vector2(1.5f, 0.5f)), Colors::Yellow);
  EXPECT_EQ(map.GetColor(2, 0), Colors::Green);
  EXPECT_EQ(map.GetMapColor(Vector2(0, 0)), Color(1, 0, 0, 1));
}

TEST_F(TileMapTest, RebuildKeepsTilesAtTheirPlaces) {
  TileMap& map = MakeMap({"Back", "Fore"});
  ASSERT_TRUE(map.Build(4, 3, 2, 2));
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) {
      map.SetTile(0, x, y, 10 * y + x, TileFlags::Nothing);
      map.SetTile(1, x, y, 40 + x, static_cast<TileFlags>((x + y) % 8));
    }
  const StateMap before = map.State;
  auto tileAt = [&](const StateMap& s, int layer, int x, int y) {
    return s.Layers[size_t(layer)].Tiles[size_t(x + y * s.Width)];
  };

  // Narrower and taller.
  map.State.Width = 2;
  map.State.Height = 5;
  ASSERT_TRUE(map.Rebuild());
  EXPECT_EQ(map.State.X, 0);
  EXPECT_EQ(map.State.Y, 0);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 2; ++x)
      for (int l = 0; l < 2; ++l) {
        const int want = y < 3 ? tileAt(before, l, x, y) : -1;
        EXPECT_EQ(map.GetTile(l, x, y), want) << l << " " << x << "," << y;
      }
  EXPECT_EQ(map.GetTileFlags(1, 1, 2), static_cast<TileFlags>(3));
  EXPECT_EQ(Uv(map, 1, map.TileIndex(1, 1)), [&] {
    std::vector<Vector2> want(4);
    TileMap::TileUvs(41, static_cast<TileFlags>(2), 16, 512, 48, want.data());
    return want;
  }());

  // Wider again: what was cut off stays lost, the rest is where it was.
  map.State.Width = 6;
  ASSERT_TRUE(map.Rebuild());
  EXPECT_EQ(map.GetTile(0, 1, 2), tileAt(before, 0, 1, 2));
  EXPECT_EQ(map.GetTile(0, 2, 2), -1);
  EXPECT_EQ(map.GetTile(0, 0, 4), -1);

  // An impossible size is refused and the map stays as it was.
  const StateMap kept = map.State;
  map.State.Width = 0;
  h.log().clear();
  EXPECT_FALSE(map.Rebuild());
  EXPECT_TRUE(h.log().contains("outside 1..4096"));
  map.State.Width = kept.Width;
  EXPECT_EQ(map.State, kept);
}

// Torches (random start) and a synchronised pair, a banner with three sequences.
class AnimatedMap : public TileMap {
  PLAT_COMPONENT(AnimatedMap)
 protected:
  std::optional<std::vector<Animation>> GetAnimations() override {
    return std::vector<Animation>{
        {8, {{17, 18, 19, 20}}, false},
        {10, {{30, 31}}, true},
        {4, {{50, 51, 52, 53, 54, 55}, {50, 50, 50, 50, 50, 50}, {55, 54, 53, 52, 51, 50}}, true},
    };
  }
};

TEST_F(TileMapTest, AnimationsStartStopAndRunAtTheirFrameRate) {
  Utility::Random::Seed(3);
  AnimatedMap& map = MakeMap<AnimatedMap>({"Back", "Fore"});
  ASSERT_TRUE(map.Build(8, 2));
  map.SetTile(1, 0, 30);
  map.SetTile(1, 1, 30);
  EXPECT_TRUE(map.IsAnimating(1, 0));
  EXPECT_FALSE(map.IsAnimating(0, 0));

  // Two seconds at 10 frames per second: about 20 changes, always together.
  int changes = 0;
  int last = map.GetTile(1, 0);
  for (int f = 0; f < 120; ++f) {
    h.frame();
    ASSERT_EQ(map.GetTile(1, 0), map.GetTile(1, 1)) << "frame " << f;
    if (map.GetTile(1, 0) != last) ++changes;
    last = map.GetTile(1, 0);
  }
  EXPECT_NEAR(changes, 20, 1);
  // The routine's own changes never restart it, and it keeps the tile's flags.
  EXPECT_TRUE(map.IsAnimating(1, 0));

  map.SetTileFlags(1, 0, 0, TileFlags::FlipX);
  h.gameSeconds(0.5f);
  EXPECT_EQ(map.GetTileFlags(1, 0), TileFlags::FlipX);

  // A plain tile stops the animation; the place then stays as set.
  map.SetTile(1, 0, 5);
  EXPECT_FALSE(map.IsAnimating(1, 0));
  h.gameSeconds(1);
  EXPECT_EQ(map.GetTile(1, 0), 5);

  // A new build ends every animation.
  ASSERT_TRUE(map.Build(8, 2));
  EXPECT_FALSE(map.IsAnimating(1, 1));
}

TEST_F(TileMapTest, UnsyncedTorchesStartOnDifferentFrames) {
  Utility::Random::Seed(11);
  AnimatedMap& map = MakeMap<AnimatedMap>({"Back"});
  ASSERT_TRUE(map.Build(8, 1));
  for (int i = 0; i < 8; ++i) map.SetTile(0, i, 17);
  h.frames(2);
  std::set<int> shown;
  for (int i = 0; i < 8; ++i) shown.insert(map.GetTile(0, i));
  EXPECT_GT(shown.size(), 1u);
  for (int t : shown) EXPECT_TRUE(t >= 17 && t <= 20) << t;

  // Every torch steps through 17..20 in order, one step per 1/8 s (at 60 frames per second a
  // step ends on the first frame after its time, so 7.5 steps a second).
  int changes = 0, last = map.GetTile(0, 0);
  for (int f = 0; f < 120; ++f) {
    h.frame();
    const int t = map.GetTile(0, 0);
    if (t == last) continue;
    EXPECT_EQ(t, 17 + (last - 17 + 1) % 4);
    ++changes;
    last = t;
  }
  EXPECT_GE(changes, 14);
  EXPECT_LE(changes, 16);
}

TEST_F(TileMapTest, SeveralSequencesFollowEachOtherAtRandom) {
  Utility::Random::Seed(5);
  AnimatedMap& map = MakeMap<AnimatedMap>({"Back"});
  ASSERT_TRUE(map.Build(1, 1));
  map.SetTile(0, 0, 50);
  std::vector<int> steps;
  for (int f = 0; f < 60 * 60; ++f) {
    h.frame();
    const int t = map.GetTile(0, 0);
    if (steps.empty() || f % 15 == 14) steps.push_back(t);  // one sample per step (4 per second)
  }
  std::set<std::pair<int, int>> moves;
  for (size_t i = 1; i < steps.size(); ++i) moves.insert({steps[i - 1], steps[i]});
  EXPECT_TRUE(moves.count({51, 52}));  // the first sequence
  EXPECT_TRUE(moves.count({54, 53}));  // the reversed one
  EXPECT_TRUE(moves.count({50, 50}));  // the resting one
  EXPECT_FALSE(moves.count({51, 53}));
}

}  // namespace
}  // namespace Delve

namespace Delve {
namespace {

const char* kTmx = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.2" orientation="orthogonal" width="3" height="2" tilewidth="16" tileheight="16">
 <tileset firstgid="1" name="dungeon" tilewidth="16" tileheight="16"/>
 <layer id="1" name="Back" width="3" height="2">
  <data encoding="csv">
1,2,3,
4,5,0
</data>
 </layer>
 <layer id="2" name="Clouds" width="3" height="2">
  <data encoding="csv">1,1,1,1,1,1</data>
 </layer>
 <tileset firstgid="65" name="light" tilewidth="16" tileheight="16"/>
 <layer id="3" name="Light" width="3" height="2">
  <data encoding="csv">65,66,67,68,69,96</data>
 </layer>
</map>
)";

TEST_F(TileMapTest, LoadTmxReadsRowsUpsideDownAndSkipsUnknownLayers) {
  TileMap& map = MakeMap();
  std::string error;
  ASSERT_TRUE(map.LoadTmx(kTmx, &error)) << error;
  EXPECT_EQ(map.State.Width, 3);
  EXPECT_EQ(map.State.Height, 2);
  EXPECT_EQ(map.State.X, 4);
  EXPECT_EQ(map.State.Y, 4);
  // The data's first row becomes the bottom row.
  EXPECT_EQ(map.GetTile(0, 0, 0), 0);
  EXPECT_EQ(map.GetTile(0, 2, 0), 2);
  EXPECT_EQ(map.GetTile(0, 0, 1), 3);
  EXPECT_EQ(map.GetTile(0, 2, 1), -1);
  // The layer the map does not have is skipped with a warning and names nothing new.
  EXPECT_TRUE(h.log().contains("TMX layer \"Clouds\" is not one of the map's layers; skipped"));
  EXPECT_EQ(map.LayerNames.size(), 3u);
  EXPECT_EQ(map.GetTile(1, 0), -1);
  // The second tileset's firstgid applies to the layer after it.
  EXPECT_EQ(map.State.Layers[2].Tiles, (std::vector<int32_t>{0, 1, 2, 3, 4, 31}));
  // Everything was drawn once.
  EXPECT_EQ(Uploads(map, 2), 1);
  EXPECT_NE(Uv(map, 2, 5), std::vector<Vector2>(4, Vector2(0, 0)));
}

TEST_F(TileMapTest, JsonRoundTripAndPartialRead) {
  TileMap& map = MakeMap({"Back", "Fore"});
  ASSERT_TRUE(map.LoadTmx(kTmx));
  map.SetTile(1, 2, 1, 7, TileFlags::Rot90 | TileFlags::FlipY);
  const std::string text = map.State.ToJson();

  TileMap& other = MakeMap({"Back", "Fore"});
  ASSERT_TRUE(other.LoadJson(text));
  EXPECT_EQ(other.State, map.State);
  h.frame();  // the change above reaches the mesh at the end of the frame
  EXPECT_EQ(Uv(other, 1, 5), Uv(map, 1, 5));

  // Only the start tile: everything else stays, and the map is drawn again.
  ASSERT_TRUE(other.LoadJson(R"({"X": 1, "Y": 0})"));
  EXPECT_EQ(other.State.X, 1);
  EXPECT_EQ(other.State.Layers, map.State.Layers);
  // A layer with empty flags is drawn unflipped.
  ASSERT_TRUE(other.LoadJson(R"({"Layers": [{"Tiles": [0, 1, 2, 3, 4, 5], "Flags": []}]})"));
  EXPECT_EQ(other.GetTileFlags(0, 4), TileFlags::Nothing);
  EXPECT_EQ(other.State.Layers.size(), 1u);
  EXPECT_EQ(other.GetTile(1, 0), -1);  // refused: the state has one layer now
}

TEST_F(TileMapTest, InvalidMapTextsAreRefusedAndTheMapKeepsWhatItHad) {
  const struct {
    bool tmx;
    std::string text;
    const char* error;
  } cases[] = {
      {false, R"({"Width": 0})", "map size 0 x 2 is outside 1..4096"},
      {false, R"({"Width": 5000, "Height": 1})", "outside 1..4096"},
      {false, R"({"Width": 2})", "layer 0 has 6 tiles, expected 4 (2 x 2)"},
      {false, R"({"Layers": []})", "map has no layers"},
      {false, R"({"Layers": [{"Tiles": [0,0,0,0,0,0]}, {"Tiles": [0,0,0,0,0,0]},
                  {"Tiles": [0,0,0,0,0,0]}, {"Tiles": [0,0,0,0,0,0]}]})",
       "map has 4 layers but only 3 layer names"},
      {false, R"({"Layers": [{"Tiles": [0,0,0,0,0,0], "Flags": [1]}]})",
       "layer 0 has 1 flags, expected 6 (3 x 2) or none"},
      {false, R"({"Width": 3, "Height": )", "not well-formed JSON"},
      {true, R"(<map width="3" height="2"><layer name="Back"><data>1,2,3</data></layer></map>)",
       "layer \"Back\" has 3 tiles, expected 6 (3 x 2)"},
      {true, R"(<map width="4097" height="2"></map>)", "map size 4097 x 2 is outside 1..4096"},
      {true, R"(<map width="-3" height="2"></map>)", "outside 1..4096"},
      {true,
       R"(<map width="3" height="2"><layer name="Back"><data encoding="base64">AAAA</data></layer></map>)",
       "not comma-separated text"},
      {true, "<map width=\"3\" height=\"2\"><layer name=\"Back\"><data>1,2,3,4,5,x",
       "not well-formed XML"},
  };
  for (const auto& c : cases) {
    TileMap& map = MakeMap();
    ASSERT_TRUE(map.LoadTmx(kTmx));
    const StateMap before = map.State;
    plat::MeshRenderer* layer = map.GetLayer(0);
    const int64_t uploads = Uploads(map, 0);
    std::string error;
    h.log().clear();
    EXPECT_FALSE(c.tmx ? map.LoadTmx(c.text, &error) : map.LoadJson(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    EXPECT_TRUE(h.log().contains(c.error)) << c.text;
    EXPECT_EQ(map.State, before) << c.text;
    EXPECT_EQ(map.GetLayer(0), layer);
    EXPECT_EQ(Uploads(map, 0), uploads);
  }
}

TEST_F(TileMapTest, TruncatedAndRandomTextsNeverBreakTheMap) {
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.LoadTmx(kTmx));
  const std::string json = map.State.ToJson();
  const std::string tmx = kTmx;
  plat::LogCapture quiet;
  auto check = [&](bool isTmx, const std::string& text) {
    const StateMap before = map.State;
    const bool ok = isTmx ? map.LoadTmx(text) : map.LoadJson(text);
    std::string error;
    if (ok)
      ASSERT_TRUE(map.State.Validate(map.LayerNames.size(), error)) << error;
    else
      ASSERT_EQ(map.State, before);
  };
  // Every prefix of a good text.
  for (size_t n = 0; n < json.size(); ++n) check(false, json.substr(0, n));
  for (size_t n = 0; n < tmx.size(); ++n) check(true, tmx.substr(0, n));
  // Random bytes, and good texts with random bytes changed.
  Utility::Random::Seed(2024);
  for (int i = 0; i < 300; ++i) {
    std::string noise(size_t(Utility::Random::Next(1, 200)), '\0');
    for (char& ch : noise) ch = static_cast<char>(Utility::Random::Next(256));
    check(i % 2 == 0, noise);
    std::string bent = i % 2 ? json : tmx;
    for (int k = 0; k < 3; ++k)
      bent[size_t(Utility::Random::Next(int(bent.size())))] =
          static_cast<char>(Utility::Random::Next(256));
    check(i % 2 == 0, bent);
  }
}

}  // namespace
}  // namespace Delve

namespace Delve {
namespace {

TEST_F(TileMapTest, AnInstantiatedMapDrawsOnlyIntoItsOwnLayers) {
  TileMap& map = MakeMap({"Back"});
  ASSERT_TRUE(map.Build(2, 2));
  map.Load();
  plat::GameObject& copyObj = h.world().instantiate(map.gameObject());
  TileMap& copy = *copyObj.getComponent<TileMap>();
  EXPECT_EQ(copy.State, map.State);
  EXPECT_EQ(copy.GetLayer(0), nullptr);
  ASSERT_TRUE(copy.Build(2, 2));
  copy.SetTile(0, 0, 5);
  h.frame();
  EXPECT_EQ(Uploads(map, 0), 1);
  EXPECT_EQ(Uploads(copy, 0), 1);
  EXPECT_EQ(copy.transform().childCount(), 1);
  EXPECT_EQ(map.transform().childCount(), 1);
  EXPECT_EQ(map.GetTile(0, 0), -1);
}

TEST_F(TileMapTest, SampleRoomLoadsWithTheGeneratedSheet) {
  plat::GameObject& obj = h.make("Room");
  // Fields as a scene file sets them, before the map wakes.
  auto component = std::make_unique<TileMap>();
  component->SheetName = "dungeon_sheet.json";
  component->LayerNames = {"Back", "Fore", "Light"};
  TileMap& map = static_cast<TileMap&>(obj.attach(std::move(component)));
  ASSERT_NE(map.Sheet, nullptr);
  EXPECT_EQ(map.Sheet->Width, 512);

  std::ifstream in(std::string(CASTLE_ASSETS_DIR) + "/maps/room.tmx");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error;
  ASSERT_TRUE(map.LoadTmx(text, &error)) << error;
  EXPECT_EQ(map.State.Width, 7);
  EXPECT_EQ(map.GetTile(1, 3, 0), 14);  // the door of the bottom wall (the data's first row)
  EXPECT_EQ(map.GetTile(2, 1, 1), 95);  // a light source
  EXPECT_EQ(map.GetTile(0, 0, 0), -1);
}

}  // namespace
}  // namespace Delve

namespace Delve {
namespace {

TEST_F(TileMapTest, LayersAreDrawnBackToFrontOneMeshEach) {
  plat::GameObject& cam = h.make("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().setLocalPosition({4, 4, -10});
  cam.addComponent<plat::Camera>();
  TileMap& map = MakeMap();
  ASSERT_TRUE(map.Build(8, 8));
  for (int l = 0; l < 3; ++l) map.SetTile(l, 9, l);
  h.frame();
  std::vector<std::string> drawn;
  for (const plat::RenderItem& item : plat::RenderList::get().items())
    if (item.kind == plat::RenderKind::Mesh) drawn.push_back(item.renderer->gameObject().name());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Back", "Fore", "Light"}));
}

TEST_F(TileMapTest, SceneFilesSetTheMapsFields) {
  const char* scene = R"({"objects": [{"name": "Dungeon", "components": [{
      "type": "Delve.TileMap", "SheetName": "dungeon_sheet.json", "LayerOffset": 0.25,
      "LayerNames": ["Back", "Fore", "Light"]}]}]})";
  plat::SceneBuild build = plat::SceneLoader::buildSceneText(scene, "dungeon", 1);
  ASSERT_TRUE(build.ok) << build.error;
  plat::SceneLoader::activate(build);
  TileMap* map = build.roots[0]->getComponent<TileMap>();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->LayerNames, (std::vector<std::string>{"Back", "Fore", "Light"}));
  ASSERT_NE(map->Sheet, nullptr);  // drawn when the map woke
  ASSERT_TRUE(map->Build(3, 3));
  EXPECT_EQ(map->GetLayer(2)->gameObject().transform().localPosition().z, -0.5f);
  // Without materials of its own every layer shows the sheet.
  ASSERT_NE(map->GetLayer(2)->material, nullptr);
  EXPECT_EQ(map->GetLayer(2)->material, map->GetLayer(0)->material);
  EXPECT_EQ(map->GetLayer(2)->material->mainTexture, map->SheetTexture());
  EXPECT_EQ(map->SheetTexture()->width(), 512);
  // The texture shows the sheet: row 0 at the bottom, like the UVs.
  EXPECT_EQ(map->SheetTexture()->pixel(31 * 16 + 8, 24).a, 0);  // light level 95: clear
  EXPECT_EQ(map->SheetTexture()->pixel(8, 24).a, 255);          // light level 64: dark
  EXPECT_EQ(map->SheetTexture()->pixel(0, 0).a, 0);             // what empty cells show
}

}  // namespace
}  // namespace Delve
