// What some kinds add to the family: the Kraken's late vulnerability, shots without a target,
// the MeatBall's rush, the MeatBoy's heal, the Reaper's invisibility, and the shell's flight.
#include <gtest/gtest.h>

#include "Family2Fixture.hpp"
#include "enemies/family2/MeatBall.hpp"
#include "enemies/older/FlamerUnit_Flame.hpp"

namespace {

// Checks behaviour that single kinds add to the shared base, mostly by placing an enemy in or out
// of reach of the wall and following it over game time. Attacks come either from the enemy's own
// decisions, once the wall is within detectDis, or from calling AniEvent_OnAttack_Func() directly,
// which needs no waiting. The outcome is read from the recording wall, from the active shells and
// flames, and from flags such as invincible and canAttack. Several tests set speed to zero, so
// that a change of position can only come from the special move.
class Family2KindsTest : public Family2Fixture {
 protected:
  static std::vector<NatureMan_Shell*> shells() { return live<NatureMan_Shell>(); }
};

TEST_F(Family2KindsTest, AKrakenCannotBeHurtUntilItsFirstAttackButTakesHealsAllAlong) {
  EnemyBase2& k = place("Kraken", {6, 0, 0});
  const float full = k.hp;
  for (int code : {1001, 1002, 88, 9999, 11000}) k.hurtByWeapon(code);
  // hurt() is a second way to lose hit points beside the weapon codes, and it is refused as well.
  k.hurt(500);
  EXPECT_FLOAT_EQ(k.hp, full);
  k.cure(-50);
  EXPECT_FLOAT_EQ(k.hp, full + 50);
  // The wall now lies 0.05 within reach, as atReach() would place it. Starting farther off kept
  // the first attack from coming before the checks above.
  k.transform().setPosition({kWallFace + k.detectDis - 0.05f, 0, 0});
  // A shell in flight is the sign that the first attack has been made.
  ASSERT_TRUE(h.until([&] { return !shells().empty(); }, 60 * 3));
  EXPECT_FALSE(k.invincible);
  k.hurtByWeapon(88);
  // 50 healed less 10 from code 88.
  EXPECT_FLOAT_EQ(k.hp, full + 40);
}

TEST_F(Family2KindsTest, ARangedKindFiresWithoutATargetButAFlameNeedsHitPoints) {
  EnemyBase2& m = place("Marine", {6, 0, 0});
  m.cEnemy = nullptr;
  m.AniEvent_OnAttack_Func();
  EXPECT_EQ(shells().size(), 1u);
  EnemyBase2& f = place("Flamer", {6, 1, 0});
  f.AniEvent_OnAttack_Func();
  EXPECT_EQ(live<FlamerUnit_Flame>().size(), 1u);
  f.hp = 0;
  f.AniEvent_OnAttack_Func();
  // No time passes between the two calls, so the first flame is still out and a second one would
  // raise the count to 2.
  EXPECT_EQ(live<FlamerUnit_Flame>().size(), 1u);
}

TEST_F(Family2KindsTest, AMeatBallRushesTenAndAHalfHitsForTenRollsBackAndCoolsForTenSeconds) {
  auto& b = atReach<MeatBall>("MeatBall");
  b.initSpeed = b.speed = 0;
  // Unlike the 10 expected below, so the check shows that the rush deals its own fixed damage and
  // not this field.
  b.damage = 77;
  const float home = b.transform().position().x;
  ASSERT_TRUE(h.until([&] { return b.invincible; }, 60 * 4));  // the 1 s wind-up is over
  const double rushStart = plat::time().time;
  const float hp = b.hp;
  b.hurtByWeapon(9999);
  b.hurt(50);
  EXPECT_FLOAT_EQ(b.hp, hp);
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 2));
  EXPECT_NEAR(plat::time().time - rushStart, 1.5, 0.05);
  EXPECT_FLOAT_EQ(wall->hurts[0].damage, 10);
  // Read in the frame of the blow, when the ball is at the far end of its rush.
  EXPECT_NEAR(b.transform().position().x, home + 0.01f - 10.5f, 0.02f);
  // Invincibility covers the rush and the way back, 5.5 s in all, and ends with the ball at its
  // starting place.
  ASSERT_TRUE(h.until([&] { return !b.invincible; }, 60 * 5));
  EXPECT_NEAR(plat::time().time - rushStart, 5.5, 0.05);
  EXPECT_NEAR(b.transform().position().x, home, 0.02f);
  // The attacks that follow only wind up again once 10 s have passed since the last rush.
  ASSERT_TRUE(h.until([&] { return b.invincible; }, 60 * 10));
  // rushStart was taken after the 1 s wind-up, so adding 1 counts from the beginning of that
  // wind-up.
  EXPECT_GE(plat::time().time - rushStart + 1, 10);
  // The second rush has only just begun and has not landed, so the attacks made while cooling left
  // the wall unhurt.
  EXPECT_EQ(wall->hurts.size(), 1u);
}

