// Missile rains of the skill bar in the proving ground: when the drops come, where they land,
// what they hit and when they go home.
#include "OrdnanceFixture.hpp"
#include "heroes/ordnance/missileRain.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

// Runs the skill bar's rain routines and follows the pooled drops they send out. SetUp parks the
// aim marker at x 3; a test then starts a routine, lets game time pass and finds its drops among
// the pool's active children by item name. Hits are read from the HitLog targets, the rest mostly
// from the drop itself. The pool keeps a returned drop, so a pointer taken while it was out can
// still be examined once it is home.
class MissileRainTest : public OrdnanceFixture {
 protected:
  void SetUp() override {
    OrdnanceFixture::SetUp();
    bar->aimer->transform().setPosition({3, 0, 0});
  }
};

TEST_F(MissileRainTest, NDropsComeEveryThreeTenthsLandBetweenTwoAndMinusTwoAndGoHome) {
  const double t0 = plat::time().time;
  bar->startRoutine(bar->createMissileRain(3));
  std::vector<std::pair<plat::GameObject*, double>> seen;
  std::vector<plat::Ref<plat::GameObject>> landed;
  for (int f = 0; f < 60 * 3; ++f) {
    h.frame();
    for (plat::GameObject* d : out("missileRain")) {
      bool known = false;
      // Drops are told apart by address. The first returns at about 1.3 s, after the third has
      // come at 0.9 s, so no object is lent twice and missed as already known.
      for (auto& [o, t] : seen) known = known || o == d;
      if (!known) seen.emplace_back(d, plat::time().time);
    }
  }
  ASSERT_EQ(seen.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(seen[i].second - t0, 0.3 * double(i + 1), 0.03) << i;
  for (auto& [d, t] : seen) {
    EXPECT_TRUE(home("missileRain", *d));
    const plat::Vec3 p = d->transform().position();
    EXPECT_LE(p.y, 2.001f);
    EXPECT_GE(p.y, -2.001f);
    EXPECT_NEAR(p.x, 3, 1.001f);
  }
}

TEST_F(MissileRainTest, ADropFallsForThreeTenthsShowsItsFirstParticleAndReturnsAfterOneSecond) {
  bar->startRoutine(bar->createmissileRainFire(1));
  ASSERT_TRUE(h.until([&] { return !out("missileRainFire").empty(); }, 60));
  plat::GameObject* d = out("missileRainFire")[0];
  auto* rain = d->getComponent<missileRain>();
  // A drop covers at least 6 units in 0.3 s, so this must be read in the frame it appears, before
  // time moves on.
  EXPECT_NEAR(d->transform().position().y, 8, 0.3f) << "it starts from above the field";
  EXPECT_TRUE(d->getComponent<plat::SpriteRenderer>()->enabled());
  h.gameSeconds(0.35f);
  EXPECT_FALSE(d->getComponent<plat::SpriteRenderer>()->enabled()) << "landed";
  plat::GameObject* shown = rain->missileRainimpactParticle[0].get();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_NEAR(shown->transform().position().y, d->transform().position().y - 0.4f, 1e-4f);
  EXPECT_FLOAT_EQ(shown->transform().localScale().x, 2) << "an element drop's particles are doubled";
  for (size_t k = 1; k < 4; ++k) EXPECT_FALSE(rain->missileRainimpactParticle[k]->activeSelf());
  h.gameSeconds(0.7f);
  EXPECT_TRUE(home("missileRainFire", *d));
  EXPECT_FALSE(shown->activeSelf());
}

TEST_F(MissileRainTest, ThePlainRainKeepsItsParticlesAtTheTemplateSize) {
  bar->startRoutine(bar->createMissileRain(1));
  ASSERT_TRUE(h.until([&] { return !out("missileRain").empty(); }, 60));
  auto* rain = out("missileRain")[0]->getComponent<missileRain>();
  for (auto& p : rain->missileRainimpactParticle) EXPECT_FLOAT_EQ(p->transform().localScale().x, 0.6f);
}

TEST_F(MissileRainTest, NoDropsForACountOfZeroOrLessNorWhileTheGameIsHeld) {
  bar->startRoutine(bar->createmissileRainWind(0));
  bar->startRoutine(bar->createmissileRainWind(-2));
  h.gameSeconds(1);
  EXPECT_TRUE(out("missileRainWind").empty());
  bar->startRoutine(bar->createmissileRainWind(2));
  plat::time().timeScale = 0;
  // Counted in frames, because game time stands still at scale 0 and a wait in game seconds would
  // not end.
  h.frames(120);
  EXPECT_TRUE(out("missileRainWind").empty());
  plat::time().timeScale = 1;
  // Falls between the first drop at 0.3 s and the second at 0.6 s, hence exactly one; the held
  // frames counted for nothing.
  h.gameSeconds(0.35f);
  EXPECT_EQ(out("missileRainWind").size(), 1u);
}

TEST_F(MissileRainTest, ADropHitsEveryEnemyItMeetsOnceFallingOrLying) {
  // A wide column of enemies under the aim marker: whatever x the drop takes, it passes them.
  std::vector<HitLog*> column;
  // The boxes span x 1.9 to 4.1 around a drop's x of 2 to 4. Only the one at y 3 lies above every
  // landing height (2 at most), so only its hit is certain to come from the fall.
  for (float y : {3.0f, 0.0f}) column.push_back(target({{3, y, 0}, "enemy", true, 700, {2.2f, 0.6f}}));
  HitLog* plain = target({{3, 5, 0}, "enemy", false});  // no enemy component: nothing to hurt
  (void)plain;
  bar->startRoutine(bar->createmissileRainWater(1));
  h.gameSeconds(0.7f);
  ASSERT_EQ(column[0]->hits.size(), 1u) << "met while falling";
  EXPECT_EQ(column[0]->hits[0].code, 2103);
  EXPECT_EQ(column[0]->hits[0].attack, 1);
  EXPECT_EQ(column[0]->hits[0].unit, 0);
  EXPECT_EQ(column[0]->hits[0].critical, 0);
  // One that walks onto the lying drop later is still hit.
  plat::GameObject* d = out("missileRainWater").at(0);
  // Starts 2 to the side for one frame, so that moving it onto the drop makes a new contact.
  HitLog* late = target({d->transform().position() + plat::Vec3{2, 0, 0}});
  h.frame();
  late->transform().setPosition(d->transform().position());
  h.gameSeconds(0.1f);
  EXPECT_EQ(late->hits.size(), 1u);
}

TEST_F(MissileRainTest, TheHitEffectDrawsOverTheBodyOrTheObjectOrAtTheBottom) {
  struct Case {
    int bodyOrder;
    int ownOrder;  // -1: the object has no renderer of its own
    int expected;
  };
  // The effect draws 2 above the order it finds: 700 gives 702, 400 gives 402, and with no
  // renderer it counts from 0.
  for (const Case& c : {Case{700, -1, 702}, Case{-1, 400, 402}, Case{-1, -1, 2}}) {
    SCOPED_TRACE(c.expected);
    HitLog* t = target({{3, 3, 0}, "enemy", true, c.bodyOrder, {2.2f, 1.2f}});
    if (c.ownOrder >= 0) t->gameObject().addComponent<plat::SpriteRenderer>().sortingOrder = c.ownOrder;
    bar->startRoutine(bar->createmissileRainHit(1));
    ASSERT_TRUE(h.until([&] { return !t->hits.empty(); }, 60));
    std::vector<plat::GameObject*> fx = out("RoundHitYellow");
    ASSERT_FALSE(fx.empty());
    EXPECT_EQ(fx.back()->getComponent<plat::SpriteRenderer>()->sortingOrder, c.expected);
    plat::world().destroy(t->gameObject());
    // Longer than a drop's one second, so this case's drop is home before the next case starts.
    h.gameSeconds(1.2f);
  }
}

}  // namespace
