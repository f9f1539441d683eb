// What a player sees of a kill and a hit, in every pooled family: the body goes home on the
// frame the rules say while its figure falls in the death effect for a good part of a second at
// its place, and a blow starts the figure's flash on the frame of the damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "enemies/DeadBreedScript.hpp"
#include "enemies/EnemyDieScript.hpp"
#include "enemies/twin/EnemyRigworkScript.hpp"
#include "family2/Family2Fixture.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/render/HitFlash.hpp"

namespace {

struct Kind {
  const char* label;
  const char* item;    // the pool item
  const char* prefab;  // its template
};

// An enemy of every pooled family: the live one with an animator and with a skeletal figure,
// the skeletal twin, and the second older family.
constexpr Kind kKinds[] = {
    {"live, animated", "Ak1", "Ak1"},
    {"live, skeletal", "Bboo1", "Bboo1"},
    {"twin", "BeardA", "RigworkBeardA"},
    {"second family", "Family2Zombie", "Family2Zombie"},
};

class DeathAndHitLookTest : public Family2Fixture {
 protected:
  plat::GameObject& lend(const Kind& k, plat::Vec3 pos = {3, 0.5f, 0}) {
    if (!pool_->GetPoolItem(k.item)) pool_->objectPool.push_back({k.item, {}, 0, {}, k.prefab});
    plat::GameObject* o = pool_->PopFromPool(k.item);
    EXPECT_NE(o, nullptr) << k.prefab;
    o->transform().setPosition(pos);
    o->setActive(true);
    o->sendMessage("startMove");
    return *o;
  }
  static EnemyLife& life(plat::GameObject& o) {
    if (auto* e = o.getComponent<EnemyScript>()) return *e;
    return *o.getComponent<EnemyBase2>();
  }
  // The body's picture: the first sprite that is not its bar or shadow.
  static plat::SpriteRenderer& body(plat::GameObject& o) {
    for (auto* r : o.getComponentsInChildren<plat::SpriteRenderer>())
      if (r->gameObject().name() != "hpbar" && r->gameObject().name() != "shadow") return *r;
    ADD_FAILURE() << "no body";
    return *o.getComponent<plat::SpriteRenderer>();
  }
  // The death effects' figures being drawn now.
  static std::vector<plat::SpriteRenderer*> fallingFigures() {
    std::vector<plat::SpriteRenderer*> out;
    for (auto* fx : live<EnemyDieScript>())
      if (auto* t = fx->transform().find("Figure"))
        if (auto* r = t->gameObject().getComponent<plat::SpriteRenderer>(); r && r->enabled())
          out.push_back(r);
    return out;
  }
};

TEST_F(DeathAndHitLookTest, EachFamilysBodyGoesHomeAtOnceWhileItsFigureFallsWhereItStood) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.label);
    plat::GameObject& o = lend(k);
    h.frames(3);
    plat::SpriteRenderer& b = body(o);
    const std::string sprite = b.spriteName();
    const plat::Vec3 at = b.transform().position();
    const plat::Vec3 size = b.transform().lossyScale();
    const bool flip = b.flipX;
    const int killed = gd().EnemyStageKilled;
    life(o).hurt(1000000000);
    // The rules' frame: counted and home at once.
    EXPECT_EQ(gd().EnemyStageKilled, killed + 1);
    EXPECT_TRUE(inPool(k.item, o));
    auto figures = fallingFigures();
    ASSERT_EQ(figures.size(), 1u);
    plat::SpriteRenderer* f = figures[0];
    EXPECT_EQ(f->spriteName(), sprite);
    EXPECT_EQ(bool(f->flipX), flip);
    EXPECT_NEAR(plat::Vec3::distance(f->transform().position(), at), 0, 1e-4f);
    EXPECT_NEAR(f->transform().lossyScale().x, size.x, 1e-4f);
    EXPECT_NEAR(f->transform().lossyScale().y, size.y, 1e-4f);
    // It plays its death, and still does 0.4 s of game time on at double speed.
    plat::time().timeScale = 2;
    h.frames(1);
    EXPECT_EQ(plat::art::poseOf(f->gameObject()).animation, "Die");
    h.gameSeconds(0.4f);
    EXPECT_EQ(fallingFigures().size(), 1u);
    const plat::FigurePose late = plat::art::poseOf(f->gameObject());
    EXPECT_GE(late.seconds, 0.4f);
    EXPECT_LT(late.seconds, late.length);
    // Over by 0.8 s; the effect itself goes home when the rules say, 2 s after the death.
    h.gameSeconds(0.4f);
    EXPECT_TRUE(fallingFigures().empty());
    EXPECT_FALSE(live<EnemyDieScript>().empty());
    h.gameSeconds(1.3f);
    EXPECT_TRUE(live<EnemyDieScript>().empty());
    plat::time().timeScale = 1;
  }
}

