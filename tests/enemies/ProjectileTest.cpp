// Enemy bullets and effect missiles on their own, and the hit effect.
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/shared/Hit.hpp"
#include "enemies/EnemyMissile.hpp"
#include "enemies/GlimmerMissile.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"

namespace {

// Missiles are lent from the pool, launched towards the fixture's wall and run in game time. The
// wall records each hurt with its damage and place, and the tests read that record together with
// the impact effects on show and the pool's own lists.
class ProjectileTest : public EnemyFixture {
 protected:
  // The impact effects are borrowed by name at the moment of a hit, so their items are put in the
  // pool before any missile flies.
  ProjectileTest() {
    for (const char* fx : {"LightningBlast", "ExplosionNovaFire", "ExplosionNovaBlue",
                           "LightningExplosionYellow", "tHit_1_effect"})
      poolPrefab(fx);
  }
  template <class T>
  T& lend(const std::string& item) {
    // This runs at every lend, even for an item already pooled. It must leave the existing list
    // alone, because a later lend is expected to hand out the same returned object.
    poolPrefab(item);
    plat::GameObject* o = pool_->PopFromPool(item);
    o->setActive(true);
    return *o->getComponent<T>();
  }
  // The active explosions or hit effects of the item.
  std::vector<plat::GameObject*> shown(const std::string& item) {
    std::vector<plat::GameObject*> out;
    // Impacts come in two component types, explosions and hit effects, so both are searched and
    // then narrowed by object name.
    for (auto* c : plat::world().findObjectsOfType<GlimmerExplosion>())
      if (c->gameObject().name() == item) out.push_back(&c->gameObject());
    for (auto* c : plat::world().findObjectsOfType<Hit>())
      if (c->gameObject().name() == item) out.push_back(&c->gameObject());
    return out;
  }
};

TEST_F(ProjectileTest, AStraightBulletHitsTheWallOnceAndShowsItsKindsImpact) {
  const struct {
    const char* kind;
    const char* impact;
    float scale;
  } cases[] = {{"Ak2", "ExplosionNovaFire", 0.2f},
               {"Ka3", "LightningExplosionYellow", 0.2f},
               {"Too3", "LightningExplosionYellow", 0.4f},
               {"Sample", "LightningBlast", 0.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    wall->hurts.clear();
    auto& b = lend<EnemyMissile>("enemyBulletR2");
    b.showEnemyMissile(c.kind, {2, 1, 0}, 42, "enemyBulletR2", 1200);
    b.EnemyMissilePushOpjectPool();
    // From x 2 to -12 in 0.8 seconds is 17.5 units a second, so the 7.3 units to the wall at -5.3
    // take about 0.42 seconds, well within the limit.
    ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60));
    EXPECT_FLOAT_EQ(wall->hurts[0].damage, 42);
    EXPECT_NEAR(wall->hurts[0].x, -5.3f - 0.12f, 0.3f);  // at the wall's face
    EXPECT_FLOAT_EQ(wall->hurts[0].y, 1);
    // The bullet is hidden at its impact but not stopped: the object flies on to x -12 and may not
    // hurt the wall a second time on the way.
    EXPECT_FALSE(b.getComponent<plat::SpriteRenderer>()->enabled());
    auto fx = shown(c.impact);
    ASSERT_EQ(fx.size(), 1u);
    // The effect stands 0.3 to the right of the hit point, on the side the bullet came from.
    EXPECT_NEAR(fx[0]->transform().position().x, wall->hurts[0].x + 0.3f, 1e-4f);
    EXPECT_FLOAT_EQ(fx[0]->transform().localScale().x, c.scale);
    h.gameSeconds(0.7f);
    EXPECT_FLOAT_EQ(b.transform().position().x, -12);  // flown on to its end in 0.8 s
    EXPECT_EQ(wall->hurts.size(), 1u);
    // This wait also lets the explosion end. Ka3 and Too3 share one effect, and one left over from
    // the earlier case would make two where exactly one is expected.
    h.gameSeconds(1.4f);
    EXPECT_TRUE(inPool("enemyBulletR2", b.gameObject()));
  }
}

TEST_F(ProjectileTest, ABulletBackInThePoolBeforeItsImpactHurtsNothingAndStartsAfresh) {
  auto& b = lend<EnemyMissile>("enemyBulletR2");
  b.showEnemyMissile("Ak2", {4, 0, 0}, 10, "enemyBulletR2", 1200);
  h.gameSeconds(0.3f);
  // The bullet is handed back in mid-flight, after 0.3 of its 0.8 seconds and before it reaches
  // the wall, with its movement and its own timed return still pending.
  Tamsel::ObjectPool::ObjectPool::Return("enemyBulletR2", b.gameObject());
  const float x = b.transform().position().x;
  // Two seconds outlast the rest of the flight, so a movement left running would have shifted the
  // bullet or hurt the wall by now.
  h.gameSeconds(2);
  EXPECT_FLOAT_EQ(b.transform().position().x, x);  // its flight ended with it
  EXPECT_TRUE(wall->hurts.empty());
  EXPECT_TRUE(shown("ExplosionNovaFire").empty());
  auto& again = lend<EnemyMissile>("enemyBulletR2");
  EXPECT_EQ(&again, &b);
  again.showEnemyMissile("Ak2", {4, 0, 0}, 10, "enemyBulletR2", 1200);
  // The hit count must be back at 1 for each launch; a bullet that kept a used-up count from its
  // last flight could no longer hurt.
  EXPECT_EQ(again.nHit, 1);
  ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60));
  EXPECT_EQ(wall->hurts.size(), 1u);
}

