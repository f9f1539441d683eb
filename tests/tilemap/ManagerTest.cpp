#include <gtest/gtest.h>

#include "SceneFixture.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "tilemap/Prefs.hpp"

namespace Delve {
namespace {

// A scene on a 9 x 7 room with the hero at (1, 1), the first turn already behind it.
class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.h.device().screenWidth = 1600;
    s.h.device().screenHeight = 900;
    s.map->Draw(room);
    s.Start({1, 1});
    s.h.frames(2);
    Tick();
    turnsAtStart = s.map->turns;
  }
  // One tick of the turn clock (8 frames of 1/60 s reach 0.1333 s).
  void Tick(int n = 1) { s.h.frames(8 * n); }

  std::vector<std::string> room = {"#########", "#.......#", "#.......#", "#.......#",
                                   "#.......#", "#.......#", "#########"};
  testing::Scene s;
  int turnsAtStart = 0;
};

TEST_F(ManagerTest, TheFirstTurnComesOneTickAfterStart) {
  EXPECT_EQ(turnsAtStart, 1);
  EXPECT_EQ(s.indicator->TargetTarget, Vector2(1, 1));
  EXPECT_FALSE(s.indicator->Back->gameObject().activeSelf());
  Tick(3);  // nothing pending: no more turns
  EXPECT_EQ(s.map->turns, 1);
  EXPECT_EQ(s.minimap->Renderer()->sprite()->texture->width(), 9);
}

TEST_F(ManagerTest, FirstTapPlansSecondWalksOneTilePerTickRetargetKeepsWalking) {
  s.manager->Tap({5, 1});
  EXPECT_EQ(s.Markers().size(), 5u);
  EXPECT_TRUE(s.indicator->Back->gameObject().activeSelf());
  EXPECT_EQ(s.indicator->TargetTarget, Vector2(5, 1));
  Tick(2);
  EXPECT_EQ(s.HeroAt(), Vector2(1, 1));               // planned, not walking
  EXPECT_EQ(s.hero->transform().localScale().x, -1);  // turned toward the tap

  s.manager->Tap({5, 1});
  Tick();
  EXPECT_EQ(s.HeroAt(), Vector2(2, 1));
  EXPECT_EQ(s.Markers().size(), 4u);  // the marker of the tile left is gone
  Tick();
  EXPECT_EQ(s.HeroAt(), Vector2(3, 1));
  // A new target mid-walk: the new path replaces the old and the walk goes on untapped.
  s.manager->Tap({3, 5});
  Tick();
  EXPECT_EQ(s.HeroAt(), Vector2(3, 2));
  Tick(3);
  EXPECT_EQ(s.HeroAt(), Vector2(3, 5));
  Tick();
  EXPECT_TRUE(s.Markers().empty());
  EXPECT_FALSE(s.hero->Path);
  EXPECT_FALSE(s.indicator->Back->gameObject().activeSelf());
  EXPECT_EQ(s.indicator->TargetTarget, Vector2(3, 5));
  const int turns = s.map->turns;
  Tick(3);
  EXPECT_EQ(s.map->turns, turns);  // arrived: no turn pending
}

TEST_F(ManagerTest, TapsOnTheHerosOwnTileAndOutsideTheMap) {
  // Outside the map: the hero only turns.
  s.manager->Tap({-3, 1});
  EXPECT_EQ(s.hero->transform().localScale().x, 1);
  EXPECT_TRUE(s.Markers().empty());
  s.manager->Tap({100, 1});
  EXPECT_EQ(s.hero->transform().localScale().x, -1);
  EXPECT_TRUE(s.Markers().empty());

  // While the indicator shows another tile: markers vanish, no turn; a walk under way ends at
  // the next tick without another move.
  s.manager->Tap({6, 4});
  s.manager->Tap({6, 4});
  Tick();
  EXPECT_EQ(s.HeroAt(), Vector2(2, 2));
  const Vector3 facing = s.hero->transform().localScale();
  s.manager->Tap(s.HeroAt());
  EXPECT_EQ(s.hero->transform().localScale(), facing);  // no direction on its own tile
  EXPECT_TRUE(s.Markers().empty());
  EXPECT_FALSE(s.indicator->Back->gameObject().activeSelf());
  Tick(2);
  EXPECT_EQ(s.HeroAt(), Vector2(2, 2));
  EXPECT_FALSE(s.hero->Path);

  // After a walk has ended the indicator shows the hero's tile: a tap there passes one turn.
  EXPECT_EQ(s.indicator->TargetTarget, Vector2(2, 2));
  const int turns = s.map->turns;
  s.manager->Tap({2, 2});
  Tick();
  EXPECT_EQ(s.map->turns, turns + 1);
  EXPECT_EQ(s.HeroAt(), Vector2(2, 2));
}

