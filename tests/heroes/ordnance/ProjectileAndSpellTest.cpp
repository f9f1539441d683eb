// The effect projectile, the ally missile and the summoned spell in the proving ground: their
// flights, their single strikes and their timelines.
#include "OrdnanceFixture.hpp"
#include "heroes/ordnance/AllyGlimmerMissile.hpp"
#include "heroes/ordnance/GLFXProjectileScript.hpp"
#include "heroes/ordnance/TarnhollowMagic.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

using ProjectileTest = OrdnanceFixture;

// Lends projectiles, missiles and spells straight from the pool, without the skill bar, and checks
// them against targets laid along their way. For the two flying kinds showMissile or showMissileFx
// sets the flight going, and a separate PushOpjectPool or MissileFxPushOpjectPool call starts the
// timed return. A spell needs just play, which runs its whole course from summoning through damage
// ticks to the return. The waits are chosen to fall between the events of those courses, so a
// changed delay means redoing the sums of gameSeconds.
TEST_F(ProjectileTest, AnEffectProjectileFliesPastItsAimStrikesOnceAndReturnsTwoSecondsLater) {
  HitLog* first = target({{0, 0, 0}, "boss"});
  HitLog* second = target({{1.5f, 0, 0}});
  plat::GameObject* o = lend("GLFXProjectile");
  auto* p = o->getComponent<GLFXProjectileScript>();
  p->showMissile({-5, 0, 0}, {0, 0, 0}, 0);
  p->PushOpjectPool("GLFXProjectile");
  // The flight goes 200 beyond the aim: 5 from -5 to 0, plus 200, is 205, and 205 / 10 = 20.5 s.
  EXPECT_NEAR(p->myMove.duration(), 20.5f, 1e-3f) << "205 units at 10 a second";
  EXPECT_TRUE(p->muzzleParticle->activeSelf());
  EXPECT_TRUE(p->projectileParticle->activeSelf());
  EXPECT_EQ(p->projectileParticle->transform().parent(), &o->transform());
  h.gameSeconds(0.8f);
  ASSERT_EQ(first->hits.size(), 1u) << "a boss counts";
  EXPECT_EQ(first->hits[0].code, 11000);
  EXPECT_EQ(first->hits[0].attack, 1);
  EXPECT_TRUE(p->impactParticle->activeSelf());
  EXPECT_FALSE(p->projectileParticle->activeSelf());
  EXPECT_FALSE(p->muzzleParticle->activeSelf());
  EXPECT_NEAR(p->impactParticle->transform().position().x, 0.1f, 1e-4f);
  EXPECT_NEAR(p->impactParticle->transform().position().y, 0.5f, 1e-4f);
  h.gameSeconds(0.5f);
  EXPECT_TRUE(second->hits.empty()) << "spent: it flies on harmless";
  // Makes 2.05 s in all since PushOpjectPool. The strike comes later than 0.3 s, so the two
  // seconds run from the launch and not from the hit.
  h.gameSeconds(0.75f);
  EXPECT_TRUE(home("GLFXProjectile", *o));
  EXPECT_FALSE(p->impactParticle->activeSelf());
}

TEST_F(ProjectileTest, AnEffectProjectileIgnoresWhatCarriesNoEnemy) {
  target({{-3, 0, 0}, "enemy", false});
  HitLog* real = target({{0, 0, 0}});
  plat::GameObject* o = lend("GLFXProjectile");
  auto* p = o->getComponent<GLFXProjectileScript>();
  p->showMissile({-5, 0, 0}, {0, 0, 0}, 0);
  // At 10 a second the projectile is now at x -2: past the object at -3, whose box ends at -2.6,
  // and still short of the enemy at 0.
  h.gameSeconds(0.3f);
  EXPECT_EQ(p->nHit, 1);
  EXPECT_TRUE(p->projectileParticle->activeSelf());
  h.gameSeconds(0.6f);
  EXPECT_EQ(real->hits.size(), 1u);
}

