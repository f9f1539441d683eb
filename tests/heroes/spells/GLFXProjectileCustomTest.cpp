// The effect projectile for the second family: its flight past the aim, its one strike on the
// second family only, its impact, and its return with every effect hidden.
#include <gtest/gtest.h>

#include "SpellFixture.hpp"
#include "heroes/spells/GLFXProjectileCustom.hpp"

namespace {

// The constructor builds one pooled projectile with three hidden effects, and each test launches
// copies of it through the pool. A launch also asks for the return at once, so the projectile goes
// home on its own while the test steps the clock. Tests then look at the flight tween, the damage
// on the enemies and which effects are visible.
class GLFXProjectileCustomTest : public SpellFixture {
 protected:
  // Every effect gets a nested "spark" sprite, so a test can check that the sorting order also
  // reaches sprites below the effect's root.
  GLFXProjectileCustomTest() {
    plat::GameObject& t = poolTemplate("GLFXProjectileCustom");
    makeSolid(t, {0.3f, 0.3f});
    auto& p = t.addComponent<GLFXProjectileCustom>();
    for (const char* fx : {"trail", "muzzle", "impact"}) {
      plat::GameObject& e = h.make(fx, &t);
      e.setActive(false);
      h.make("spark", &e).addComponent<plat::SpriteRenderer>();
      e.addComponent<plat::SpriteRenderer>().setSprite("Default/Circle");
    }
    p.projectileParticle = &t.transform().find("trail")->gameObject();
    p.muzzleParticle = &t.transform().find("muzzle")->gameObject();
    p.impactParticle = &t.transform().find("impact")->gameObject();
  }
  // The order matters to the tests: the copy is active before showMissile starts its flight, and
  // the return delay counts from this call.
  GLFXProjectileCustom& launch(plat::Vec3 from, plat::Vec3 aim) {
    plat::GameObject* o = pool_->PopFromPool("GLFXProjectileCustom");
    o->setActive(true);
    auto& p = *o->getComponent<GLFXProjectileCustom>();
    p.showMissile(from, aim, 0);
    p.PushOpjectPool("GLFXProjectileCustom");
    return p;
  }
  // An effect counts as on only if it still exists and its parents are active too, so the effects
  // of a returned projectile count as off.
  static bool on(const plat::Ref<plat::GameObject>& o) { return o && o->activeInHierarchy(); }
};

TEST_F(GLFXProjectileCustomTest, ItFliesPastItsAimByHowFarBehindTheAimLies) {
  GLFXProjectileCustom& p = launch({0, 0, 0}, {-15, 0, 0});
  // The end lies at -15 - 20 = -35, and 35 units at 10 per second take 3.5 s.
  EXPECT_NEAR(p.myMove.duration(), 35.0f / 10, 1e-3) << "20 past an aim 15 to the left";
  // Completing the tween jumps to its end without stepping the clock, so no contact or return can
  // interfere.
  p.myMove.complete();
  EXPECT_NEAR(p.transform().position().x, -35, 1e-3);
  EXPECT_TRUE(on(p.projectileParticle));
  EXPECT_TRUE(on(p.muzzleParticle));
  EXPECT_FALSE(on(p.impactParticle));
  EXPECT_EQ(p.projectileParticle->transform().parent(), &p.transform()) << "the trail flies with it";
  EXPECT_EQ(p.muzzleParticle->getComponent<plat::SpriteRenderer>()->sortingOrder, 5002);
  EXPECT_EQ(p.impactParticle->transform().find("spark")->gameObject()
                .getComponent<plat::SpriteRenderer>()->sortingOrder, 5001);
  EXPECT_FLOAT_EQ(p.impactParticle->transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(p.muzzleParticle->transform().localScale().x, 0.5f);
}

TEST_F(GLFXProjectileCustomTest, ItStrikesOnlyTheSecondFamilyOnceAndShowsItsImpact) {
  plat::GameObject& live = enemy({1, -0.6f, 0}, Family::Live);
  plat::GameObject& boss = enemy({1.5f, -0.6f, 0}, Family::Second);
  // The boss belongs to the second family as well, so only its tag can keep it from being struck.
  boss.setTag("boss");
  plat::GameObject& first = enemy({2, -0.6f, 0}, Family::Second);
  plat::GameObject& next = enemy({3, -0.6f, 0}, Family::Second);
  GLFXProjectileCustom& p = launch({0, 0, 0}, {5, 0, 0});
  h.gameSeconds(0.08f);  // over the live enemy and the boss, short of the next
  EXPECT_TRUE(on(p.projectileParticle)) << "past a live enemy, trail and all";
  EXPECT_FALSE(on(p.impactParticle));
  EXPECT_FLOAT_EQ(lost(boss), 0) << "a boss tag does not count";
  h.gameSeconds(0.42f);
  EXPECT_FLOAT_EQ(lost(first), 80);
  EXPECT_FLOAT_EQ(lost(next), 0) << "one strike a flight";
  EXPECT_FALSE(on(p.projectileParticle));
  ASSERT_TRUE(on(p.impactParticle));
  // The impact appears at the struck enemy's position plus (0.1, 0.5): 2 + 0.1 and -0.6 + 0.5.
  EXPECT_NEAR(p.impactParticle->transform().position().x, 2.1f, 1e-4);
  EXPECT_NEAR(p.impactParticle->transform().position().y, -0.1f, 1e-4);
  EXPECT_TRUE(p.gameObject().activeSelf()) << "it flies on";
  (void)live;

  h.gameSeconds(1.05f);  // 1.55 s after the owner asked
  EXPECT_FALSE(p.gameObject().activeSelf());
  EXPECT_TRUE(pool_->GetPoolItem("GLFXProjectileCustom")->contains(p.gameObject()));
  EXPECT_FALSE(on(p.impactParticle));
  EXPECT_FALSE(on(p.muzzleParticle));
}

TEST_F(GLFXProjectileCustomTest, AReusedProjectileKeepsTheEffectsItMadeOnce) {
  GLFXProjectileCustom& p = launch({0, 3, 0}, {5, 3, 0});
  // The address is kept only to compare identity later.
  const plat::GameObject* trail = p.projectileParticle.get();
  // This wait outlasts the return delay, so the pool has the same projectile free for the second
  // launch.
  h.gameSeconds(1.6f);
  GLFXProjectileCustom& again = launch({0, 3, 0}, {5, 3, 0});
  EXPECT_EQ(&again, &p);
  EXPECT_EQ(again.projectileParticle.get(), trail);
  EXPECT_TRUE(on(again.projectileParticle));
  EXPECT_EQ(again.nHit, 1);
}

}  // namespace