TEST_F(ManagerTest, DoorsOpenOnArrivalAndShutWhenTappedAgain) {
  room[3] = "####+####";  // a shut door at (4, 3) in a wall across the room
  s.map->Draw(room);
  s.hero->transform().setLocalPosition({4, 1, 0});
  s.finder->ReachableFrom({4, 1});
  EXPECT_FALSE(s.finder->IsReachable({4, 5}));
  // The door two tiles away as target: the first turn steps beside it and opens it.
  s.manager->Tap({4, 3});
  s.manager->Tap({4, 3});
  Tick();
  EXPECT_EQ(s.HeroAt(), Vector2(4, 2));
  EXPECT_TRUE(s.map->IsDoorOpen(4, 3));
  EXPECT_FALSE(s.hero->Path);
  EXPECT_TRUE(s.finder->IsReachable({4, 5}));  // the flood was redone from the hero
  Tick(2);
  EXPECT_EQ(s.HeroAt(), Vector2(4, 2));  // stays beside the open door
  // The open door one step away: the next turn shuts it and the hero stays.
  s.manager->Tap({4, 3});
  s.manager->Tap({4, 3});
  Tick();
  EXPECT_TRUE(s.map->IsDoorShut(4, 3));
  EXPECT_EQ(s.HeroAt(), Vector2(4, 2));
  EXPECT_FALSE(s.finder->IsReachable({4, 5}));
  // Through the opened door to the far side.
  s.manager->Tap({4, 3});
  s.manager->Tap({4, 3});
  Tick();
  s.manager->Tap({4, 5});
  s.manager->Tap({4, 5});
  Tick(4);
  EXPECT_EQ(s.HeroAt(), Vector2(4, 5));
}

TEST_F(ManagerTest, TapRoundingDragSpringAndCentring) {
  // Ties round to the even tile.
  s.camera->orthographicSize = 4.5f;  // 100 pixels per tile on a 900-pixel-high screen
  s.camera->transform().setLocalPosition({0, 0, -10});
  auto tileAtWorld = [&](float x) { return s.manager->TapTile({800 + x * 100, 450}).x; };
  EXPECT_EQ(tileAtWorld(2.5f), 2);
  EXPECT_EQ(tileAtWorld(3.5f), 4);
  EXPECT_EQ(tileAtWorld(-0.5f), 0);
  EXPECT_EQ(tileAtWorld(2.4f), 2);

  // A drag moves the camera against the finger; its end snaps it to whole units while the view
  // still overlaps the inner part of the map.
  s.camera->orthographicSize = 2;
  s.camera->transform().setLocalPosition({4, 3, -10});
  plat::PointerEventData e;
  s.manager->onBeginDrag(e);
  e.delta = {-30, 0};
  s.manager->onDrag(e);
  EXPECT_GT(s.camera->transform().localPosition().x, 4);
  s.manager->Tap({6, 3});  // taps are ignored while dragging
  EXPECT_TRUE(s.Markers().empty());
  s.manager->onEndDrag(e);
  s.h.gameSeconds(0.5f);
  EXPECT_EQ(s.camera->transform().localPosition(), Vector3(4, 3, -10));
  // Dragged far beyond the map, the camera springs back toward it.
  s.camera->transform().setLocalPosition({40, 3, -10});
  s.manager->Spring();
  s.h.gameSeconds(0.5f);
  EXPECT_LT(s.camera->transform().localPosition().x, 12);

  // The hero near the edge of the view re-centres the camera at the next turn.
  s.camera->transform().setLocalPosition({7, 3, -10});
  s.manager->Tap({1, 1});
  s.manager->Tap({1, 1});
  Tick();
  s.h.gameSeconds(0.5f);
  EXPECT_NEAR(s.camera->transform().localPosition().x, s.HeroAt().x, 1e-3f);
}

TEST(ManagerZoom, TheWheelStepsTheStoredZoomWithinItsLimits) {
  testing::Scene s;
  s.map->Room(40, 40);
  s.h.prefs().setInt("zoom", 6);
  s.Start({20, 20});
  s.h.frame();
  EXPECT_EQ(s.camera->orthographicSize, 6);  // read at start
  s.h.input().mousePresent = true;
  s.h.input().feedWheel(1);
  s.h.frame();
  EXPECT_EQ(Prefs::Zoom(), 5);
  EXPECT_EQ(s.camera->orthographicSize, 5);
  s.h.input().feedWheel(-1);
  s.h.frame();
  s.h.input().feedWheel(-1);
  s.h.frame();
  EXPECT_EQ(Prefs::Zoom(), 7);
  // The step starts from the stored value, not the camera's size.
  s.camera->orthographicSize = 12;
  s.h.input().feedWheel(1);
  s.h.frame();
  EXPECT_EQ(s.camera->orthographicSize, 6);
  // At the limits nothing happens.
  Prefs::Zoom(1);
  s.h.input().feedWheel(1);
  s.h.frame();
  EXPECT_EQ(Prefs::Zoom(), 1);
  Prefs::Zoom(32);
  s.h.input().feedWheel(-1);
  s.h.frame();
  EXPECT_EQ(Prefs::Zoom(), 32);
  // Restored by the next scene.
  testing::Scene next;
  next.h.prefs().setInt("zoom", s.h.prefs().getInt("zoom", 0));
  next.map->Room(40, 40);
  next.Start({20, 20});
  next.h.frame();
  EXPECT_EQ(next.camera->orthographicSize, 32);
}

