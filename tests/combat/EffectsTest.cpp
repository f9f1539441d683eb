// Pooled effects: draw orders, placement, and returns after their delays in game time.
#include <gtest/gtest.h>

#include <algorithm>

#include "../battle/BattleFixture.hpp"
#include "combat/effects/AttackHit3.hpp"
#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/effects/MuzzleEffect.hpp"
#include "combat/effects/bloodeffect.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

// Dereferences the lookup unchecked, so the object must carry a renderer; asking for the base type
// also finds a SpriteRenderer.
int orderOf(const plat::GameObject& o) { return o.getComponent<plat::Renderer>()->sortingOrder; }

// Sets up one pool with a single copy of each effect. Tests borrow a copy, trigger one of its
// return calls, then step frames and watch for it to come home.
class EffectsTest : public BattleFixture {
 protected:
  // Effect templates: a root with a renderer, its named child two levels deep in renderers.
  template <class T>
  void addItem(const std::string& item, const char* childName) {
    plat::GameObject& root = h.make("template_" + item);
    root.addComponent<T>();
    // A marker value that the test orders 1005 and 3001 cannot be confused with, so a test can
    // tell whether a call touched the root.
    root.addComponent<plat::SpriteRenderer>().sortingOrder = 7;
    plat::GameObject& c = h.make(childName, &root);
    c.addComponent<plat::SpriteRenderer>();
    plat::GameObject& g = h.make("inner", &c);
    g.addComponent<plat::SpriteRenderer>();
    h.make("innermost", &g).addComponent<plat::SpriteRenderer>();
    // Switched off once the tree is complete, so the template itself stays out of play and the
    // effects under test are the pool's copies.
    root.setActive(false);
    entries.push_back({item, &root, 1, {}, {}});
  }
  EffectsTest() {
    addItem<GlimmerExplosion>("BatmanSideEffect", "explosion");
    addItem<GlimmerExplosion>("NukeVerticalExplosionFire", "explosion");
    addItem<MuzzleEffect>("Missile_Muzzle", "muzzle");
    addItem<MuzzleEffect>("EnergyNovaMuzzleFire", "muzzle");
    addItem<bloodeffect>("bloodeffect", "drop");
    addItem<AttackHit3>("AttackHit3", "flash");
    // The entries go in before attach, because the pool makes its copies as it is attached; filled
    // afterwards, its lists would start empty. Attach takes ownership, so the fixture keeps a
    // plain pointer.
    auto p = std::make_unique<Tamsel::ObjectPool::ObjectPool>();
    p->objectPool = entries;
    pool = static_cast<Tamsel::ObjectPool::ObjectPool*>(&h.make("ObjectPool").attach(std::move(p)));
  }
  template <class T>
  T& borrow(const std::string& item) {
    // The pool lends objects switched off, and a timer whose host is off lapses, so the effect is
    // switched on before a test asks for a return. The item must be one added in the constructor:
    // an unknown name yields null here.
    plat::GameObject* o = pool->PopFromPool(item);
    o->setActive(true);
    return *o->getComponent<T>();
  }
  bool home(const std::string& item, const plat::Component& c) {
    // Both halves are needed: being listed shows the pool has it back, being off shows it no
    // longer appears in the scene.
    return pool->GetPoolItem(item)->contains(c.gameObject()) && !c.gameObject().activeSelf();
  }
  // Game seconds until the effect is back in the pool (or -1 after `limit`).
  double returnTime(const std::string& item, const plat::Component& c, double limit = 10) {
    const double t0 = h.time().time;
    while (!home(item, c)) {
      // The limit is counted in game time as well, so the time scale must be above zero while this
      // loop runs.
      if (h.time().time - t0 > limit) return -1;
      h.frame();
    }
    return h.time().time - t0;
  }
  std::vector<Tamsel::ObjectPool::PooledObject> entries;
  Tamsel::ObjectPool::ObjectPool* pool = nullptr;
};