TEST_F(DeathAndHitLookTest, AKilledBodysNextLifeStartsWhole) {
  const Kind& k = kKinds[0];
  plat::GameObject& o = lend(k);
  life(o).hurt(1000000000);
  h.gameSeconds(0.2f);
  plat::GameObject& again = lend(k);
  EXPECT_EQ(&again, &o);
  EXPECT_FALSE(life(again).isDead);
  EXPECT_TRUE(body(again).enabled());
  EXPECT_EQ(fallingFigures().size(), 1u);  // the first life's fall goes on apart from it
}

TEST_F(DeathAndHitLookTest, AnExpiredDeathEffectIsNotDrawnButGoesHomeWhenTheRulesSay) {
  plat::GameObject& o = lend(kKinds[0]);
  life(o).hurt(1000000000);
  auto drawn = [] {
    int n = 0;
    for (auto* fx : live<EnemyDieScript>())
      for (auto* r : fx->gameObject().getComponentsInChildren<plat::Renderer>()) n += r->enabled();
    return n;
  };
  EXPECT_EQ(live<EnemyDieScript>().size(), 2u);  // "EnemyDie" and "DeadBreed"
  EXPECT_EQ(drawn(), 3);                         // their bursts and the figure
  h.gameSeconds(0.34f);
  EXPECT_EQ(drawn(), 1);  // the bursts' pictures are over, the figure still falls
  h.gameSeconds(0.3f);
  EXPECT_EQ(drawn(), 0);
  EXPECT_EQ(live<EnemyDieScript>().size(), 2u);
  h.gameSeconds(1.4f);
  EXPECT_TRUE(live<EnemyDieScript>().empty());
}

TEST_F(DeathAndHitLookTest, AHitStartsTheFlashOnTheFrameOfTheDamageAtMostEveryTenthOfASecond) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.label);
    plat::GameObject& o = lend(k);
    h.frames(2);
    plat::SpriteRenderer& b = body(o);
    EXPECT_LT(plat::art::poseOf(b.gameObject()).hitSeconds, 0);
    life(o).hurt(1);
    EXPECT_FLOAT_EQ(plat::art::poseOf(b.gameObject()).hitSeconds, 0);
    const float struck = plat::time().time;
    h.frames(3);
    life(o).hurt(1);  // under fire: the flash goes on rather than restarting
    EXPECT_NEAR(plat::art::poseOf(b.gameObject()).hitSeconds, plat::time().time - struck, 1e-4f);
    EXPECT_GT(plat::art::poseOf(b.gameObject()).hitSeconds, 0);
    h.gameSeconds(0.1f);
    life(o).hurt(1);
    EXPECT_FLOAT_EQ(plat::art::poseOf(b.gameObject()).hitSeconds, 0);
    pool_->PushToPool(k.item, o);
  }
}

TEST_F(DeathAndHitLookTest, ABossFlashesToo) {
  EnemyScript& boss = spawn("DarkHero_3", {4, 0, 0});
  h.frames(2);
  boss.hurtByWeapon(100, 10, 0, 0);
  EXPECT_FLOAT_EQ(plat::art::poseOf(body(boss.gameObject()).gameObject()).hitSeconds, 0);
}

TEST_F(DeathAndHitLookTest, EveryHitPointBarDrawsAboveEveryBody) {
  std::vector<plat::GameObject*> shown;
  for (const Kind& k : kKinds) shown.push_back(&lend(k, {3, 0.5f - float(shown.size()), 0}));
  shown.push_back(&spawn("DarkHero_3", {4, -3, 0}).gameObject());
  h.frames(2);
  // Whatever their orders by height, every bar's layer is above every body's.
  int lowestBar = 1 << 30, highestBody = -(1 << 30);
  for (plat::GameObject* o : shown) {
    SCOPED_TRACE(o->name());
    auto* bar = o->transform().find("hpbar");
    ASSERT_NE(bar, nullptr);
    lowestBar = std::min(lowestBar, bar->gameObject().getComponent<plat::SpriteRenderer>()
                                        ->sortingLayerIndex());
    highestBody = std::max(highestBody, body(*o).sortingLayerIndex());
  }
  EXPECT_GT(lowestBar, highestBody);
}

}  // namespace