// A stored zoom outside the resting range [1, 32] is read as the nearest size in it (the store
// keeps its value until the wheel writes one); the wheel steps from the size read.
TEST(ManagerZoom, AStoredZoomOutsideTheRestingRangeIsReadIntoIt) {
  const struct {
    int32_t stored, size, afterZoomIn, afterZoomOut;
  } cases[] = {
      {0, 1, 0, 2},     {-3, 1, -3, 2},  {2147483647, 32, 31, 2147483647},
      {33, 32, 31, 33}, {1, 1, 1, 2},    {7, 7, 6, 8},
  };
  for (const auto& c : cases) {
    for (const float wheel : {1.0f, -1.0f}) {
      testing::Scene s;
      s.map->Room(40, 40);
      s.h.log().setEcho(false);
      s.h.prefs().setInt("zoom", c.stored);
      s.Start({20, 20});
      s.h.frame();
      EXPECT_EQ(s.camera->orthographicSize, float(c.size)) << c.stored;
      EXPECT_EQ(s.h.log().count("the stored \"zoom\""), c.stored == c.size ? 0 : 1) << c.stored;
      EXPECT_EQ(s.h.prefs().getInt("zoom", 0), c.stored) << c.stored;
      s.h.input().mousePresent = true;
      s.h.input().feedWheel(wheel);
      s.h.frame();
      EXPECT_EQ(Prefs::Zoom(), wheel > 0 ? c.afterZoomIn : c.afterZoomOut) << c.stored;
      EXPECT_GE(s.camera->orthographicSize, 1) << c.stored;
      EXPECT_LE(s.camera->orthographicSize, 32) << c.stored;
    }
  }
}

TEST(MobWalk, OneEntryPathEndsAtTheNextTurnAndIdleFollowsAPhysicsStep) {
  testing::Scene s;
  std::string error;
  auto controller = plat::AnimatorController::read(
      plat::Json::parse(R"({"parameters": [{"name": "Walk", "type": "bool"},
                                           {"name": "Attack", "type": "trigger"}],
                           "entry": "Idle", "states": [{"name": "Idle", "length": 1}]})"),
      "hero", error);
  ASSERT_TRUE(controller) << error;
  s.hero->gameObject().setActive(false);
  s.hero->gameObject().addComponent<plat::Animator>().setController(controller);
  s.hero->gameObject().setActive(true);
  s.map->Room(7, 7);
  s.Start({3, 3});
  s.h.frames(2);
  s.hero->Walk();
  EXPECT_TRUE(s.hero->Animator()->getBool("Walk"));
  s.hero->FindPathTo({3, 3});
  ASSERT_EQ(s.hero->Path->size(), 1u);
  EXPECT_EQ(s.hero->Path, s.finder->Path);  // the very list the finder holds
  s.hero->StepPath();
  EXPECT_FALSE(s.hero->Path);
  EXPECT_TRUE(s.Markers().empty());
  EXPECT_EQ(s.indicator->transform().localPosition(), Vector3(3, 3, 0));
  EXPECT_TRUE(s.hero->Animator()->getBool("Walk"));
  s.h.gameSeconds(0.05f);
  EXPECT_FALSE(s.hero->Animator()->getBool("Walk"));
  // Facing by direction; a step outside the map does not move.
  const struct {
    DirectionType d;
    float x;
  } facing[] = {{DirectionType::North, -1},     {DirectionType::West, 1},
                {DirectionType::East, -1},      {DirectionType::South, 1},
                {DirectionType::NorthEast, -1}, {DirectionType::SouthWest, 1},
                {DirectionType::SouthEast, -1}, {DirectionType::NorthWest, 1}};
  for (const auto& f : facing) {
    s.hero->Face(f.d);
    EXPECT_EQ(s.hero->transform().localScale().x, f.x);
  }
  s.hero->Face(DirectionType::None);
  EXPECT_EQ(s.hero->transform().localScale().x, 1);
  s.hero->transform().setLocalPosition({0, 6, 0});
  s.hero->Step(DirectionType::NorthWest);
  EXPECT_EQ(s.HeroAt(), Vector2(0, 6));
  s.hero->Step(DirectionType::SouthEast);
  EXPECT_EQ(s.HeroAt(), Vector2(1, 5));
  EXPECT_TRUE(s.hero->At({1, 5}));
  EXPECT_FALSE(s.hero->At({1, 4}));
}

}  // namespace
}  // namespace Delve
