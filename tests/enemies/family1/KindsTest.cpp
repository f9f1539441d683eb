// Each first-family kind placed on the field: how it walks, strikes and dies, and what the kinds
// with a move of their own do with it.
#include <gtest/gtest.h>

#include <set>

#include "FamilyFixture.hpp"
#include "enemies/family1/Chomper.hpp"
#include "enemies/family1/Exploder.hpp"
#include "enemies/family1/Ghoster.hpp"
#include "enemies/family1/Pig.hpp"
#include "enemies/family1/sherembig.hpp"
#include "enemies/family1/sheremsmall.hpp"
#include "platform/tween/Tween.hpp"

namespace {

using KindsTest = FamilyFixture;

TEST_F(KindsTest, EveryKindWalksToItsReachStrikesAsItsRowSaysAndDies) {
  const struct {
    const char* kind;
    float hp, speed, reachMin, reachMax;
    std::set<float> hurts;  // what reaches the wall in the first seconds at it
  } rows[] = {
      {"Harpooner", 240, 0.03f, 0.5f, 0.5f, {30}},
      {"dogman", 300, 0.01f, 0.4f, 0.4f, {20}},
      {"shielderman", 220, 0.02f, 0.4f, 0.4f, {20}},
      {"snake", 60, 0.04f, 0.8f, 0.8f, {10}},
      {"snowmansmall", 80, 0.01f, 0.2f, 0.2f, {20}},
      {"zombieLv1", 80, 0.01f, 0.6f, 0.6f, {20}},
      {"Ghoster", 120, 0.01f, 0.2f, 0.2f, {25}},
      {"sheremsmall", 20, 0.01f, 0.1f, 0.1f, {5}},
      {"Bat", 80, 0.01f, 6, 6, {20, 10}},  // the strike and its stone
      {"Witcher1", 200, 0.03f, 5, 5.5f, {20}},
      {"sherembig", 400, 0.01f, 6, 7, {}},  // its strike sends nothing; it buds instead
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    wall->hurts.clear();
    EnemyBase& e = place(r.kind, {kFace + r.reachMax + 0.4f, 0, 0});
    plat::Ref<plat::GameObject> obj(e.gameObject());
    h.gameSeconds(0.1f);
    EXPECT_FLOAT_EQ(e.hp, r.hp);
    EXPECT_TRUE(e.gameObject().compareTag("enemy"));
    const float x0 = e.transform().position().x;
    h.gameSeconds(0.1f);
    EXPECT_NEAR(x0 - e.transform().position().x, 5 * r.speed, r.speed * 1.01f);  // 5 steps
    ASSERT_TRUE(h.until([&] { return !e.canmove; }, 60 * 10));
    const float x = e.transform().position().x;
    EXPECT_LT(x - e.detectDis, kFace);
    EXPECT_GE(x - r.reachMin, kFace - r.speed * 6);  // detection looks every 5 steps
    h.gameSeconds(4);
    EXPECT_FLOAT_EQ(e.transform().position().x, x);  // it stands at the wall
    std::set<float> seen;
    for (const auto& hit : wall->hurts) seen.insert(hit.damage);
    EXPECT_EQ(seen, r.hurts);
    const int killed = gd().EnemyStageKilled;
    e.gameObject().sendMessage("hurt", 9999);
    EXPECT_TRUE(e.isDead);
    EXPECT_EQ(gd().EnemyStageKilled, killed + 1);
    h.gameSeconds(1.9f);
    EXPECT_TRUE(obj);
    h.gameSeconds(0.2f);
    EXPECT_FALSE(obj);  // gone 2 s after death
    for (auto* small : plat::world().findObjectsOfType<sheremsmall>())
      if (small->gameObject().compareTag("enemy")) plat::destroy(small->gameObject());
    h.frames(1);
  }
}

TEST_F(KindsTest, AnExploderSwellsEightTimesThenBlowsUpOnTheWallWithoutDying) {
  allStreamsEnded();
  // A second hit area inside the blast: both are counted, both hurts go to "wallhitarea".
  plat::GameObject& gate = h.make("gate");
  gate.setTag("Player");
  gate.transform().setPosition({kFace - 0.5f, 0, 0});
  gate.addComponent<plat::BoxCollider2D>().isTrigger = true;
  auto& e = place<Exploder>("Exploder", {kFace + 0.5f, 0, 0});
  plat::Ref<plat::GameObject> obj(e.gameObject());
  const int killed = gd().EnemyStageKilled;
  ASSERT_TRUE(h.until([&] { return !e.canmove; }, 60 * 5));
  const float x = e.transform().position().x;
  const int booms = sounds().count("explosion");
  ASSERT_TRUE(h.until([&] { return plat::tween::isTweening(&e.transform()); }, 60 * 3));
  h.gameSeconds(0.5f);
  e.frozon();  // a freeze does not stop the swelling
  ASSERT_TRUE(h.until([&] { return !obj; }, 60 * 3));
  ASSERT_EQ(wall->hurts.size(), 2u);
  for (const auto& hit : wall->hurts) {
    EXPECT_FLOAT_EQ(hit.damage, 250);
    EXPECT_NEAR(hit.x, x, 1e-4f);
  }
  h.frames(1);
  EXPECT_EQ(sounds().count("explosion"), booms + 3);
  EXPECT_EQ(gd().EnemyStageKilled, killed);  // not a kill
  EXPECT_EQ(wall->checkwins, 1);             // but the wall hears it is gone
}

TEST_F(KindsTest, AChomperStaysPutComesUpAfterFiveSecondsAndSpitsAcidForFifty) {
  auto& c = place<Chomper>("Chomper", {2, 0, 0});
  h.gameSeconds(4.5f);
  EXPECT_FLOAT_EQ(c.transform().position().x, 2);
  EXPECT_TRUE(wall->hurts.empty());  // hidden until it comes up
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 6));
  EXPECT_FLOAT_EQ(wall->hurts[0].damage, 50);
  EXPECT_FLOAT_EQ(c.transform().position().x, 2);
  // Not an enemy when set up: it never comes up.
  auto& idle = place<Chomper>("Chomper", {2, 2, 0}, false);
  wall->hurts.clear();
  h.gameSeconds(8);
  for (const auto& hit : wall->hurts) EXPECT_NE(hit.y, 2);
  EXPECT_FALSE(idle.canmove);
}

