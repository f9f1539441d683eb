// The homing bullet and the tweened bullet: their flights, strikes, returns to the named pool,
// and the time scale the tweened bullet sets.
#include <gtest/gtest.h>

#include "SpellFixture.hpp"
#include "core/GameData.hpp"
#include "core/Testobject.hpp"
#include "heroes/spells/HomingMove.hpp"
#include "heroes/spells/HomingTan.hpp"

namespace {

// Two pooled templates are set up with the scene objects the homing bullet relies on, and tests
// draw copies from the pool and step the clock until they come back. The homing bullet picks its
// target as it is launched, so enemies must be in place before that. The tweened bullet gets its
// path from showMissile and returns only after PushOpjectPool. Its first start can also change the
// global time scale, which the last tests cover.
class HomingBulletsTest : public SpellFixture {
 protected:
  // HomingTank marks where the homing bullet starts and tree1 the x at which it gives up. heroPos
  // is where it is parked after its return.
  HomingBulletsTest() {
    plat::GameObject& move = poolTemplate("HomingMissile");
    makeSolid(move, {0.3f, 0.3f});
    move.addComponent<plat::SpriteRenderer>().setSprite("Default/Diamond");
    move.addComponent<HomingMove>().heroPos = {-8, -5, 0};
    plat::GameObject& tan = poolTemplate("HomingTan");
    makeSolid(tan, {0.3f, 0.3f});
    tan.addComponent<plat::SpriteRenderer>().setSprite("Default/Diamond");
    tan.addComponent<HomingTan>();
    h.make("HomingTank").transform().setPosition({-6, 0, 0});
    h.make("tree1").transform().setPosition({9, 0, 0});
  }
  // InitSet places the bullet at the tank and chooses its target at once, without waiting for a
  // frame. An enemy made after this call is not considered for that choice.
  HomingMove& homing() {
    plat::GameObject* b = pool_->PopFromPool("HomingMissile");
    b->setActive(true);
    auto& m = *b->getComponent<HomingMove>();
    m.InitSet();
    return m;
  }
  // This only takes a bullet out and activates it. It has no flight until the test calls
  // showMissile.
  HomingTan& tan() {
    plat::GameObject* b = pool_->PopFromPool("HomingTan");
    b->setActive(true);
    return *b->getComponent<HomingTan>();
  }
  // Being home takes both: the pool lists the copy as free and the copy is inactive.
  bool home(const char* item, const plat::Component& c) {
    return pool_->GetPoolItem(item)->contains(c.gameObject()) && !c.gameObject().activeSelf();
  }
};

TEST_F(HomingBulletsTest, TheHomingBulletFliesAtTheNearestEnemyStrikesOnceAndGoesHome) {
  plat::GameObject& far = enemy({6, 0.5f, 0});
  // From the tank at (-6, 0) this enemy is about 8.5 units away and the other about 12.
  plat::GameObject& nearest = enemy({2, -3, 0});
  HomingMove& b = homing();
  EXPECT_EQ(b.transform().position(), (plat::Vec3{-6, 0, 0})) << "from the tank";
  EXPECT_EQ(b.targetObject.get(), &nearest);
  h.gameSeconds(0.2f);
  // 0.2 s at 20 units per second is 4 units. The tolerance of 0.45 is a little more than the 0.4
  // covered in one step of 0.02 s.
  EXPECT_NEAR(plat::Vec3::distance(b.transform().position(), {-6, 0, 0}), 4, 0.45f)
      << "20 units per second";
  ASSERT_TRUE(h.until([&] { return !b.gameObject().activeSelf(); }, 120));
  EXPECT_EQ(taken(nearest).codes(), std::vector<int32_t>{88});
  EXPECT_TRUE(home("HomingMissile", b));
  EXPECT_EQ(b.transform().position(), (plat::Vec3{-8, -5, 0})) << "parked at heroPos";
  EXPECT_TRUE(b.OneColCheck);
  EXPECT_TRUE(taken(far).taken.empty());
}

TEST_F(HomingBulletsTest, TheHomingBulletStrikesWhatItMeetsFirst) {
  plat::GameObject& target = enemy({4, -0.6f, 0});
  plat::GameObject& between = enemy({0, -0.6f, 0});
  // The nearer enemy loses its tag while the bullet chooses, so the farther one becomes the
  // target. With the tag back, it can be struck on the way.
  between.setTag("Untagged");
  HomingMove& b = homing();
  between.setTag("enemy");
  ASSERT_EQ(b.targetObject.get(), &target);
  ASSERT_TRUE(h.until([&] { return !b.gameObject().activeSelf(); }, 120));
  EXPECT_EQ(taken(between).codes(), std::vector<int32_t>{88});
  EXPECT_TRUE(taken(target).taken.empty());
  EXPECT_EQ(freeCopies("HomingMissile"), 1u) << "returned once";
}

TEST_F(HomingBulletsTest, TheHomingBulletGoesHomeWithoutStrikingWhenItsTargetFadesOrGoes) {
  const struct {
    const char* why;
    std::function<void(plat::GameObject&)> act;
  } cases[] = {
      {"fading", [](plat::GameObject& e) {
         // An alpha of 0.8 is already enough for the bullet to treat the enemy as fading.
         e.transform().find("Pivot/Image")->gameObject().getComponent<plat::SpriteRenderer>()->color.a = 0.8f;
       }},
      {"switched off", [](plat::GameObject& e) { e.setActive(false); }},
      {"destroyed", [](plat::GameObject& e) { plat::destroy(e); }},
  };
  for (const auto& c : cases) {
    plat::GameObject& e = enemy({7, 0, 0});
    // One of the cases destroys the enemy, so the hits are read through this Ref only while it
    // still exists.
    const plat::Ref<plat::GameObject> ref(&e);
    HomingMove& b = homing();
    h.frames(3);
    c.act(e);
    h.frames(3);
    EXPECT_TRUE(home("HomingMissile", b)) << c.why;
    EXPECT_TRUE(ref ? taken(*ref).taken.empty() : true) << c.why;
    // A leftover enemy could be chosen as the target in the next case, and the last check needs a
    // scene with none.
    if (ref) plat::destroy(*ref);
    h.frame();
  }
  HomingMove& lost = homing();  // no enemy at all
  h.frames(2);
  EXPECT_TRUE(home("HomingMissile", lost));
}

TEST_F(HomingBulletsTest, TheHomingBulletGoesHomeAtTheTreeLine) {
  plat::GameObject& e = enemy({12, 0, 0});
  // The enemy stands behind the tree line at x 9. Its tiny collider keeps the bullet from touching
  // it before the line is reached.
  e.getComponent<plat::BoxCollider2D>()->size = {0.01f, 0.01f};
  HomingMove& b = homing();
  ASSERT_TRUE(h.until([&] { return !b.gameObject().activeSelf(); }, 120));
  EXPECT_TRUE(taken(e).taken.empty());
  // 15 units at 20 per second take 0.75 s, and the bound leaves a little room for rounding.
  EXPECT_GE(h.time().time, 0.74) << "at x 9, 15 units from the tank";
}

TEST_F(HomingBulletsTest, TheTweenedBulletFliesPastItsAimByHowFarBehindTheAimLies) {
  const struct {
    float aimX;
    float past;
  } cases[] = {{5, 300}, {-3, 300}, {-8, 30}, {-15, 20}, {-25, 5}};
  for (const auto& c : cases) {
    HomingTan& b = tan();
    b.showMissile({0, 0, 0}, {c.aimX, 0, 0}, 30);
    EXPECT_FLOAT_EQ(b.transform().eulerAngles().z, 30);
    // The overshoot continues in the direction of the aim: 5 gives 5 + 300 = 305, and -8 gives -8
    // - 30 = -38, which takes 3.8 s.
    const float end = c.aimX + (c.aimX > 0 ? c.past : -c.past);
    const float seconds = std::abs(end) / 10;
    EXPECT_NEAR(b.myMove.duration(), seconds, 1e-3) << c.aimX;
    b.myMove.complete();
    EXPECT_NEAR(b.transform().position().x, end, 1e-3) << c.aimX;
    b.gameObject().setActive(false);
  }
}

TEST_F(HomingBulletsTest, TheTweenedBulletStrikesOneEnemyHidesAndGoesHomeAfterItsOwnerAsks) {
  plat::GameObject& first = enemy({2, -0.6f, 0});
  plat::GameObject& second = enemy({3, -0.6f, 0});
  HomingTan& b = tan();
  b.showMissile({0, 0, 0}, {4, 0, 0}, 0);
  b.PushOpjectPool();
  // The second request must not return the bullet twice. The count of free copies at the end
  // checks this.
  b.PushOpjectPool();
  // At 10 units per second the bullet covers 5 units here and passes both enemies, so the second
  // is spared by the one-strike rule and not by distance.
  h.gameSeconds(0.5f);
  EXPECT_EQ(taken(first).codes(), std::vector<int32_t>{11000});
  EXPECT_TRUE(taken(second).taken.empty()) << "one strike";
  EXPECT_FALSE(b.getComponent<plat::SpriteRenderer>()->enabled());
  EXPECT_TRUE(b.gameObject().activeSelf()) << "it flies on hidden";
  h.gameSeconds(1.05f);
  EXPECT_TRUE(home("HomingTan", b));
  EXPECT_EQ(freeCopies("HomingTan"), 1u) << "returned once";
}

TEST_F(HomingBulletsTest, BothBulletsCostASecondFamilyEnemyWhatTheirCodesCost) {
  EnemyBase2& homed = marine({0, -0.5f, 0});
  HomingMove& m = homing();
  ASSERT_TRUE(h.until([&] { return !m.gameObject().activeSelf(); }, 120));
  EXPECT_FLOAT_EQ(lost(homed), 10) << "88";
  EnemyBase2& shot = marine({3, 1.5f, 0});
  HomingTan& t = tan();
  t.showMissile({-4, 2, 0}, {3, 2, 0}, 0);
  h.gameSeconds(1.2f);
  EXPECT_FLOAT_EQ(lost(shot), 80) << "11000";
  EXPECT_EQ(probe(shot).codes(), std::vector<int32_t>{11000});
}

TEST_F(HomingBulletsTest, NeitherBulletMovesWhilePaused) {
  enemy({7, 0, 0});
  HomingMove& m = homing();
  HomingTan& t = tan();
  t.showMissile({0, 2, 0}, {5, 2, 0}, 0);
  t.PushOpjectPool();
  h.frames(2);
  const plat::Vec3 mAt = m.transform().position(), tAt = t.transform().position();
  // The time scale drops to 0 with both flights and the requested return under way, so all three
  // must stand still.
  h.time().timeScale = 0;
  h.frames(200);
  EXPECT_EQ(m.transform().position(), mAt);
  EXPECT_EQ(t.transform().position(), tAt);
  EXPECT_TRUE(t.gameObject().activeSelf()) << "its return waits in game time too";
}

TEST_F(HomingBulletsTest, TheTweenedBulletsFirstStartSetsTheTimeScaleFromTheTestSettings) {
  auto& settings = h.make("TestObject").addComponent<Testobject>();
  settings.test_Mode = true;
  // The value 3 is a marker: it shows whether a start has written the time scale. It is set again
  // before each later check that needs it.
  h.time().timeScale = 3;
  HomingTan& first = tan();
  h.frame();
  EXPECT_FLOAT_EQ(h.time().timeScale, GameData::getInstance().test_SpeedX) << "test mode";
  // Returning the bullet makes the next request hand out the same copy, which has already started
  // once.
  pool_->PushToPool("HomingTan", first.gameObject());
  h.time().timeScale = 3;
  HomingTan& again = tan();
  ASSERT_EQ(&again, &first);
  h.frame();
  EXPECT_FLOAT_EQ(h.time().timeScale, 3) << "only its first start sets it";
  settings.test_Mode = false;
  // The first copy is still in use, so the pool has to supply another, and that one's first start
  // writes the scale.
  tan();  // a second bullet, never started before
  h.frame();
  EXPECT_FLOAT_EQ(h.time().timeScale, 1) << "out of test mode";
}

TEST_F(HomingBulletsTest, WithoutTestSettingsTheTweenedBulletLeavesTheTimeScale) {
  h.time().timeScale = 2.2f;
  tan();
  h.frame();
  EXPECT_FLOAT_EQ(h.time().timeScale, 2.2f);
}

}  // namespace
