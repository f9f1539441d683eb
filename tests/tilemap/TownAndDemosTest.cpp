/*
 * Tests the town map and the demo scenes: tile ids, blocking, light, edge drawing, walking, the
 * timing of the intro and the mob loop, and skin swapping. The map cases mostly take a TownTileMap
 * from the TownTest fixture, write tiles by layer number and read back tiles, flags or light. The
 * demo cases push game time or frames forward through the harness, so a check depends on the time
 * added up before it. A layer number is a position in the LayerNames list, which makes the order
 * of that list part of what the tests rely on.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneFixture.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "tilemap/Intro.hpp"
#include "tilemap/MobSkin.hpp"
#include "tilemap/Mobs.hpp"
#include "tilemap/TownTileMap.hpp"

namespace Delve {
namespace {

namespace T = TownTile;

TEST(TownTiles, TheNamesOfTheSheet) {
  // Count is smaller than some of the ids below, such as 3861, so it cannot serve as an upper
  // limit for an id.
  EXPECT_EQ(T::Count, 1770);
  const struct {
    int32_t tile, id;
  } spots[] = {
      {T::None, -1},
      {T::Floor0, 0},
      {T::StairsDown, 12},
      {T::WallTorch3, 20},
      {T::Wall7, 28},
      {T::TreeDead0Top, 1336},
      {T::Blood37, 1381},
      {T::EdgeNE, 1472},
      {T::Edge27, 1503},
      {T::CandleStick11, 1612},
      {T::Teleporter2Broken, 1760},
      {T::Magic2H, 1829},
      {T::Explode4B, 1915},
      {T::BannerA0, 1920},
      {T::TownTavern22, 2595},
      {T::TownHomeSmoke510, 2524},
      {T::Lava0A, 2842},
      {T::Lava0F, 2847},
      {T::TownGrid36, 3366},
      {T::TownGrid18, 3240},
      {T::LavaAF, 3487},
      {T::Light0, 3712},
      {T::Light31, 3743},
      {T::InsideEdgeCorner21, 3861},
  };
  for (const auto& s : spots) EXPECT_EQ(s.tile, s.id);
}

// A town map built by code: a 9 x 7 map whose fore and tree layers the cases fill.
class TownTest : public ::testing::Test {
 protected:
  // Returns a built map with grass on the whole back layer and the light reset by Dark. The
  // harness owns the scene, so the reference is good only within the test. The parameter h hides
  // the fixture's harness, hence this->h.
  TownTileMap& Town(int32_t w = 9, int32_t h = 7) {
    plat::GameObject& obj = this->h.make("Town");
    // The object stays inactive until LayerNames is filled, so that the component does not become
    // active with an incomplete list.
    obj.setActive(false);
    TownTileMap& map = obj.addComponent<TownTileMap>();
    map.LayerNames = {"Back",           "Blood",        "Fore",   "Flower",    "SplitBack",
                      "SplitBackWater", "SplitBackFog", "Tree",   "SplitFore", "SplitForeWater",
                      "SplitForeFog",   "Top",          "Effect", "Light",     "Edge"};
    obj.setActive(true);
    map.Build(w, h);
    for (int32_t i = 0; i < w * h; ++i) map.SetTile(0, i, T::Grass0, false);
    map.Dark();
    map.Commit();
    return map;
  }
  plat::testing::Harness h;
};

TEST_F(TownTest, MovementAndSightAreBlockedByTheirOwnTables) {
  const struct {
    int32_t fore, tree, water;
    // True means blocked: walk is the expected result of Blocked(i) and sight that of Blocked(i,
    // true). A fence is {true, false}, since it stops a walker but lets sight pass; a town door is
    // the reverse.
    bool walk, sight;
  } cases[] = {
      {T::TownTavern11, -1, -1, true, true},
      {T::TownTavern22, -1, -1, true, true},
      {T::TownHome13, -1, -1, true, true},
      {T::TownGrid16, -1, -1, true, true},
      {T::TownTavern21, -1, -1, false, true},  // town doors: walked through, seen through no
      {T::TownShop21, -1, -1, false, true},
      {T::TownHome22, -1, -1, false, true},
      {T::TownGrid00, -1, -1, true, false},  // fences stop walking, not light
      {T::TownGrid3C, -1, -1, true, false},
      {T::TownGrid36, -1, -1, false, false},
      {T::TownGrid48, -1, -1, true, false},
      {-1, T::TreeDead1Bottom, -1, true, true},
      {-1, T::TreeStone2Bottom, -1, true, true},
      {-1, T::PineTree0Bottom, -1, false, true},
      {-1, T::TownOuthouse21, -1, false, true},
      {T::Wall3, -1, -1, true, false},
      {T::WallTorch0, -1, -1, true, false},
      {T::DoorShut, -1, -1, true, false},
      {T::DoorOpen, -1, -1, false, false},
      {-1, -1, T::WaterDeepBack3, false, false},
      {-1, -1, -1, false, false},
      {T::TownTavern12, T::PineTree1Bottom, -1, true, true},
  };
  TownTileMap& map = Town();
  for (const auto& c : cases) {
    // Each case writes all three layers of the same cell, with -1 for the empty ones, so nothing
    // from the case before can block it.
    map.SetTile(2, 4, 3, c.fore);
    map.SetTile(7, 4, 3, c.tree);
    map.SetTile(5, 4, 3, c.water);
    const int32_t i = map.TileIndex(4, 3);
    EXPECT_EQ(map.Blocked(i), c.walk) << c.fore << " " << c.tree;
    EXPECT_EQ(map.Blocked(i, true), c.sight) << c.fore << " " << c.tree;
  }
  // Doors: shut and open doors toggle; a town door stays and shows as a door.
  map.SetTile(2, 4, 3, T::TownTavern21);
  // A town door counts as a door but has no open state, so toggling must leave its tile alone
  // instead of turning it into DoorOpen.
  map.ToggleDoor({4, 3});
  EXPECT_EQ(map.GetTile(2, 4, 3), T::TownTavern21);
  EXPECT_TRUE(map.IsDoor(4, 3));
  map.SetTile(2, 4, 3, T::DoorShut);
  map.ToggleDoor({4, 3});
  EXPECT_EQ(map.GetTile(2, 4, 3), T::DoorOpen);
  map.ToggleDoor({4, 3});
  EXPECT_EQ(map.GetTile(2, 4, 3), T::DoorShut);
  // Water and grass classes.
  EXPECT_TRUE(TownTileMap::IsWaterShallow(2118));
  EXPECT_FALSE(TownTileMap::IsWaterDeep(2118));
  // 2118 and 2119 are neighbours, so these checks pin the exact id at which shallow water gives
  // way to deep.
  EXPECT_TRUE(TownTileMap::IsWaterDeep(2119));
  EXPECT_TRUE(map.IsFloor(map.TileIndex(1, 1)));  // grass is floor
  // Without a back tile the same cell is no longer floor, although its other layers have not
  // changed.
  map.SetTile(0, 1, 1, -1);
  EXPECT_FALSE(map.IsFloor(map.TileIndex(1, 1)));
}

TEST_F(TownTest, LightStaysOffTheOuterRingAndPassesDungeonWalls) {
  TownTileMap& map = Town();
  map.SetTile(13, 0, 2, T::Light0 + 7, false);  // whatever the ring holds, it keeps
  map.SetTile(2, 3, 3, T::Wall0);               // a dungeon wall stops walking but not light
  // The source stands at (1, 3), right beside the ring, so light would spill onto column 0 if the
  // ring were not left out.
  map.EmitLightFrom(1, 3, 7);
  EXPECT_EQ(map.GetTile(13, 1, 3), T::Light31);
  // One cell from each side of the 9 x 7 map: x = 0, y = 0, x = 8 and y = 6.
  for (const auto& [x, y] : {std::pair{0, 3}, {1, 0}, {8, 3}, {4, 6}})
    EXPECT_EQ(map.GetTile(13, x, y), -1) << x << "," << y;  // Dark never wrote the ring
  EXPECT_EQ(map.GetTile(13, 0, 2), T::Light0 + 7);
  // Cell (2, 1) is 1 across and 2 down from the source, so its squared distance is 1 + 4 = 5, the
  // first argument of LightLevel; the 7 is the one given to EmitLightFrom.
  EXPECT_EQ(map.GetTile(13, 2, 1), T::Light0 + 7 + LitTileMap::LightLevel(5, 7));
  EXPECT_TRUE(map.IsLight(5, 3));  // behind the wall, lit
  EXPECT_TRUE(map.IsLight(7, 5));
  // Darken takes the lit source cell down to Light0 + 7 rather than to nothing. The ring is passed
  // over: (0, 3) stays empty and (0, 2) keeps the tile set by hand.
  map.Darken();
  EXPECT_EQ(map.GetTile(13, 0, 3), -1);
  EXPECT_EQ(map.GetTile(13, 0, 2), T::Light0 + 7);
  EXPECT_EQ(map.GetTile(13, 1, 3), T::Light0 + 7);
  // A pine trunk hides what lies behind it.
  map.Dark();
  // Dark has just started the light over, so the first emission cannot answer for this one. The
  // trunk at (4, 3) is itself lit, while (6, 3) in the same row behind it is not.
  map.SetTile(7, 4, 3, T::PineTree0Bottom);
  map.EmitLightFrom(2, 3, 7);
  EXPECT_TRUE(map.IsLight(4, 3));
  EXPECT_FALSE(map.IsLight(6, 3));
}

// The inner ring of the border lies on the edge layer: it is drawn under the light, so that
// out of the lit area it is as dark as the ground beside it (no strip of grass shows there).
TEST_F(TownTest, TheEdgeIsDrawnUnderTheLight) {
  TownTileMap& map = Town(6, 5);
  // Looks a layer up by the name of its child object and gives its sorting order, where a higher
  // one is drawn later. A missing child gives -100 instead of a null dereference.
  auto order = [&](const char* name) {
    plat::Transform* t = map.transform().find(name);
    return t ? t->gameObject().getComponent<plat::MeshRenderer>()->sortingOrder : -100;
  };
  EXPECT_LT(order("Edge"), order("Light"));
  EXPECT_GT(order("Edge"), order("Effect")) << "still over everything else";
  EXPECT_LT(order("Back"), order("Edge"));
  map.Build(8, 6);  // built again: the same order
  EXPECT_LT(order("Edge"), order("Light"));
}

TEST_F(TownTest, TheEdgeOfALoadedMapAndTheFallbackRoomWithout) {
  TownTileMap& map = Town(6, 5);
  const int32_t count = 30;
  // A 6 x 5 map as JSON, with one array of 30 tiles for each of the 15 layers. Only layer 0
  // (ground 2048) and layer 13 (3712, which is Light0) are filled; the others hold -1.
  std::string json = R"({"X": 2, "Y": 2, "Width": 6, "Height": 5, "Layers": [)";
  for (int l = 0; l < 15; ++l) {
    json += l ? "," : "";
    json += R"({"Tiles": [)";
    for (int i = 0; i < count; ++i)
      json += (i ? "," : "") + std::to_string(l == 0 ? 2048 : l == 13 ? 3712 : -1);
    json += "]}";
  }
  json += "]}";
  ASSERT_TRUE(map.LoadJson(json));
  map.DrawEdge();
  // Row 0 is the southern one: y = 0 gets the SW and SE corners and y = 4 the NW and NE ones.
  EXPECT_EQ(map.GetTile(0, 0, 0), T::EdgeSW);
  EXPECT_EQ(map.GetTile(0, 0, 4), T::EdgeNW);
  EXPECT_EQ(map.GetTile(0, 5, 0), T::EdgeSE);
  EXPECT_EQ(map.GetTile(0, 5, 4), T::EdgeNE);
  const auto flags = [&](int layer, int x, int y) { return int(map.GetTileFlags(layer, x, y)); };
  // The side tile may be any from Edge0 to Edge27 and may be mirrored along the side, so the
  // checks take a range and mask the free flip bit out. Flags 4 and 6 both pass on the left, since
  // 6 & ~2 = 4.
  for (int32_t y = 1; y <= 3; ++y) {
    EXPECT_GE(map.GetTile(0, 0, y), T::Edge0);
    EXPECT_LE(map.GetTile(0, 0, y), T::Edge27);
    EXPECT_EQ(flags(0, 0, y) & ~2, 4);      // Rot90, maybe FlipY
    EXPECT_EQ(flags(0, 5, y) & ~2, 1 | 4);  // FlipX + Rot90, maybe FlipY
  }
  // On the bottom and top sides the free bit is FlipX instead, so 2 or 3 pass at y = 0, and 0 or 1
  // at y = 4.
  for (int32_t x = 1; x <= 4; ++x) {
    EXPECT_EQ(flags(0, x, 0) & ~1, 2);  // FlipY, maybe FlipX
    EXPECT_EQ(flags(0, x, 4) & ~1, 0);
  }
  // The inner ring on the edge layer: corners and sides.
  EXPECT_GE(map.GetTile(14, 1, 1), T::InsideEdgeCorner0);
  // The flags add up from FlipX = 1, FlipY = 2 and Rot90 = 4: 2 is FlipY alone, 3 is both flips,
  // and 7 is both flips with the rotation.
  EXPECT_EQ(flags(14, 1, 1), 2);
  EXPECT_EQ(flags(14, 4, 1), 3);
  EXPECT_EQ(flags(14, 4, 3), 7);
  EXPECT_GE(map.GetTile(14, 2, 1), T::InsideEdge0);
  EXPECT_LE(map.GetTile(14, 2, 1), T::InsideEdge35);
  EXPECT_EQ(map.GetTile(14, 0, 0), -1);  // the outer ring is not on the edge layer
  // An inner cell keeps the ground it was loaded with, so drawing the edge has not touched it.
  EXPECT_EQ(map.GetTile(0, 2, 2), 2048);
  EXPECT_TRUE(map.IsEdge(map.TileIndex(0, 2)));
  EXPECT_EQ(map.GetMapColor(0, 2, false), Color(0, 0, 0, 0));  // not seen yet

  // The fallback room: town ids, no edge.
  map.Build(7, 7, 3, 3);
  map.Floor();
  map.Wall();
  map.Other();
  EXPECT_EQ(map.GetTile(2, 3, 5), T::Bed);
  EXPECT_EQ(map.GetTile(2, 2, 5), T::BannerA0);
  EXPECT_EQ(map.GetTile(2, 5, 1), T::StairsDown);
  // All 7 x 7 = 49 cells of the edge layer must be empty, so building again also has to clear the
  // inner ring that DrawEdge left there.
  for (int32_t i = 0; i < 49; ++i) ASSERT_EQ(map.GetTile(14, i), -1);
}

TEST(TownPlay, TheSampleTownLoadsAndIsWalked) {
  testing::SceneOf<TownTileMap> s;
  s.map->LayerNames = {"Back",           "Blood",        "Fore",   "Flower",    "SplitBack",
                       "SplitBackWater", "SplitBackFog", "Tree",   "SplitFore", "SplitForeWater",
                       "SplitForeFog",   "Top",          "Effect", "Light",     "Edge"};
  // The layer names and the file to load are set before the manager's object is activated, as the
  // map is expected to be there two frames later.
  s.map->MapJsonToLoad = "town.json";
  s.manager->gameObject().setActive(true);
  s.h.frames(2);
  ASSERT_EQ(s.map->State.Width, 48);
  const Vector2 start = s.HeroAt();
  EXPECT_EQ(start, Vector2(float(s.map->State.X), float(s.map->State.Y)));
  EXPECT_TRUE(s.map->IsLight(start));
  EXPECT_EQ(s.map->GetTile(0, 0, 0), T::EdgeSW);
  // Walk north up the road.
  const Vector2 target(start.x, start.y + 6);
  ASSERT_TRUE(s.finder->IsReachable(target));
  s.manager->Tap(target);
  s.manager->Tap(target);
  // 80 frames are allowed for a walk of 6 cells north; the check after it needs the hero to have
  // arrived exactly.
  s.h.frames(8 * 10);
  EXPECT_EQ(s.HeroAt(), target);
  EXPECT_TRUE(s.map->IsLight(target));
  // A cell halfway along the road must still count as explored once the hero has gone past it.
  EXPECT_TRUE(s.map->IsExplored(s.map->TileIndex(start.x, start.y - 3)));
}

TEST(IntroDemo, LogoScaleAndTheNextSceneAtThreeAndAHalfSeconds) {
  EXPECT_EQ(Intro::LogoScale(1920, 1080, 100, 100), 8);
  EXPECT_EQ(Intro::LogoScale(480, 320, 100, 100), 2);
  // A logo without a size must still give a usable scale, here 2.
  EXPECT_EQ(Intro::LogoScale(1920, 1080, 0, 0), 2);
  plat::testing::Harness h;
  plat::SceneManager& scenes = plat::SceneManager::get();
  ASSERT_TRUE(scenes.loadSceneNow("Intro"));
  const std::string next = scenes.nameAt(1);
  ASSERT_FALSE(next.empty());
  // The checks stand on both sides of 3.5 s: the intro is still active at 3.3 s, and at 3.3 + 0.6
  // = 3.9 s the scene at index 1 has replaced it.
  h.gameSeconds(3.3f);
  EXPECT_EQ(scenes.activeScene().name, "Intro");
  h.gameSeconds(0.6f);
  EXPECT_EQ(scenes.activeScene().name, next);
}

TEST(MobsDemo, OneLoopLastsNineteenSecondsAndMirrorsTheFigures) {
  plat::testing::Harness h;
  plat::SceneManager& scenes = plat::SceneManager::get();
  ASSERT_TRUE(scenes.loadSceneNow("Mobs"));
  // One frame runs first so that the loaded scene has been updated before its objects are looked
  // up. The times noted below are sums of the gameSeconds calls, and the tolerance of 0.1 on the
  // fades leaves room for this extra frame.
  h.frame();
  Mobs* mobs = plat::findObjectOfType<Mobs>();
  ASSERT_NE(mobs, nullptr);
  ASSERT_EQ(mobs->Controllers.size(), 4u);
  plat::Animator& first = *mobs->Controllers[0].get();
  plat::CanvasGroup& caption = *mobs->GroupText.get();
  plat::CanvasGroup& group = *mobs->getComponent<plat::CanvasGroup>();
  // The facing is the sign of the x scale. Keeping the first value lets the test check mirroring
  // whatever size the scene gives the figure.
  const float startScale = first.transform().localScale().x;
  h.gameSeconds(0.5f);
  EXPECT_NEAR(caption.alpha, 0.5f, 0.1f);
  EXPECT_NEAR(group.alpha, 0.5f, 0.1f);
  h.gameSeconds(1.0f);  // 1.5 s: the caption fades out
  EXPECT_NEAR(caption.alpha, 0.5f, 0.1f);
  h.gameSeconds(6.0f);  // 7.5 s: walking
  EXPECT_TRUE(first.getBool("Walk"));
  EXPECT_EQ(first.transform().localScale().x, startScale);
  h.gameSeconds(1.0f);  // 8.5 s: turned round
  EXPECT_EQ(first.transform().localScale().x, -startScale);
  h.gameSeconds(1.0f);  // 9.5 s: standing
  EXPECT_FALSE(first.getBool("Walk"));
  h.gameSeconds(8.0f);  // 17.5 s: the caption comes back
  EXPECT_NEAR(caption.alpha, 0.5f, 0.1f);
  EXPECT_NEAR(group.alpha, 1.0f, 1e-4f);
  h.gameSeconds(1.0f);  // 18.5 s: group and caption fade out
  EXPECT_NEAR(group.alpha, 0.5f, 0.1f);
  // 19.5 s is 0.5 s into the second loop, so both alphas are back at the values they had at 0.5 s.
  h.gameSeconds(1.0f);  // 19.5 s: the next loop has begun
  EXPECT_NEAR(group.alpha, 0.5f, 0.1f);
  EXPECT_NEAR(caption.alpha, 0.5f, 0.1f);
  // This brings the sum to 38.5 s, just past 2 x 19 = 38 s. Each loop turns the figure once, so
  // two turns restore the starting sign.
  h.gameSeconds(19.0f);  // after the second loop the figures face their first way again
  EXPECT_EQ(first.transform().localScale().x, startScale);
}

TEST(MobSkinDemo, TheFigureShowsTheSpriteOfItsSkinSet) {
  plat::testing::Harness h;
  // The process id in the name keeps test processes that run side by side out of each other's
  // files.
  const auto dir = std::filesystem::temp_directory_path() / ("castle_mob_skin_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "sprites");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before setRoot makes the directory the resource root. figureBig begins with the same letters
  // as figureB and is there to catch a search by bare prefix.
  std::ofstream(dir / "sprites" / "catalog.json") << R"({"sprites": {
      "Mob/figureA/idle": {"shape": "circle"}, "Mob/figureA/walk": {"shape": "circle"},
      "Mob/figureB/idle": {"shape": "rect"}, "Mob/figureBig/idle": {"shape": "rect"}}})";
  plat::Resources::setRoot(dir.string());
  std::string error;
  auto controller = plat::AnimatorController::read(
      plat::Json::parse(R"({"entry": "Idle", "states": [{"name": "Idle", "length": 1}]})"),
      "figure", error);
  ASSERT_TRUE(controller) << error;
  plat::GameObject& obj = h.make("Figure");
  // Image, animator and skin are all in place before the object is activated, so none of them
  // starts without the others.
  obj.setActive(false);
  auto& image = obj.addComponent<plat::Image>();
  image.sprite = "Mob/figureA/walk";
  obj.addComponent<plat::Animator>().setController(controller);
  auto& skin = obj.addComponent<::Mob>();
  obj.setActive(true);
  h.frame();
  EXPECT_EQ(skin.Path(), "Mob/figureA");
  EXPECT_EQ(image.sprite, "Mob/figureA/walk");
  skin.Skin = "B";
  // Puts a frame of the A set back, so the next harness frame has to swap it for the sprite of the
  // same name in the B set.
  image.sprite = "Mob/figureA/idle";
  h.frame();
  EXPECT_EQ(skin.Path(), "Mob/figureB");
  // Only the sprite directly under figureB belongs to the set; Mob/figureBig/idle must not be
  // listed.
  EXPECT_EQ(skin.Sprites(), std::vector<std::string>{"Mob/figureB/idle"});
  EXPECT_EQ(image.sprite, "Mob/figureB/idle");
  image.sprite = "Mob/figureA/walk";  // the B set has no walk: the frame stays as drawn
  h.frame();
  EXPECT_EQ(image.sprite, "Mob/figureA/walk");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Delve
