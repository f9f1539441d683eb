// The family base on its own: the weapon-code damage table with its element rule, the side
// effects of the element hits, the hit feedback, freezing, burning, healing and the ways out.
#include <gtest/gtest.h>

#include <set>

#include "FamilyFixture.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "enemies/older/FireMagicsmall.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/render/TextMesh.hpp"

namespace {

using EnemyBaseTest = FamilyFixture;

TEST_F(EnemyBaseTest, WeaponCodesDealTheirTableDamageUnderTheElementRule) {
  const struct {
    // mode1 and mode2 scale the table damage, and the factors multiply: code 1001 deals 20, a
    // tenth of it under mode1 33 is 2, and mode2 1 raises that by 1.2 to 2.4.
    int32_t mode1, mode2, code;
    float damage;
  } rows[] = {
      // No element rule.
      {0, 0, 88, 10},
      {0, 0, 1001, 20},
      {0, 0, 1002, 20},
      {0, 0, 1003, 20},
      {0, 0, 1004, 20},
      {0, 0, 2002, 50},
      {0, 0, 2003, 20},
      {0, 0, 2004, 20},
      {0, 0, 2102, 5},
      {0, 0, 2103, 5},
      {0, 0, 2104, 20},
      {0, 0, 3000, 1},
      {0, 0, 9999, 200},
      // Codes of other senders deal nothing here.
      {0, 0, 100, 0},
      {0, 0, 200, 0},
      {0, 0, 10000, 0},
      {0, 0, 11000, 0},
      {0, 0, 2001, 0},
      // Weak to one element: that group deals 1.1 times.
      {1, 0, 1002, 22},
      {1, 0, 2002, 55},
      {1, 0, 2102, 5.5f},
      {1, 0, 1003, 20},
      {2, 0, 2103, 5.5f},
      {2, 0, 1002, 20},
      {3, 0, 2104, 22},
      {3, 0, 1001, 20},
      // Only one element gets through: the others and 1001 deal a tenth.
      {11, 0, 1002, 20},
      {11, 0, 2103, 0.5f},
      {11, 0, 1001, 2},
      {11, 0, 2004, 2},
      {22, 0, 1002, 2},
      {22, 0, 2003, 20},
      {22, 0, 2104, 2},
      {33, 0, 1002, 2},
      {33, 0, 2002, 5},
      {33, 0, 1004, 20},
      {33, 0, 2104, 20},
      // Weak to 1001, also when reduced; 88, 3000 and 9999 ignore both fields.
      {0, 1, 1001, 24},
      {33, 1, 1001, 2.4f},
      {0, 1, 1002, 20},
      {1, 1, 88, 10},
      {33, 1, 88, 10},
      {22, 1, 9999, 200},
      {11, 1, 3000, 1},
  };
  // Not started, so the enemy stays in place while one instance takes all the rows. The single
  // frame lets it set itself up first.
  EnemyBase& e = place("zombieLv1", {3, 0, 0}, false);
  h.frames(1);
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << "mode1 " << r.mode1 << " mode2 " << r.mode2 << " code " << r.code);
    e.mode1 = r.mode1;
    e.mode2 = r.mode2;
    // getHurt only returns the damage and takes the chance draw as its second argument. 99 lies
    // above the limits of all three element effects (5, 35 and 15), so no row leaves a freeze or a
    // burn behind for the next one.
    EXPECT_NEAR(e.getHurt(r.code, 99), r.damage, 1e-5f);
  }
  EXPECT_FALSE(e.isFrozon);
  EXPECT_FALSE(e.isOnFire);
}

// The draw is passed in, so both sides of each limit can be tested: ice freezes up to 5, fire
// burns up to 35, and 1004 heals the castle up to 15.
TEST_F(EnemyBaseTest, ElementHitsFreezeBurnOrHealTheCastleOnTheirDrawUnlessReduced) {
  EnemyBase& e = place("zombieLv1", {3, 0, 0}, false);
  h.frames(1);
  const int hit4 = sounds().count("hit4");
  e.getHurt(1002, 6);
  EXPECT_FALSE(e.isFrozon);
  e.getHurt(1002, 5);
  EXPECT_TRUE(e.isFrozon);
  e.getHurt(1003, 36);
  EXPECT_FALSE(e.isOnFire);
  e.getHurt(1003, 35);
  EXPECT_TRUE(e.isOnFire);
  // Ten below the maximum leaves room for both cases: a draw of 8 heals the full 8, while 15 on
  // top of 998 is cut off at 1000.
  gd().Castle_Hp = 990;
  e.getHurt(1004, 16);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 990);
  // For 1004 the draw is both the chance and the amount healed.
  e.getHurt(1004, 8);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 998);
  e.getHurt(1004, 15);
  EXPECT_FLOAT_EQ(gd().Castle_Hp, 1000);  // capped at the castle's maximum
  e.getHurt(1004, 0);                     // heals nothing, still told
  // Three of the four draws were within the limit (8, 15 and 0), and each of them tells the wall.
  // The draw of 16 does not.
  EXPECT_EQ(ends->refreshes, 3);
  // Reduced to a tenth: "hit4" still plays, the draw does nothing.
  EnemyBase& shielded = place("zombieLv1", {3, 2, 0}, false);
  h.frames(1);
  shielded.mode1 = 33;
  shielded.getHurt(1002, 0);
  shielded.getHurt(1003, 0);
  EXPECT_FALSE(shielded.isFrozon);
  EXPECT_FALSE(shielded.isOnFire);
  h.frames(1);
  // Eight element hits on the first enemy and two on the shielded one. The sound plays whatever
  // the draw was, whereas "usepotion" goes only with the three heals.
  EXPECT_EQ(sounds().count("hit4"), hit4 + 10);
  EXPECT_EQ(sounds().count("usepotion"), 3);
}