TEST_F(Family2KindsTest, AMeatBallReusedAfterDyingWhileCoolingRushesAgain) {
  auto& b = atReach<MeatBall>("MeatBall");
  b.initSpeed = b.speed = 0;
  ASSERT_TRUE(h.until([&] { return b.invincible; }, 60 * 4));
  ASSERT_TRUE(h.until([&] { return !b.invincible; }, 60 * 7));  // rushed and rolled back
  ASSERT_TRUE(b.rushCooling);
  // Back in the pool before its cool-down ended (which ends the cool-down's timer), then reused.
  b.gameObject().setActive(false);
  // Switching off, on and sending startMove repeats by hand what a return to the pool and a new
  // loan do.
  b.gameObject().setActive(true);
  b.gameObject().sendMessage("startMove");
  b.initSpeed = b.speed = 0;
  b.transform().setPosition({kWallFace + b.detectDis - 0.05f, 0, 0});
  // With its timer gone nothing else would clear the flag, and the ball would never rush again in
  // this life.
  EXPECT_FALSE(b.rushCooling);
  const size_t blows = wall->hurts.size();
  // Attacks made while cooling do not hurt the wall, so a new blow proves a new rush.
  ASSERT_TRUE(h.until([&] { return wall->hurts.size() > blows; }, 60 * 6)) << "it rushes again";
}

TEST_F(Family2KindsTest, AMeatBoyHealsTheFirstEnemyFoundOfAnyFamily) {
  EnemyScript& live = spawn("Ak1", {4, 2, 0});
  live.canmove = false;
  const float liveHp = live.hp;
  EnemyBase2& boy = atReach("MeatBoy");
  const float boyHp = boy.hp;
  ASSERT_TRUE(h.until([&] { return live.hp > liveHp; }, 60 * 3));
  EXPECT_FLOAT_EQ(live.hp, liveHp + 50);
  // The healer is an enemy too, but its own hit points stay as they were.
  EXPECT_FLOAT_EQ(boy.hp, boyHp);
}

TEST_F(Family2KindsTest, AReaperIsHiddenFromEightToFifteenSecondsOfEveryCycle) {
  EnemyBase2& r = place("Reaper", {6, 0, 0});
  r.initSpeed = r.speed = 0;
  // Hiding takes the Reaper out of the search by tag, so that search is the test for being seen.
  auto findable = [&] {
    for (plat::GameObject* o : plat::findAllWithTag("enemy"))
      if (o == &r.gameObject()) return true;
    return false;
  };
  // Hidden from 8 to 15 s, and the cycle repeats after 21 s: the next gap runs from 29 to 36 s.
  // The times lie 0.1 s either side of each change.
  struct Row {
    float at;
    bool seen;
  } rows[] = {{7.9f, true}, {8.1f, false}, {14.9f, false}, {15.1f, true},
              {28.9f, true}, {29.1f, false}, {36.1f, true}};
  float now = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.at);
    // The rows hold times since the start, so only the difference is waited: 8.1 - 7.9 = 0.2 s.
    h.gameSeconds(row.at - now);
    now = row.at;
    EXPECT_EQ(findable(), row.seen);
    EXPECT_EQ(r.canAttack, row.seen);
    if (!row.seen) {
      const float hp = r.hp;
      r.cure(-50);
      EXPECT_FLOAT_EQ(r.hp, hp);  // refused while unseen
      r.hurtByWeapon(88);
      EXPECT_FLOAT_EQ(r.hp, hp - 10);  // but still hurt
    }
  }
}