TEST_F(ProjectileTest, AnAllyMissileStrikesOnceShowsItsExplosionAndReturnsThreeSecondsLater) {
  // The missile meets these in order of x: the puddle, the boss, then first. A hit on first
  // therefore shows that the other two left its one strike unspent.
  HitLog* puddle = target({{-2, 0, 0}});
  puddle->monster_name = "PuddleA";
  puddle->invincible = true;
  target({{-1, 0, 0}, "boss"});  // not its kind of target
  HitLog* first = target({{0, 0, 0}, "enemy", true, 640});
  HitLog* second = target({{2, 0, 0}});
  plat::GameObject* o = lend("AllyGlimmerMissile");
  auto* m = o->getComponent<AllyGlimmerMissile>();
  m->showMissileFx({-5, 0, 0}, {5, 0, 0}, "AllyGlimmerMissile", 1500);
  m->MissileFxPushOpjectPool();
  // 10 to the aim plus 200 beyond it; 210 / 25 = 8.4 s.
  EXPECT_NEAR(m->myMove.duration(), 8.4f, 1e-3f) << "210 units at 25 a second";
  EXPECT_EQ(m->projectileParticle->getComponent<plat::SpriteRenderer>()->sortingOrder, 1500);
  h.gameSeconds(0.5f);
  EXPECT_TRUE(puddle->hits.empty()) << "an invincible PuddleA lets it pass";
  ASSERT_EQ(first->hits.size(), 1u);
  EXPECT_EQ(first->hits[0].code, 10000);
  EXPECT_EQ(first->hits[0].attack, 1);
  EXPECT_FALSE(m->projectileParticle->activeSelf());
  std::vector<plat::GameObject*> blast = out("ExplosionNovaGreen");
  ASSERT_EQ(blast.size(), 1u);
  EXPECT_NEAR(blast[0]->transform().position().x, -0.1f, 1e-4f);
  EXPECT_NEAR(blast[0]->transform().position().y, 0.4f, 1e-4f);
  h.gameSeconds(0.3f);
  EXPECT_TRUE(second->hits.empty());
  h.gameSeconds(2.25f);
  EXPECT_TRUE(home("AllyGlimmerMissile", *o));
}

TEST_F(ProjectileTest, AnAllyMissileStrikesAPuddleThatIsNoLongerInvincible) {
  HitLog* puddle = target({{0, 0, 0}});
  puddle->monster_name = "PuddleA";
  plat::GameObject* o = lend("AllyGlimmerMissile");
  o->getComponent<AllyGlimmerMissile>()->showMissileFx({-5, 0, 0}, {0, 0, 0}, "AllyGlimmerMissile", 10);
  h.gameSeconds(0.4f);
  EXPECT_EQ(puddle->hits.size(), 1u);
}

class SpellTest : public OrdnanceFixture {
 protected:
  // Lends the item already active and plays it at once. The reference outlasts the return, since
  // the pool keeps the object.
  TarnhollowMagic& cast(const std::string& item, plat::Vec3 at) {
    plat::GameObject* o = lend(item);
    auto* s = o->getComponent<TarnhollowMagic>();
    s->play(at, item, "");
    return *s;
  }
};

TEST_F(SpellTest, ASummonedSpellTicksAtOneSecondAndReturnsAtTwoAndAHalf) {
  HitLog* in = target({{4, 0, 0}});
  TarnhollowMagic& s = cast("SideBlast", {4, 0, 0});
  EXPECT_FLOAT_EQ(s.transform().position().x, 2) << "half the attack width left of the target";
  EXPECT_TRUE(s.SummonParticle->activeSelf());
  EXPECT_FALSE(s.projectileParticle->activeSelf());
  h.gameSeconds(0.55f);
  EXPECT_TRUE(s.projectileParticle->activeSelf());
  EXPECT_EQ(s.SummonImage->sortingOrder, 1002);
  h.gameSeconds(0.5f);
  ASSERT_EQ(in->hits.size(), 1u);
  // Measured on the game clock itself, not from the cast, so the frames SetUp ran must fit in the
  // 0.05.
  EXPECT_NEAR(in->hits[0].time, 1.0, 0.05);
  EXPECT_EQ(in->hits[0].code, 11000);
  EXPECT_FALSE(out("RoundHitYellow").empty());
  h.gameSeconds(1.3f);  // 2.35 s
  EXPECT_FALSE(s.projectileParticle->activeSelf());
  EXPECT_FALSE(s.SummonParticle->activeSelf());
  EXPECT_FALSE(home("SideBlast", s.gameObject()));
  h.gameSeconds(0.2f);
  EXPECT_TRUE(home("SideBlast", s.gameObject()));
  EXPECT_EQ(in->hits.size(), 1u);
}

