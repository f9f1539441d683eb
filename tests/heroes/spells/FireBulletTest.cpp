// The owner-tagged bullet (its aiming, ramps, hit sprite and lifetime) and the pulsing look.
#include <gtest/gtest.h>

#include "SpellFixture.hpp"
#include "heroes/spells/FireBullet.hpp"
#include "heroes/spells/lasercure.hpp"

namespace {

// Each bullet test builds an inactive bullet, sets its fields, switches it on and then steps the
// harness clock, checking the result between steps. A weak Ref tells whether the bullet still
// exists, because a plain reference can't be used once the bullet is gone. The rule for telling
// friend from foe is tested on tags alone, and the pulsing look is driven by calling its fixed
// step directly, with no clock.
class FireBulletTest : public SpellFixture {
 protected:
  // The bullet is returned inactive so that a test can still change its fields before it starts.
  // The caller must activate it, or nothing runs.
  FireBullet& bullet(plat::GameObject* owner, plat::Vec3 at = {}) {
    plat::GameObject& b = h.make("FireBullet");
    b.setActive(false);
    b.transform().setPosition(at);
    makeSolid(b, {0.2f, 0.2f});
    b.addComponent<plat::SpriteRenderer>().setSprite("Default/Circle");
    auto& f = b.addComponent<FireBullet>();
    f.ownwer = owner;
    f.hiteSprite = "Default/Box";
    f.hitEffectScale = {2, 2, 2};
    return f;
  }
  plat::GameObject& solid(const char* tag, plat::Vec3 at, bool trigger = false) {
    plat::GameObject& o = h.make(tag);
    o.setTag(tag);
    o.transform().setPosition(at);
    o.addComponent<plat::BoxCollider2D>().isTrigger = trigger;
    return o;
  }
};

TEST(FireBulletRules, OwnSideByTag) {
  const struct {
    const char *owner, *other;
    bool own;
  } cases[] = {{"Player", "PlayerBody", true}, {"Player", "PlayerArm", true},
               {"Player", "PlayerArmBullet", true}, {"Player", "EnemyBody", false},
               {"Enemy", "EnemyArm", true}, {"Enemy", "PlayerArm", false},
               {"Untagged", "PlayerArm", false}};
  for (const auto& c : cases) EXPECT_EQ(FireBullet::ownSide(c.owner, c.other), c.own) << c.other;
}

TEST_F(FireBulletTest, AStartedBulletAimsAtItsTargetAndTurnsAtAGrowingRate) {
  plat::GameObject& owner = h.make("owner");
  owner.setTag("Player");
  h.make("target").transform().setPosition({0, 9, 0});
  h.world().find("target")->setTag("monster1111");
  FireBullet& f = bullet(&owner);
  f.fireType = FIREBULLET::HOMING_Z;
  // At 180 degrees per second, one step of 0.02 s can turn 3.6 degrees.
  f.angle = 90.5f;  // the target lies at 90 degrees: less than a step's turn (3.6) away
  f.homingTime = 10;
  f.gameObject().setActive(true);
  h.frame();
  EXPECT_TRUE(f.attackEnabled);
  EXPECT_FLOAT_EQ(f.speed, 10);
  EXPECT_EQ(f.posTarget, (plat::Vec3{0, 10, 0}));
  // The number of fixed steps in the first frame is read from the clock instead of assumed.
  // Rounding absorbs the floating point error of the division.
  const int steps = int(std::lround(h.time().fixedTime / 0.02));
  EXPECT_FLOAT_EQ(f.homingAngle, 90.5f) << "kept its heading";
  // The rate gains 20 per second, which is 0.4 a step, so one step gives 180.4.
  EXPECT_NEAR(f.homingAngleV, 180 + 20 * 0.02f * float(steps), 1e-3) << "the rate still grew";
  // A heading of 0 puts the target 90 degrees away, far more than one step can turn, so the
  // heading must now change.
  f.homingAngle = 0;
  h.gameSeconds(0.02f);
  EXPECT_GT(f.homingAngle, 0) << "turns toward the target";
}

TEST_F(FireBulletTest, APlayersBulletPassesItsOwnSideAndTurnsIntoItsHitOnAnotherSolid) {
  plat::GameObject& owner = h.make("owner");
  owner.setTag("Player");
  FireBullet& f = bullet(&owner);
  f.gameObject().setActive(true);
  const plat::Ref<plat::GameObject> ref(&f.gameObject());
  h.frame();
  solid("PlayerArm", {0, 0, 0});
  solid("Wall", {0.3f, 0, 0}, true);  // a trigger counts for nothing
  h.gameSeconds(0.05f);
  // A hit would have set the scale to hitEffectScale, which is 2, so 1 proves that neither contact
  // counted.
  EXPECT_FLOAT_EQ(f.transform().localScale().x, 1) << "still a bullet";
  solid("Wall", {-0.3f, 0, 0});
  h.gameSeconds(0.04f);
  auto* r = f.getComponent<plat::SpriteRenderer>();
  EXPECT_EQ(r->spriteName(), "Default/Box");
  EXPECT_FLOAT_EQ(r->color.a, 0.5f);
  EXPECT_EQ(f.transform().localScale(), (plat::Vec3{2, 2, 2}));
  h.gameSeconds(0.1f);
  EXPECT_FALSE(ref) << "gone 0.1 s after its hit";
}

TEST_F(FireBulletTest, APenetratingBulletIgnoresContactsAndEndsAfterItsLifetime) {
  plat::GameObject& owner = h.make("owner");
  FireBullet& f = bullet(&owner);
  f.penetration = true;
  f.gameObject().setActive(true);
  solid("Wall", {0, 0, 0});
  const plat::Ref<plat::GameObject> ref(&f.gameObject());
  // The checks at 2.9 s and 3.1 s bracket the end of the lifetime.
  h.gameSeconds(2.9f);
  ASSERT_TRUE(ref);
  EXPECT_FLOAT_EQ(f.transform().localScale().x, 1);
  h.gameSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(FireBulletTest, AScaleRampBelowZeroEndsTheBulletInThatStepAndNoOwnerMeansInert) {
  FireBullet& f = bullet(nullptr);
  f.bulletScaleV = {-0.3f, 0, 0};
  f.gameObject().setActive(true);
  solid("Wall", {0, 0, 0});
  const plat::Ref<plat::GameObject> ref(&f.gameObject());
  h.gameSeconds(0.05f);  // steps at 0.02 and 0.04: scale 0.7, 0.4
  ASSERT_TRUE(ref) << "no owner: no hit, no lifetime";
  EXPECT_FALSE(f.attackEnabled);
  EXPECT_NEAR(f.transform().localScale().x, 0.4f, 1e-5);
  // The steps at 0.06 and 0.08 take the scale to 0.1 and then to -0.2.
  h.gameSeconds(0.04f);  // 0.1, then below 0
  EXPECT_FALSE(ref);
}

TEST(LasercureTest, ThePhaseSwingsBetweenMinusOneAndOneAndTheBlurFollowsIt) {
  plat::testing::Harness h;
  plat::GameObject& blur = h.make("blur");
  auto& l = h.make("laser").addComponent<lasercure>();
  l.blur = &blur;
  float height = 1;
  int turns = 0;
  float last = l.spd;
  for (int i = 0; i < 40; ++i) {
    l.fixedUpdate();
    // The sum uses spd as it stands after the step, so a change of sign made within a step already
    // counts for that step's height.
    height += l.spd;
    EXPECT_GT(l.n, -1.0001f) << i;
    EXPECT_LT(l.n, 1.0001f) << i;
    // A turn is a change of sign in spd. Three turns make four legs.
    turns += (l.spd > 0) != (last > 0);
    last = l.spd;
  }
  EXPECT_GE(turns, 3) << "down, up, down, up";
  EXPECT_NEAR(blur.transform().localScale().y, height, 1e-4);
}

}  // namespace