TEST_F(EnemyBaseTest, AWeaponHitShowsItsNumberBleedsAndMovesTheBar) {
  EnemyBase& e = place("dogman", {3, 0, 0});
  h.frames(2);
  e.mode1 = 11;
  // A tenth of 5 is 0.5, and 300 - 0.5 leaves 299.5. The hit points keep the fraction, but the
  // number shown drops it.
  e.gameObject().sendMessage("hurtByWeapon", 2103);  // 0.5: the number 0, and blood
  EXPECT_FLOAT_EQ(e.hp, 299.5f);
  e.mode1 = 1;
  e.gameObject().sendMessage("hurtByWeapon", 2102);  // 5.5: the number 5
  EXPECT_FLOAT_EQ(e.hp, 294);
  // A multiset, because the order in which the texts are found should not matter while a number
  // shown twice should.
  std::multiset<std::string> numbers;
  for (auto* t : plat::world().findObjectsOfType<EnemyHurtText>())
    numbers.insert(t->getComponent<plat::TextMesh>()->text);
  EXPECT_EQ(numbers, (std::multiset<std::string>{"0", "5"}));
  int blood = 0;
  for (plat::Transform* c : e.transform().children())
    if (c->gameObject().name() == "bloodeffect") {
      ++blood;
      EXPECT_EQ(order(c->gameObject()), e.myorder + 1);
    }
  EXPECT_EQ(blood, 2);
  e.mode1 = 0;
  e.gameObject().sendMessage("hurtByWeapon", 100);  // 0: a number, no blood
  EXPECT_EQ(plat::world().findObjectsOfType<EnemyHurtText>().size(), 3u);
  // The two blood effects on top of the two children the enemy has anyway, so the hit for 0 added
  // none.
  EXPECT_EQ(e.transform().childCount(), 2 + 2);
  auto* bar = e.transform().find("hpbar")->gameObject().getComponent<HpBar>();
  // The bar keeps the starting 300 in hp and follows the current value in chp.
  EXPECT_FLOAT_EQ(bar->hp, 300);
  EXPECT_FLOAT_EQ(bar->chp, 294);
  h.gameSeconds(1.1f);
  EXPECT_EQ(e.transform().find("bloodeffect"), nullptr);  // gone after 1 s
  // Dead or invincible: nothing at all.
  e.invincible = true;
  e.gameObject().sendMessage("hurtByWeapon", 1001);
  EXPECT_FLOAT_EQ(e.hp, 294);
}

TEST_F(EnemyBaseTest, AFreezeStopsWalkingAndTheAnimatorForFiveSecondsOnce) {
  EnemyBase& e = place("zombieLv1", {3, 0, 0});
  // Lets it walk first, so the freeze has a movement and a running animator to stop.
  h.gameSeconds(0.2f);
  e.frozon();
  ASSERT_TRUE(e.frozong);
  EXPECT_EQ(&e.frozong->transform().parent()->gameObject(), &e.gameObject());
  EXPECT_EQ(order(*e.frozong), e.myorder + 1);
  EXPECT_FLOAT_EQ(e.frozong->getComponent<plat::SpriteRenderer>()->color.a, 0.3f);
  const float x = e.transform().position().x;
  h.gameSeconds(2);
  // Comes 2 s into the first freeze. If it restarted the five seconds, the enemy would stay frozen
  // until 7 s, and the checks at 5.1 s below would fail.
  e.frozon();  // ignored, but the animator stays stopped
  EXPECT_FLOAT_EQ(e.transform().position().x, x);
  EXPECT_FLOAT_EQ(e.anim->speed, 0);
  h.gameSeconds(3.1f);
  EXPECT_FALSE(e.isFrozon);
  EXPECT_FALSE(e.frozong);
  EXPECT_FLOAT_EQ(e.anim->speed, 1);
  h.gameSeconds(0.2f);
  // Smaller x means it is walking towards the wall again.
  EXPECT_LT(e.transform().position().x, x);
  // Dead: the death animation stops, no overlay.
  e.gameObject().sendMessage("hurt", 9999);
  e.frozon();
  EXPECT_FLOAT_EQ(e.anim->speed, 0);
  EXPECT_FALSE(e.frozong);
}