TEST_F(EffectsTest, ReturnDelaysByOperationAndName) {
  // Returns are noticed on frame boundaries, so a delay may read up to one frame long; the small
  // extra absorbs rounding.
  const double frame = 1.0 / 60 + 1e-6;
  auto& muzzle = borrow<MuzzleEffect>("Missile_Muzzle");
  muzzle.Muzzle_PushOpjectPool("Missile_Muzzle");
  EXPECT_NEAR(returnTime("Missile_Muzzle", muzzle), 0.1, frame);
  auto& other = borrow<MuzzleEffect>("Missile_Muzzle");
  other.Muzzle_PushOpjectPool("missile_muzzle");  // other letter case: the long delay...
  // Pool names match exactly, so a return under the lower-case name would find no entry. Changing
  // the field while the timer is still running is what lets the effect get home.
  other.poolItemname = "Missile_Muzzle";          // ...and the name read when it returns
  EXPECT_NEAR(returnTime("Missile_Muzzle", other), 0.5, frame);
  auto& glimmer = borrow<GlimmerExplosion>("NukeVerticalExplosionFire");
  glimmer.Explosion_PushOpjectPool("NukeVerticalExplosionFire");
  EXPECT_NEAR(returnTime("NukeVerticalExplosionFire", glimmer), 0.5, frame);
  auto& blood = borrow<bloodeffect>("bloodeffect");
  blood.life_time = 1.25f;
  blood.play();
  EXPECT_NEAR(returnTime("bloodeffect", blood), 1.25, frame);
  auto& hit = borrow<AttackHit3>("AttackHit3");
  hit.AttackHit3_PushOpjectPool("AttackHit3");
  EXPECT_NEAR(returnTime("AttackHit3", hit), 0.2, frame);
}

TEST_F(EffectsTest, TimedReturnFollowsTheBattleSpeedAndHoldsWhilePaused) {
  h.time().timeScale = 2;
  auto& shock = borrow<GlimmerExplosion>("BatmanSideEffect");
  shock.Explosion_PushOpjectPoolTimer("BatmanSideEffect", 3);
  const double real0 = h.time().realtimeSinceStartup;
  ASSERT_GT(returnTime("BatmanSideEffect", shock), 0);
  // Three game seconds at double speed pass in 3 / 2 = 1.5 real seconds.
  EXPECT_NEAR(h.time().realtimeSinceStartup - real0, 1.5, 1.0 / 60 + 1e-6);

  auto& held = borrow<GlimmerExplosion>("BatmanSideEffect");
  held.Explosion_PushOpjectPoolTimer("BatmanSideEffect", 0.5f);
  h.time().timeScale = 0;
  // At 60 frames a second this is 2 real seconds, four times the delay asked, so a timer running
  // on real time would have fired.
  h.frames(120);
  EXPECT_TRUE(held.gameObject().activeSelf());
  h.time().timeScale = 1;
  EXPECT_GT(returnTime("BatmanSideEffect", held), 0);
}

TEST_F(EffectsTest, ZeroTimeReturnsNextFrameAndTheImmediateFormsWithinTheCall) {
  auto& zero = borrow<GlimmerExplosion>("BatmanSideEffect");
  zero.Explosion_PushOpjectPoolTimer("BatmanSideEffect", 0);
  // Even a delay of 0 waits for the next frame, so the caller can still use the effect until its
  // own frame ends.
  EXPECT_FALSE(home("BatmanSideEffect", zero));
  h.frame();
  EXPECT_TRUE(home("BatmanSideEffect", zero));
  auto& now = borrow<GlimmerExplosion>("NukeVerticalExplosionFire");
  now.Explosion_PushOpjectPool2("NukeVerticalExplosionFire");
  EXPECT_TRUE(home("NukeVerticalExplosionFire", now));
  auto& blood = borrow<bloodeffect>("bloodeffect");
  blood.die();
  EXPECT_TRUE(home("bloodeffect", blood));
}

TEST_F(EffectsTest, SwitchedOffFirstItIsNeverReturnedByThatRoutine) {
  auto& muzzle = borrow<MuzzleEffect>("EnergyNovaMuzzleFire");
  muzzle.Muzzle_PushOpjectPool("EnergyNovaMuzzleFire");
  // This wait has to be shorter than the item's delay, or the effect would be home before it is
  // switched off.
  h.gameSeconds(0.2f);
  muzzle.gameObject().setActive(false);
  // Switching back on does not revive the timer, so the effect stays out until something else
  // returns it.
  muzzle.gameObject().setActive(true);
  h.gameSeconds(1);
  EXPECT_TRUE(muzzle.gameObject().activeSelf());
  EXPECT_FALSE(pool->GetPoolItem("EnergyNovaMuzzleFire")->contains(muzzle.gameObject()));
}

