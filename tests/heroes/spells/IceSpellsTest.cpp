// The ice spells: the pooled ice field and its spawner, the ice spike, and the ice rain with its
// icebergs landing in dust.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SpellFixture.hpp"
#include "heroes/spells/IceBurge.hpp"
#include "heroes/spells/IceMagic1.hpp"
#include "heroes/spells/iceGroundMagic.hpp"

namespace {

// Casts the ice spells on a stepped game clock and checks where they land, what they do to
// enemies, how long they last and what is left afterwards. The field comes from the pool, whose
// template is set up for each test, while the rain copies named scene objects that a test must
// create with rainTemplates before it starts the routine. A test places the aimer, casts through
// the skill bar, advances time and then looks the spell copies up in the world.
class IceSpellsTest : public SpellFixture {
 protected:
  IceSpellsTest() {
    plat::GameObject& field = poolTemplate("iceGroundMagic", 2);
    makeSolid(field, {1, 1});
    field.addComponent<plat::SpriteRenderer>().setSprite("Default/Box");
    field.addComponent<iceGroundMagic>();
  }
  void rainTemplates() {
    plat::GameObject& berg = h.make("iceburg_ori");
    // Parked at y 40 because the template is active and shares its name with its copies; fallen
    // tells them apart by height.
    berg.transform().setPosition({0, 40, 0});
    makeSolid(berg, {0.6f, 0.6f});
    berg.addComponent<plat::SpriteRenderer>().setSprite("Default/Diamond");
    berg.addComponent<IceBurge>();
    h.make("dustori").transform().setPosition({0, 40, 0});
  }
  // Lists just the fields in use: once a field is back in the pool it drops out of this result,
  // although its object still exists.
  std::vector<plat::GameObject*> fieldsOut() {
    std::vector<plat::GameObject*> out;
    for (iceGroundMagic* m : plat::world().findObjectsOfType<iceGroundMagic>())
      out.push_back(&m->gameObject());
    return out;
  }
  // Copies keep the template's name, so height decides: below y 20 is a dropped copy, while the
  // template waits at 40.
  std::vector<plat::GameObject*> fallen(const std::string& name) {
    std::vector<plat::GameObject*> out;
    for (plat::GameObject* o : named(name))
      if (o->transform().position().y < 20) out.push_back(o);
    return out;
  }
};

TEST_F(IceSpellsTest, IceFieldsFreezeAndHurtWhileTheyGrowAndGoHomeThreeSecondsLater) {
  aimAt({2, 0, 0});
  bar_->createiceGroundMagic(2);
  std::vector<plat::GameObject*> fields = fieldsOut();
  ASSERT_EQ(fields.size(), 2u);
  for (plat::GameObject* f : fields) {
    const plat::Vec3 p = f->transform().position();
    EXPECT_LE(std::abs(p.x - 2), 2);
    EXPECT_LE(std::abs(p.y), 1);
    // Lower fields draw in front: y -0.5 gives 1051 and y 0.5 gives 951. The cast cuts towards
    // zero, so the expected value must be computed the same way.
    EXPECT_EQ(f->getComponent<plat::SpriteRenderer>()->sortingOrder, 1001 - int32_t(p.y * 100));
  }
  const plat::Vec3 at = fields[0]->transform().position();
  // The enemy's box runs from 0.3 below the field's centre to 0.9 above it, so even a field that
  // is still nearly flat touches it.
  plat::GameObject& early = enemy(at + plat::Vec3{0, -0.3f, 0}, Family::Second, 640);
  h.gameSeconds(0.1f);
  EXPECT_TRUE(second(early).isFrozon);
  EXPECT_FLOAT_EQ(lost(early), 70) << "hurt once with 2504, which costs it 70";
  std::vector<plat::GameObject*> hits = named("RoundHitYellow");
  ASSERT_EQ(hits.size(), 1u);
  // Two above the enemy's body, which was given order 640.
  EXPECT_EQ(hits[0]->getComponent<plat::SpriteRenderer>()->sortingOrder, 642);
  // Where the enemy stood when it was touched (the hit shakes it).
  EXPECT_NEAR(hits[0]->transform().position().x, at.x - 0.1f, 1e-4);
  EXPECT_NEAR(hits[0]->transform().position().y, at.y - 0.3f + 0.4f, 1e-4);

  h.gameSeconds(0.15f);
  // Placed 0.25 s after the cast, on the same field that froze the first enemy, so the field's age
  // is what makes the difference.
  plat::GameObject& late = enemy(at + plat::Vec3{0.1f, -0.3f, 0}, Family::Second);
  h.gameSeconds(0.5f);
  EXPECT_FALSE(second(late).isFrozon) << "a grown field is harmless";
  EXPECT_FLOAT_EQ(lost(late), 0);

  h.gameSeconds(2.2f);  // 2.95 s
  EXPECT_EQ(fieldsOut().size(), 2u);
  // Now 3.05 s after the cast; together with the check at 2.95 s this brackets the three seconds.
  h.gameSeconds(0.1f);
  EXPECT_TRUE(fieldsOut().empty());
  EXPECT_EQ(freeCopies("iceGroundMagic"), 2u);
  // The pointers are still good here because the fields went back to the pool instead of being
  // destroyed.
  for (plat::GameObject* f : fields) {
    EXPECT_FLOAT_EQ(f->transform().localScale().y, 0.01f) << "back flat for the next showing";
    EXPECT_FALSE(f->getComponent<plat::SpriteRenderer>()->enabled());
  }
}

TEST_F(IceSpellsTest, AnIceFieldOnAnEnemyOfAnotherKindOnlyShowsTheHit) {
  aimAt({0, 0, 0});
  plat::GameObject& first = enemy({0, -0.5f, 0});
  plat::GameObject& live = enemy({0.2f, -0.5f, 0}, Family::Live);
  bar_->createiceGroundMagic(1);
  // The spawner scatters its fields, so this one is moved before time runs. At x 0.1 it spans -0.4
  // to 0.6, which covers the boxes of both enemies.
  fieldsOut()[0]->transform().setPosition({0.1f, 0, 0});
  h.gameSeconds(0.1f);
  EXPECT_TRUE(taken(first).taken.empty()) << "a first-family enemy has no EnemyBase2";
  EXPECT_EQ(named("RoundHitYellow").size(), 2u);
  // The live enemy has no receiver for a hit code, so a required send to it would show up in the
  // log.
  EXPECT_FALSE(h.log().contains("no receiver")) << live.name();
  // Zero and negative counts add nothing; the one field still out is from the first call.
  bar_->createiceGroundMagic(0);
  bar_->createiceGroundMagic(-2);
  EXPECT_EQ(fieldsOut().size(), 1u);
}

TEST_F(IceSpellsTest, AFieldShownAtHalfAUnitUpDrawsAt951) {
  plat::GameObject* f = pool_->PopFromPool("iceGroundMagic");
  // The position must be set before the show call, since the order is read with no frame in
  // between: 1001 - 50 = 951.
  f->transform().setPosition({0, 0.5f, 0});
  f->setActive(true);
  f->getComponent<iceGroundMagic>()->iceGroundMagicShow(30, 3);
  EXPECT_EQ(f->getComponent<plat::SpriteRenderer>()->sortingOrder, 951);
}

TEST_F(IceSpellsTest, TheSpikeFreezesThenHurtsWhileItGrowsAndIsGoneAfterItsTime) {
  plat::GameObject& spike = h.make("spike");
  makeSolid(spike, {0.6f, 2});
  spike.addComponent<plat::SpriteRenderer>().setSprite("Default/Box");
  auto& ice = spike.addComponent<IceMagic1>();
  plat::GameObject& e = enemy({0, -0.5f, 0});
  plat::GameObject& away = enemy({5, -0.5f, 0});
  h.frame();
  ice.play(2);
  h.gameSeconds(0.3f);
  // Code 0 is the recorded freeze, so this list also fixes the order: frozen first, then hurt.
  EXPECT_EQ(taken(e).codes(), (std::vector<int32_t>{0, 2002}));
  // Moved onto the spike only now, 0.3 s after play, to meet it when it has finished growing.
  away.transform().setPosition({0.1f, -0.5f, 0});
  h.gameSeconds(0.3f);
  EXPECT_TRUE(taken(away).taken.empty()) << "nothing once grown";
  // The spike destroys itself, so its end is read through a Ref, which turns false; the plain
  // reference must not be used after that.
  const plat::Ref<plat::GameObject> ref(&spike);
  h.gameSeconds(1.5f);
  EXPECT_FALSE(ref);
}

TEST_F(IceSpellsTest, TheRainDropsThirtyIcebergsThatLandInDustOverTheSkillBarsLife) {
  rainTemplates();
  aimAt({3, 0, 0});
  bar_->startRoutine("createIceRain");
  h.gameSeconds(0.1f);
  std::vector<plat::GameObject*> first = fallen("iceburg_ori");
  ASSERT_EQ(first.size(), 1u);
  plat::GameObject& berg = *first[0];
  const plat::Ref<plat::GameObject> bergRef(&berg);
  EXPECT_FLOAT_EQ(berg.transform().localEulerAngles().z, -45);
  // An enemy under its fall line is hit with 2102 on the way down.
  const plat::Vec3 early = berg.transform().position();
  // The iceberg falls 2 left and 3 down, so 1 left of its start it is about 1.5 down, inside a box
  // that begins 1.6 down.
  plat::GameObject& e = enemy(early + plat::Vec3{-1, -1.6f, 0});
  h.gameSeconds(0.32f);  // it lands 0.3 s after it was made
  EXPECT_TRUE(berg.getComponent<IceBurge>()->onGround);
  const plat::Vec3 landed = berg.transform().position();
  EXPECT_LE(std::abs(landed.x + 2 - 3), 2) << "2 left of a start within 2 of the aimer";
  EXPECT_GE(landed.y, -3);
  EXPECT_LE(landed.y, -1) << "3 below a start between y 0 and 2";
  // A minimum, because later icebergs of the same rain may cross this enemy too.
  EXPECT_GE(taken(e).count(2102), 1);
  std::vector<plat::GameObject*> dust = fallen("dustori");
  // The next iceberg is a tenth of a second behind and still in the air, so there is one dust
  // cloud so far.
  ASSERT_EQ(dust.size(), 1u);
  EXPECT_EQ(dust[0]->transform().position(), landed);
  const plat::Ref<plat::GameObject> dustRef(dust[0]);
  h.gameSeconds(0.6f);  // 0.95 s after the iceberg was made
  EXPECT_TRUE(bergRef);
  h.gameSeconds(0.1f);
  EXPECT_FALSE(bergRef) << "gone 1 s after it was made";
  h.gameSeconds(1.3f);  // 2.02 s after the landing
  EXPECT_FALSE(dustRef) << "the dust lives 2 s after the landing";

  h.gameSeconds(3);
  EXPECT_FALSE(bar_->isRoutineRunning("createIceRain"));
  EXPECT_TRUE(fallen("iceburg_ori").empty());
  bar_->startRoutine("createIceRain");
  h.gameSeconds(0.5f);
  EXPECT_TRUE(fallen("iceburg_ori").empty()) << "a second rain drops nothing";
}

TEST_F(IceSpellsTest, TheRainDropsOneIcebergEveryTenthOfASecond) {
  rainTemplates();
  bar_->startRoutine("createIceRain");
  // Each iceberg lives for one second, so counting those present would never reach thirty. Handles
  // are kept because a destroyed object's address could be used again.
  std::vector<plat::Handle> seen;
  for (int f = 0; f < 240; ++f) {
    h.frame();
    for (plat::GameObject* b : fallen("iceburg_ori"))
      if (std::find(seen.begin(), seen.end(), b->handle()) == seen.end()) seen.push_back(b->handle());
    // Frame 59 is the sixtieth, which ends the first second; the 240 frames leave a second beyond
    // the three the drops take.
    if (f == 59) {
      EXPECT_EQ(seen.size(), 10u) << "ten in the first second";
    }
  }
  EXPECT_EQ(seen.size(), 30u);
}

}  // namespace