TEST_F(ProjectileTest, AnArcingBulletIsThrownByOnePushAndFallsUnderGravity) {
  auto& b = lend<EnemyMissile>("enemyBulletS");
  b.showEnemyMissile("Ka2", {0, 0, 0}, 5, "enemyBulletS", 1200);
  auto* body = b.getComponent<plat::Rigidbody2D>();
  EXPECT_FALSE(body->isKinematic());
  h.gameSeconds(0.5f);
  // (-250, 250) over one 0.02 s step with mass 1: (-5, 5) per second, then gravity.
  EXPECT_NEAR(body->velocity.x, -5, 1e-3f);
  // The expected value is 5 - 4.905 = 0.095. One physics step of 0.02 seconds changes the speed by
  // about 0.2, so the margin allows for one step more or less; the margin on x covers a step of
  // 0.1 in the same way.
  EXPECT_NEAR(body->velocity.y, 5 - 9.81f * 0.5f, 0.25f);
  EXPECT_NEAR(b.transform().position().x, -2.5f, 0.15f);
  // The next launch of a straight kind resets the body.
  b.showEnemyMissile("Ak2", {0, 0, 0}, 5, "enemyBulletS", 1200);
  // Both resets are needed: a body still dynamic would go on falling, and leftover speed would be
  // added to the straight flight.
  EXPECT_TRUE(body->isKinematic());
  EXPECT_EQ(body->velocity, plat::Vec2{});
}

TEST_F(ProjectileTest, EffectMissilesFlyByTheirItemAndHurtAtEveryTouch) {
  const struct {
    const char* item;
    float toX, seconds;
    const char* impact;
  } cases[] = {{"enemyEnergyNovaFire2", -12, 0.6f, "ExplosionNovaFire"},
               {"enemyEnergyNovaBlue", -10, 1.0f, "ExplosionNovaBlue"},
               {"enemyMysteryTrail", -10, 0.8f, "tHit_1_effect"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    wall->hurts.clear();
    // The item is pooled here already, ahead of lend, because its prefab name has to be settled
    // before the first object is taken from it.
    poolPrefab(c.item);
    if (!pool_->GetPoolItem(c.item)->prefab && std::string(c.item) == "enemyMysteryTrail") {
      // An item outside the flight table: the same missile under another name.
      pool_->GetPoolItem(c.item)->prefabName = "enemyEnergyNovaFire";
    }
    auto& m = lend<GlimmerMissile>(c.item);
    m.showMissileFx({3, -1, 0}, 7, c.item, 900);
    m.MissileFxPushOpjectPool();
    const double launched = plat::time().time;
    EXPECT_TRUE(m.projectileParticle->activeSelf());
    EXPECT_EQ(m.projectileParticle->getComponent<plat::Renderer>()->sortingOrder, 900);
    ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 2));
    EXPECT_FLOAT_EQ(wall->hurts[0].damage, 7);
    EXPECT_FALSE(m.projectileParticle->activeSelf());
    EXPECT_EQ(shown(c.impact).size(), 1u);
    // Waiting a whole flight time after the impact makes sure the flight is over. The missile then
    // rests at its end point, and the moves below aren't overwritten by it.
    h.gameSeconds(c.seconds);
    EXPECT_FLOAT_EQ(m.transform().position().x, c.toX);
    ASSERT_EQ(wall->hurts.size(), 1u);
    // A second touch hurts again: moved clear of the wall (away from it: a move is a path),
    // then into it.
    m.transform().setPosition({-14, -1, 0});
    // Two frames give the physics step time to notice the new place, so leaving and entering the
    // wall count as separate touches.
    h.frames(2);
    m.transform().setPosition({-6, -1, 0});
    h.frames(2);
    EXPECT_EQ(wall->hurts.size(), 2u);
    ASSERT_TRUE(h.until([&] { return inPool(c.item, m.gameObject()); }, 60 * 4));
    // The return is timed from MissileFxPushOpjectPool and is not moved by either hit: 3 seconds,
    // give or take two frames.
    EXPECT_NEAR(plat::time().time - launched, 3, 2.0 / 60);
  }
}

TEST_F(ProjectileTest, AHitEffectDrawsAtItsOrderSizesItsAreaAndGoesHomeOnce) {
  auto& hit = lend<Hit>("tHit_1_effect");
  hit.showHit(57);
  // Inactive children are included, so a part switched on later already has the right order.
  for (auto* r : hit.gameObject().getComponentsInChildren<plat::Renderer>(true))
    EXPECT_EQ(r->sortingOrder, 57);
  ASSERT_TRUE(hit.DamageRange);
  EXPECT_NEAR(hit.DamageRange->transform().localScale().x, 2 / 1.2f, 1e-5f);
  EXPECT_NEAR(hit.DamageRange->transform().localScale().y, 2 / 1.2f, 1e-5f);
  hit.Hit_PushOpjectPool("tHit_1_effect");
  h.gameSeconds(0.1f);
  // Asked again after 0.1 seconds, the effect is back 0.22 seconds after the first request, when
  // the second is only 0.12 old. The list must then hold it once; a double entry would lend one
  // object to two users.
  hit.Hit_PushOpjectPool("tHit_1_effect");
  h.gameSeconds(0.12f);
  EXPECT_TRUE(inPool("tHit_1_effect", hit.gameObject()));
  EXPECT_EQ(pool_->GetPoolItem("tHit_1_effect")->poolList.size(), 1u);
  // Without an area child it is ordered and returned all the same.
  plat::GameObject& bare = h.make("bare");
  Hit& plain = bare.addComponent<Hit>();
  plain.showHit(3);
  EXPECT_FALSE(plain.DamageRange);
}

}  // namespace