TEST_F(EffectsTest, TimersStartedTogetherEachGoHomeAtTheirOwnTime) {
  // Longest first: the shorter ones are filed ahead of it in the pool's timer list.
  auto& blood = borrow<bloodeffect>("bloodeffect");
  blood.life_time = 1;
  blood.play();
  auto& glimmer = borrow<GlimmerExplosion>("NukeVerticalExplosionFire");
  glimmer.Explosion_PushOpjectPool("NukeVerticalExplosionFire");
  auto& muzzle = borrow<MuzzleEffect>("Missile_Muzzle");
  muzzle.Muzzle_PushOpjectPool("Missile_Muzzle");
  auto& gone = borrow<MuzzleEffect>("EnergyNovaMuzzleFire");
  gone.Muzzle_PushOpjectPool("EnergyNovaMuzzleFire");
  // Destroyed while its timer is pending. The final check for 0 pending returns covers this fourth
  // timer too.
  plat::world().destroy(gone.gameObject());  // a destroyed effect's timer lapses
  const double t0 = h.time().time;
  std::vector<std::pair<std::string, double>> back;
  const std::pair<std::string, const plat::Component*> fx[] = {
      {"bloodeffect", &blood}, {"NukeVerticalExplosionFire", &glimmer}, {"Missile_Muzzle", &muzzle}};
  // Stops when all three are home or after 3 game seconds, so a lost timer fails the size check
  // below instead of hanging the test.
  while (back.size() < 3 && h.time().time - t0 < 3) {
    h.frame();
    // Each effect is recorded once, on the first frame it is seen home. The delays of 0.1, 0.5 and
    // 1 s lie many frames apart, so the order of this list does not decide the order recorded.
    for (const auto& [item, c] : fx)
      if (home(item, *c) && std::none_of(back.begin(), back.end(), [&](auto& b) { return b.first == item; }))
        back.emplace_back(item, h.time().time - t0);
  }
  ASSERT_EQ(back.size(), 3u);
  const double frame = 1.0 / 60 + 1e-6;
  EXPECT_EQ(back[0].first, "Missile_Muzzle");
  EXPECT_NEAR(back[0].second, 0.1, frame);
  EXPECT_EQ(back[1].first, "NukeVerticalExplosionFire");
  EXPECT_NEAR(back[1].second, 0.5, frame);
  EXPECT_EQ(back[2].first, "bloodeffect");
  EXPECT_NEAR(back[2].second, 1.0, frame);
  // Nothing may linger in the timer list, neither the fired timers nor the lapsed one.
  EXPECT_EQ(pool->pendingReturns(), 0u);
}

TEST_F(EffectsTest, DrawOrdersReachTheWholeSubtree) {
  auto& glimmer = borrow<GlimmerExplosion>("NukeVerticalExplosionFire");
  glimmer.showExplosion(1005);
  plat::Transform& ex = *glimmer.transform().find("explosion");
  EXPECT_EQ(orderOf(glimmer.gameObject()), 7);  // the root is left alone
  EXPECT_EQ(orderOf(ex.gameObject()), 1005);
  EXPECT_EQ(orderOf(ex.find("inner")->gameObject()), 1005);
  EXPECT_EQ(orderOf(ex.find("inner/innermost")->gameObject()), 1005);
  // The effect is placed 0.3 to the right of the x it is given, so 2 becomes 2.3, while y is kept
  // as passed.
  glimmer.setPosition(2, 1);
  EXPECT_FLOAT_EQ(glimmer.transform().position().x, 2.3f);
  EXPECT_FLOAT_EQ(glimmer.transform().position().y, 1);

  auto& muzzle = borrow<MuzzleEffect>("EnergyNovaMuzzleFire");
  // Unlike the explosion, the muzzle effect gives the order to its root as well as to the
  // renderers below it.
  muzzle.showMuzzle({1, 2, 0}, 3001);
  EXPECT_EQ(orderOf(muzzle.gameObject()), 3001);
  EXPECT_EQ(orderOf(muzzle.transform().find("muzzle/inner/innermost")->gameObject()),
            3001);
  EXPECT_FLOAT_EQ(muzzle.transform().position().y, 2);
}

}  // namespace
