#include <gtest/gtest.h>

#include <cmath>

#include "SceneFixture.hpp"

namespace Delve {
namespace {

using Path = std::vector<Vector2>;

class PathFinderTest : public ::testing::Test {
 protected:
  // Draws the room, floods from `from` and finds the path to `to`.
  Path Find(const std::vector<std::string>& rows, Vector2 from, Vector2 to) {
    s.map->Draw(rows);
    s.finder->ReachableFrom(from);
    s.finder->Find(from, to);
    return s.Path();
  }
  testing::Scene s;
};

TEST_F(PathFinderTest, WorkedPathsInWalledRooms) {
  const std::vector<std::string> room7 = {"#######", "#.....#", "#.....#", "#.....#",
                                          "#.....#", "#.....#", "#######"};
  EXPECT_EQ(Find(room7, {1, 1}, {5, 3}), (Path{{1, 1}, {2, 2}, {3, 3}, {4, 3}, {5, 3}}));
  // A wall on x = 4 for y = 1 to 4.
  const std::vector<std::string> room9 = {"#########", "#.......#", "#...#...#", "#...#...#",
                                          "#...#...#", "#...#...#", "#########"};
  EXPECT_EQ(Find(room9, {2, 2}, {6, 2}),
            (Path{{2, 2}, {3, 3}, {3, 4}, {4, 5}, {5, 4}, {6, 3}, {6, 2}}));
  // Split by a wall on x = 3 for y = 1 to 5: the wall tile as target becomes the nearest
  // reachable tile.
  std::vector<std::string> halves = {"#######", "#..#..#", "#..#..#", "#..#..#",
                                     "#..#..#", "#..#..#", "#######"};
  EXPECT_EQ(Find(halves, {1, 3}, {3, 3}), (Path{{1, 3}, {2, 3}}));
  EXPECT_EQ(s.finder->Finish()->X, 2);
  // The same tile: one entry.
  EXPECT_EQ(Find(room7, {2, 2}, {2, 2}), (Path{{2, 2}}));
}

TEST_F(PathFinderTest, DoorsBordersDiagonalsAndStandIns) {
  // A shut door at (3, 3) in a wall across the room: a path may end on it, never pass it.
  const std::vector<std::string> door = {"#######", "#.....#", "#.....#", "###+###",
                                         "#.....#", "#.....#", "#######"};
  EXPECT_EQ(Find(door, {3, 1}, {3, 3}), (Path{{3, 1}, {3, 2}, {3, 3}}));
  EXPECT_FALSE(s.finder->IsReachable({3, 5}));
  // Beyond the door: the target stands in by the nearest reachable tile within the rings.
  const Path blocked = Find(door, {3, 1}, {3, 5});
  ASSERT_FALSE(blocked.empty());
  EXPECT_LE(blocked.back().y, 2);
  // An open door is walked through.
  std::vector<std::string> open = door;
  open[3] = "###/###";
  EXPECT_EQ(Find(open, {3, 1}, {3, 5}).back(), Vector2(3, 5));

  // A diagonal step between two blocked orthogonal tiles is taken.
  const std::vector<std::string> gap = {"######", "#..#.#", "#.#..#", "######"};
  EXPECT_EQ(Find(gap, {1, 1}, {4, 2}), (Path{{1, 1}, {2, 2}, {3, 1}, {4, 2}}));

  // The outer ring is never entered, even when walkable: a map without walls.
  const std::vector<std::string> bare = {".....", ".....", ".....", ".....", "....."};
  const Path fromCorner = Find(bare, {0, 0}, {4, 4});
  ASSERT_FALSE(fromCorner.empty());
  // The start may lie on the ring (the flood started there); the rest of the path stays inside
  // it, and the target on the ring stands in by the nearest inner tile.
  EXPECT_EQ(fromCorner, (Path{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
  // The flood's own start is marked even on the border.
  s.finder->ReachableFrom({0, 2});
  EXPECT_TRUE(s.finder->IsReachable({0, 2}));
  EXPECT_FALSE(s.finder->IsReachable({0, 3}));

  // A target on a wall: the first ring's candidate nearest to the start; a distance tie goes to
  // the southern row, then the western column.
  const std::vector<std::string> pillar = {"#######", "#.....#", "#.....#", "#..#..#",
                                           "#.....#", "#.....#", "#######"};
  s.map->Draw(pillar);
  s.finder->ReachableFrom({3, 1});
  s.finder->SetStartAndFinish({3, 1}, {3, 3});
  EXPECT_EQ(s.finder->Finish()->X, 3);
  EXPECT_EQ(s.finder->Finish()->Y, 2);
  s.finder->SetStartAndFinish({3, 5}, {3, 3});  // the start (3, 5) is due north: tie-free
  EXPECT_EQ(s.finder->Finish()->Y, 4);
  s.finder->SetStartAndFinish({1, 3}, {3, 3});  // west: ties between (2, 2), (2, 3), (2, 4)?
  EXPECT_EQ(s.finder->Finish()->X, 2);
  EXPECT_EQ(s.finder->Finish()->Y, 3);
  s.finder->SetStartAndFinish({3, 3}, {3, 3});  // judged toward itself: all eight tie at 1 or
  EXPECT_EQ(s.finder->Start()->X, 3);           // 1.41; the first scanned at 1 is (3, 2)
  EXPECT_EQ(s.finder->Start()->Y, 2);
  // No reachable tile within the rings: no path.
  const std::vector<std::string> sealed = {
      "#############", "#...........#", "#...........#", "#############",
      "#############", "#############", "#############", "#############",
      "#############", "#############", "#############", "#############",
      "#############", "#############", "#############", "#############"};
  EXPECT_TRUE(Find(sealed, {1, 14}, {6, 1}).empty());
}

TEST_F(PathFinderTest, ChainedSearchesStartFromZeroCost) {
  const std::vector<std::string> room = {"##########", "#........#", "#........#", "#........#",
                                         "##########"};
  s.map->Draw(room);
  s.finder->ReachableFrom({1, 1});
  for (int i = 0; i < 2000; ++i)
    s.finder->Find(i % 2 ? Vector2(1, 1) : Vector2(8, 3), i % 2 ? Vector2(8, 3) : Vector2(1, 1));
  EXPECT_EQ(s.finder->Start()->G, 0);
  EXPECT_LT(s.finder->Current()->G, 200);
  EXPECT_EQ(s.Path().front(), Vector2(1, 1));
  EXPECT_EQ(s.Path().back(), Vector2(8, 3));
}

TEST(PathQueueOrder, EqualKeysSinkTheParentAndPickTheRightChild) {
  std::vector<PathNode> nodes(5);
  for (int i = 0; i < 5; ++i) {
    nodes[size_t(i)].TileIndex = i;
    nodes[size_t(i)].F = 10;
    nodes[size_t(i)].H = 5;
  }
  PathQueue q(8);
  for (int i = 0; i < 4; ++i) q.Enqueue(&nodes[size_t(i)]);
  // Nothing moves up on equal keys: slots hold 0, 1, 2, 3.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(q.At(i + 1)->TileIndex, i);
  EXPECT_EQ(q.Dequeue()->TileIndex, 0);
  // 3 took slot 1 and, equal to both children, went below the right one (2).
  EXPECT_EQ(q.At(1)->TileIndex, 2);
  EXPECT_EQ(q.At(3)->TileIndex, 3);
  EXPECT_EQ(q.Dequeue()->TileIndex, 2);
  // Two left (1 at slot 2, 3 at slot 1 after the move): the parent sinks below its equal child.
  EXPECT_EQ(q.Dequeue()->TileIndex, 1);
  EXPECT_EQ(q.Dequeue()->TileIndex, 3);
  EXPECT_EQ(q.Count, 0);
  // A lower key rises; F first, then H; a lowered key cascades up.
  nodes[0].F = 12;
  nodes[1].F = 11;
  nodes[2].F = 11;
  nodes[2].H = 4;
  q.Clear();
  for (int i = 0; i < 3; ++i) q.Enqueue(&nodes[size_t(i)]);
  EXPECT_TRUE(q.Contains(&nodes[0]));
  EXPECT_FALSE(q.Contains(&nodes[4]));
  nodes[0].F = 1;
  q.CascadeUp(&nodes[0]);
  EXPECT_EQ(q.Dequeue(), &nodes[0]);
  EXPECT_EQ(q.Dequeue(), &nodes[2]);
  EXPECT_EQ(nodes[1].ToString(), "1 (0, 0) F:11 H:5 W:False R:False");
}

TEST_F(PathFinderTest, MarkersFadeTowardTheTargetAndPointAlongThePath) {
  const std::vector<std::string> room = {"#########", "#.......#", "#.......#",
                                         "#...>...#", "#.......#", "#########"};
  Find(room, {1, 1}, {3, 1});
  s.finder->Draw();
  auto markers = s.Markers();
  ASSERT_EQ(markers.size(), 3u);
  const int alphas[] = {64, 106, 148};
  for (size_t i = 0; i < 3; ++i) {
    const auto* sprite = markers[i]->getComponent<plat::SpriteRenderer>();
    EXPECT_NEAR(sprite->color.a * 255, alphas[i], 1e-3) << i;
    EXPECT_EQ(sprite->color.r, Colors::Green.r);
    EXPECT_EQ(sprite->sortingOrder, 1);
    EXPECT_EQ(markers[i]->transform().localPosition(), Vector3(float(1 + i), 1, 0));
  }
  // A path ending on stairs is yellow; the indicator takes the light variant.
  Find(room, {1, 1}, {4, 2});
  s.manager->gameObject().setActive(true);
  s.finder->Draw();
  EXPECT_EQ(s.Markers().back()->getComponent<plat::SpriteRenderer>()->color.g, Colors::Yellow.g);
  EXPECT_EQ(s.indicator->Back->color.r, Colors::YellowLight.r);

  // Angles: a diagonal step turns to the vertical only on a steep path.
  auto angles = [&](Path path) {
    *s.finder->Path = std::move(path);
    s.finder->Draw();
    std::vector<float> out;
    for (plat::GameObject* m : s.Markers()) out.push_back(m->transform().localEulerAngles().z);
    return out;
  };
  EXPECT_EQ(angles({{0, 0}, {-1, -1}, {-2, -1}, {-3, -1}}), (std::vector<float>(4, 180)));
  EXPECT_EQ(angles({{0, 0}, {-1, -1}, {-1, -2}, {-1, -3}}), (std::vector<float>(4, 270)));
  EXPECT_EQ(angles({{2, 2}, {3, 3}, {4, 3}}), (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(angles({{2, 2}, {2, 3}, {3, 4}, {3, 5}}), (std::vector<float>{90, 90, 90, 90}));
  EXPECT_EQ(angles({{2, 2}}), (std::vector<float>{0}));
  // Longer than 128 tiles: every marker at 64.
  Path longPath;
  for (int i = 0; i < 130; ++i) longPath.emplace_back(float(i % 7 + 1), 1);
  *s.finder->Path = longPath;
  s.finder->Draw();
  for (plat::GameObject* m : s.Markers())
    ASSERT_NEAR(m->getComponent<plat::SpriteRenderer>()->color.a * 255, 64, 1e-3);
  // The pool grew to hold them and keeps every copy.
  EXPECT_GE(s.pool->Count(), 130);
  s.finder->RemovePath();
  EXPECT_TRUE(s.Markers().empty());
  EXPECT_GE(s.pool->Count(), 130);

  // RemovePathAt takes the marker on that tile only.
  Find(room, {1, 1}, {5, 1});
  s.finder->Draw();
  s.finder->RemovePathAt({2, 1});
  s.finder->RemovePathAt({6, 6});
  ASSERT_EQ(s.Markers().size(), 4u);
  for (plat::GameObject* m : s.Markers()) EXPECT_NE(m->transform().localPosition().x, 2);
}

TEST(PoolCopies, TwelveMadeAThirteenthOnDemandAndItStays) {
  testing::Scene s;
  s.h.frame();
  EXPECT_EQ(s.pool->Count(), 12);
  std::vector<plat::GameObject*> out;
  for (int i = 0; i < 13; ++i) out.push_back(s.pool->Enter());
  EXPECT_EQ(s.pool->Count(), 13);
  for (auto* o : out) {
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(o->name(), "Pool");
  }
  out[3]->setName("Marker");
  s.pool->Exit(out[3]);
  s.pool->Exit(nullptr);
  EXPECT_EQ(out[3]->name(), "Pool");
  EXPECT_FALSE(out[3]->activeSelf());
  EXPECT_EQ(s.pool->Enter(), out[3]);
  EXPECT_EQ(s.pool->Count(), 13);
}

}  // namespace
}  // namespace Delve