TEST_F(Family2KindsTest, AShellFliesToMinusEightAndIsBackInThePoolOneSecondAfterLaunch) {
  EnemyBase2& m = place("Marine", {6, 3, 0});
  m.canmove = false;
  auto* missWall = pool_->PopFromPool("tBullet");  // a shell flown high over the wall
  missWall->setActive(true);
  auto& shell = *missWall->getComponent<NatureMan_Shell>();
  shell.showBullet({5, 6, 0}, 12);
  // Begins the one-second wait for the return and does not put the shell back at once: it is still
  // active 0.96 s later.
  shell.bulletPushOpjectPool();
  h.gameSeconds(0.81f);
  EXPECT_NEAR(shell.transform().position().x, -8, 1e-3f);
  h.gameSeconds(0.15f);
  EXPECT_TRUE(missWall->activeSelf());
  EXPECT_NEAR(shell.transform().position().x, -8, 1e-3f);
  // 0.81 + 0.15 + 0.06 = 1.02 s, just past the return.
  h.gameSeconds(0.06f);
  EXPECT_TRUE(inPool("tBullet", *missWall));
  EXPECT_TRUE(wall->hurts.empty());
}

TEST_F(Family2KindsTest, AShellThatHitsVanishesShowsItsImpactAndTwoFlyAtOnce) {
  EnemyBase2& m = place("Marine", {6, 0, 0});
  m.initSpeed = m.speed = 0;  // out of its reach: it fires only when told
  const double launch = plat::time().time;
  m.AniEvent_OnAttack_Func();
  h.gameSeconds(0.5f);
  m.AniEvent_OnAttack_Func();
  EXPECT_EQ(shells().size(), 2u);
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60));
  NatureMan_Shell* first = nullptr;
  // A shell that has hit hides its picture but stays active until its second is up, which tells it
  // apart from the one still flying.
  for (NatureMan_Shell* s : shells())
    if (!s->rend_tbullet->enabled()) first = s;
  ASSERT_NE(first, nullptr);
  const auto& hit = wall->hurts[0];
  EXPECT_FLOAT_EQ(hit.damage, m.damage);
  ASSERT_TRUE(first->impactParticle && first->impactParticle->activeSelf());
  const plat::Vec3 impact = first->impactParticle->transform().position();
  // The impact is shown 0.2 to the left of and 0.2 above the point of the hit.
  EXPECT_NEAR(impact.x, hit.x - 0.2f, 1e-4f);
  EXPECT_NEAR(impact.y, hit.y + 0.2f, 1e-4f);
  EXPECT_LE(hit.x, kWallFace + 0.15f);
  // Moves on to 1.05 s after the first launch. The second shell left 0.5 s later, so it still has
  // about 0.45 s to go.
  h.gameSeconds(float(launch + 1.05 - plat::time().time));
  EXPECT_EQ(shells().size(), 1u);  // the first is home, the second still out
  h.gameSeconds(0.5f);
  EXPECT_TRUE(shells().empty());
  // Each shell hurts the wall once, though the first stayed active after its hit.
  EXPECT_EQ(wall->hurts.size(), 2u);
}

}  // namespace