TEST_F(SpellTest, TicksFollowTheirIntervalAndTheReturnCutsTheRest) {
  struct Case {
    int maxHit;
    float interval;
    std::vector<double> ticks;
  };
  // The first tick falls 0.5 s plus one interval after play, so 0.6 gives 1.1, 1.7 and 2.3. The
  // fourth would be due at 2.9, but the return at 2.5 comes first and five allowed hits end as
  // three.
  for (const Case& c : {Case{3, 0.5f, {1.0, 1.5, 2.0}}, Case{5, 0.6f, {1.1, 1.7, 2.3}}}) {
    HitLog* in = target({{4, 0, 0}});
    plat::GameObject* o = lend("SideBlast");
    auto* s = o->getComponent<TarnhollowMagic>();
    // Set before play, and both in each case, because a pooled object may come back with the
    // previous case's values.
    s->damageMaxHit = c.maxHit;
    s->damage_time = c.interval;
    const double t0 = plat::time().time;
    s->play({4, 0, 0}, "SideBlast", "");
    h.gameSeconds(3);
    ASSERT_EQ(in->hits.size(), c.ticks.size()) << c.maxHit;
    for (size_t i = 0; i < c.ticks.size(); ++i)
      EXPECT_NEAR(in->hits[i].time - t0, c.ticks[i], 0.05) << i;
    EXPECT_TRUE(home("SideBlast", *o));
    plat::world().destroy(in->gameObject());
    h.frame();
  }
}

TEST_F(SpellTest, TheSideBlastBurnsRightOfItsOwnX) {
  // Each box is 0.4 wide and high: x 1.8 to 2.2 ends left of the burn, y 0.3 to 0.7 lies inside
  // it, and y 1.3 to 1.7 is above its top at 1.
  HitLog* atSpell = target({{2, 0, 0}, "enemy", true, 700, {0.4f, 0.4f}});
  HitLog* inside = target({{5.5f, 0.5f, 0}, "boss", true, 700, {0.4f, 0.4f}});
  HitLog* above = target({{4, 1.5f, 0}, "enemy", true, 700, {0.4f, 0.4f}});
  cast("SideBlast", {4, 0, 0});  // spell at x 2: burns x 3 to 6, y -1 to 1
  h.gameSeconds(1.2f);
  EXPECT_TRUE(atSpell->hits.empty());
  EXPECT_EQ(inside->hits.size(), 1u);
  EXPECT_TRUE(above->hits.empty());
}

TEST_F(SpellTest, TheMeteorBlastComesDownAtItsSpotWhateverTheTarget) {
  HitLog* strip = target({{0.5f, -2.5f, 0}, "enemy", true, 700, {0.4f, 0.4f}});
  HitLog* beside = target({{1.6f, 0, 0}, "enemy", true, 700, {0.4f, 0.4f}});
  HitLog* target0 = target({{6, -1, 0}});
  TarnhollowMagic& s = cast("MeteorBlast", {6, -1, 0});
  EXPECT_FLOAT_EQ(s.transform().position().x, -6);
  EXPECT_FLOAT_EQ(s.transform().position().y, 4);
  h.gameSeconds(0.35f);
  EXPECT_NEAR(s.SummonImage->transform().position().x, -6.5f, 1e-3f);
  EXPECT_NEAR(s.SummonImage->transform().position().y, 5, 1e-3f);
  h.gameSeconds(0.8f);
  EXPECT_EQ(strip->hits.size(), 1u);
  EXPECT_TRUE(beside->hits.empty());
  EXPECT_TRUE(target0->hits.empty());
  // The order is 1002 less 100 per unit of the spell's height: at y 4 that is 1002 - 400 = 602.
  EXPECT_EQ(s.SummonImage->sortingOrder, 602);
}

TEST_F(SpellTest, TheSummonImageDrawsByTheSpellsHeight) {
  // 1.5 gives 1002 - 150 = 852, and -0.25 gives 1002 + 25 = 1027, so a lower spell draws in front.
  for (auto [y, order] : {std::pair{1.5f, 852}, std::pair{-0.25f, 1027}}) {
    TarnhollowMagic& s = cast("SideBlast", {4, y, 0});
    h.gameSeconds(0.55f);
    EXPECT_EQ(s.SummonImage->sortingOrder, order) << y;
  }
}

}  // namespace