TEST_F(KindsTest, EnemiesThatLeaveWithoutDyingStillTellTheWall) {
  allStreamsEnded();
  // A pig never attacks: it walks through the wall and is gone past x −8.
  auto& pig = place<Pig>("Pig", {-7.5f, 0, 0});
  plat::Ref<plat::GameObject> p(pig.gameObject());
  ASSERT_TRUE(h.until([&] { return !p; }, 60 * 5));
  EXPECT_TRUE(wall->hurts.empty());
  EXPECT_EQ(wall->checkwins, 1);
  // Turned to walk right, it hurries past x 6 and is gone past x 10.
  auto& away = place<Pig>("Pig", {5.8f, 1, 0});
  away.transform().setLocalEulerAngles({0, 180, 0});
  plat::Ref<plat::GameObject> a(away.gameObject());
  ASSERT_TRUE(h.until([&] { return away.speed > 0.01f; }, 60 * 2));
  EXPECT_FLOAT_EQ(away.speed, 0.05f);
  ASSERT_TRUE(h.until([&] { return !a; }, 60 * 5));
  EXPECT_EQ(wall->checkwins, 2);
  // A small slime melts away 30 s after its set-up; the scene's template stays.
  auto& small = place<sheremsmall>("sheremsmall", {3, 2, 0});
  small.speed = 0;  // keep it off the wall
  plat::Ref<plat::GameObject> s(small.gameObject());
  h.gameSeconds(29.9f);
  EXPECT_TRUE(s);
  h.gameSeconds(0.2f);
  EXPECT_FALSE(s);
  EXPECT_EQ(wall->checkwins, 3);
  EXPECT_NE(plat::find("sheremsmall"), nullptr);
  EXPECT_EQ(gd().EnemyStageKilled, 0);
  // Streams still running: leaving says nothing.
  allStreamsEnded(false);
  auto& last = place<Pig>("Pig", {-7.9f, 0, 0});
  plat::Ref<plat::GameObject> l(last.gameObject());
  ASSERT_TRUE(h.until([&] { return !l; }, 60 * 2));
  EXPECT_EQ(wall->checkwins, 3);
}

TEST_F(KindsTest, ABigSlimeBudsOneNewSmallSlimePerAttackEvent) {
  auto& big = place<sherembig>("sherembig", {kFace + 6.2f, 0, 0});
  auto buds = [&] {
    std::vector<sheremsmall*> out;
    for (auto* s : plat::world().findObjectsOfType<sheremsmall>())
      if (s->gameObject().compareTag("enemy")) out.push_back(s);
    return out;
  };
  ASSERT_TRUE(h.until([&] { return !buds().empty(); }, 60 * 6));
  h.frames(2);
  auto first = buds();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_FLOAT_EQ(first[0]->hp, 20);
  EXPECT_FLOAT_EQ(first[0]->damage, 5);
  EXPECT_TRUE(first[0]->canmove);
  const float dx = first[0]->transform().position().x - big.transform().position().x;
  EXPECT_GE(dx, 0.3f - 0.05f);
  EXPECT_LE(dx, 0.5f);
  big.attackEX();
  EXPECT_EQ(buds().size(), 2u);
  EXPECT_TRUE(wall->hurts.empty());
}

TEST_F(KindsTest, AGhosterFadesOutOfEverySearchForAWhileAtMostTwice) {
  plat::GameObject* marker = plat::find("wall");
  ASSERT_NE(marker, nullptr);
  marker->transform().setPosition({2, 40, 0});
  auto& g = place<Ghoster>("Ghoster", {-1, 1, 0});
  h.frames(2);
  EXPECT_TRUE(g.isvisible);
  for (int comeback = 0; comeback < 2; ++comeback) {
    SCOPED_TRACE(comeback);
    // 1 past where it last showed itself, 2 or more left of the marker: it vanishes.
    g.transform().setPosition(g.startPos1 + plat::Vec3{1, 0, 0});
    h.frames(2);
    EXPECT_FALSE(g.isvisible);
    EXPECT_TRUE(g.gameObject().compareTag("Untagged"));
    EXPECT_FALSE(g.canAttack);
    EXPECT_FLOAT_EQ(g.speed, 0.02f);
    g.gameObject().sendMessage("hurtByWeapon", 1004);  // hits still reach it
    EXPECT_FLOAT_EQ(g.hp, 120 - 20 * (comeback + 1));
    // A boss's dying blow looks for enemies: it misses the ghost.
    for (auto* e : plat::findAllWithTag("enemy")) e->sendMessage("hurt", 9999);
    EXPECT_FALSE(g.isDead);
    ASSERT_TRUE(h.until([&] { return g.isvisible; }, 60 * 5));
    EXPECT_TRUE(g.gameObject().compareTag("enemy"));
    EXPECT_FLOAT_EQ(g.speed, 0.01f);
  }
  g.transform().setPosition(g.startPos1 + plat::Vec3{1, 0, 0});
  h.frames(2);
  EXPECT_TRUE(g.isvisible);  // twice back, it stays
}

}  // namespace