// Unlike a freeze, a burn does not clear its flag when it ends, so a later fire hit cannot start
// another one.
TEST_F(EnemyBaseTest, ABurnTicksTenEveryThreeTenthsForFiveSecondsOnceInALife) {
  EnemyBase& e = place("dogman", {3, 0, 0}, false);
  h.frames(1);
  e.fired();
  ASSERT_TRUE(e.onfired);
  EXPECT_NE(e.onfired->getComponent<FireMagicsmall>(), nullptr);
  EXPECT_EQ(&e.onfired->transform().parent()->gameObject(), &e.gameObject());
  h.gameSeconds(1.0f);
  // Ticks at 0.3, 0.6 and 0.9 s.
  EXPECT_FLOAT_EQ(e.hp, 270);  // three ticks of 10
  h.gameSeconds(4.1f);
  EXPECT_FALSE(e.onfired);  // taken off after 5 s
  const float hp = e.hp;
  // Five seconds hold 16 full intervals of 0.3 s, so about 160 is lost and 140 left. The tolerance
  // allows one tick more or less at the end.
  EXPECT_NEAR(hp, 300 - 10 * 16, 10.01f);
  e.fired();
  EXPECT_FALSE(e.onfired);
  // Long enough for three ticks, had the second call started a burn.
  h.gameSeconds(1);
  EXPECT_FLOAT_EQ(e.hp, hp);
}

TEST_F(EnemyBaseTest, CureHealsPastTheStartUnlessDeadOrNotAttacking) {
  EnemyBase& e = place("zombieLv1", {3, 0, 0}, false);
  h.frames(1);
  // The amount is subtracted, so a negative one heals: 80 - (-2) gives 82, above the starting
  // value.
  e.gameObject().sendMessage("cure", -2);
  EXPECT_FLOAT_EQ(e.hp, 82);
  EXPECT_FLOAT_EQ(e.transform().find("hpbar")->gameObject().getComponent<HpBar>()->chp,
                  80);  // the bar stays full
  // While canAttack is false the message is dropped, which the unchanged 82 shows.
  e.canAttack = false;
  e.gameObject().sendMessage("cure", -2);
  EXPECT_FLOAT_EQ(e.hp, 82);
  e.canAttack = true;
  e.gameObject().sendMessage("cure", 90);  // a "cure" can also hurt, but never kills
  EXPECT_FLOAT_EQ(e.hp, -8);
  EXPECT_FALSE(e.isDead);
}

TEST_F(EnemyBaseTest, DeathTellsTheWallOnlyOnceTheStreamsHaveEnded) {
  // The kill is counted in both passes, but the wall hears of it only in the second. The counters
  // live on between passes, so checkwins is reset and the others are compared with their value
  // before the kill.
  for (bool ended : {false, true}) {
    SCOPED_TRACE(ended);
    allStreamsEnded(ended);
    wall->checkwins = 0;
    EnemyBase& e = place("zombieLv1", {3, 0, 0});
    h.frames(1);
    const int kills = gd().EnemyStageKilled, trophy = gd().Trophy2_Need_EnemyKill;
    e.gameObject().sendMessage("hurt", 9999);
    EXPECT_EQ(wall->checkwins, ended ? 1 : 0);
    EXPECT_EQ(gd().EnemyStageKilled, kills + 1);
    EXPECT_EQ(gd().Trophy2_Need_EnemyKill, trophy + 1);
    e.gameObject().sendMessage("hurt", 9999);  // dead: ignored
    EXPECT_EQ(gd().EnemyStageKilled, kills + 1);
    // A dead enemy goes 2 s after its death, so the next pass begins without this one.
    h.gameSeconds(2.1f);
  }
}

// This kind comes from the pool, so its end is a return and not a destruction, and whatever one
// life changed must be reset for the next.
TEST_F(EnemyBaseTest, AMonster1GoesHomeDeadAndComesBackAsANewEnemy) {
  plat::GameObject* o = pool_->PopFromPool("monster1");
  ASSERT_NE(o, nullptr);
  o->transform().setPosition({0, 1, 0});
  o->setActive(true);
  o->sendMessage("startMove");
  auto* m = o->getComponent<EnemyBase>();
  h.gameSeconds(0.5f);
  EXPECT_GT(m->transform().position().x, 0.5f);  // its swaying walk goes right
  m->gameObject().sendMessage("hurt", 9999);
  // 1.9 s and then 0.2 s more bracket the 2 s that the body stays on the field.
  h.gameSeconds(1.9f);
  EXPECT_TRUE(o->activeSelf());
  h.gameSeconds(0.2f);
  EXPECT_TRUE(inPool("monster1", *o));
  plat::GameObject* again = pool_->PopFromPool("monster1");
  // Must be the very same object: m still points at its component, and only a reused one can show
  // that the old death and hit points are gone.
  ASSERT_EQ(again, o);
  again->setActive(true);
  again->sendMessage("startMove");
  EXPECT_FALSE(m->isDead);
  EXPECT_FLOAT_EQ(m->hp, 240);
  // A leftover dead state would make it ignore this hit, so 240 - 100 = 140 shows that it can
  // really be hurt again.
  m->gameObject().sendMessage("hurt", 100);
  EXPECT_FLOAT_EQ(m->hp, 140);
}

}  // namespace
