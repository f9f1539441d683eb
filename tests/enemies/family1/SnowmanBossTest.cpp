// The snowman boss: its element rule, its rush step by step (back-off, invincible roll-in, the
// one hit on the wall, roll-back) and what a freeze does to it, its rest, its snowball volley
// and throw, and its death.
#include <gtest/gtest.h>

#include "FamilyFixture.hpp"
#include "enemies/family1/Boss_Snowman.hpp"
#include "enemies/family1/snowmansmall.hpp"
#include "enemies/older/stone_snow.hpp"
#include "heroes/spells/FireBall1.hpp"
#include "heroes/spells/IceBurge.hpp"
#include "heroes/spells/IceMagic1.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/ContactLayers.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {

class SnowmanBossTest : public FamilyFixture {
 protected:
  Boss_Snowman& boss() { return bossAtWall<Boss_Snowman>("Boss_Snowman"); }
  static float x(const Boss_Snowman& b) { return b.transform().position().x; }
  static float bodyAlpha(const Boss_Snowman& b) { return b.sp->color.a; }
  static float ballAlpha(const Boss_Snowman& b) { return b.myballsp->color.a; }
  // Thrown snowballs (the template is not tagged).
  static std::vector<stone_snow*> snowballs() {
    std::vector<stone_snow*> out;
    for (auto* s : plat::world().findObjectsOfType<stone_snow>())
      if (s->gameObject().compareTag("enemy")) out.push_back(s);
    return out;
  }
  static std::vector<snowmansmall*> smallSnowmen() {
    std::vector<snowmansmall*> out;
    for (auto* s : plat::world().findObjectsOfType<snowmansmall>())
      if (s->gameObject().compareTag("enemy")) out.push_back(s);
    return out;
  }
};

TEST_F(SnowmanBossTest, ItStartsItselfBesideTheGeneratorAndStopsSevenFromTheWall) {
  auto* b = &place<Boss_Snowman>("Boss_Snowman", {}, false);
  plat::GameObject& o = b->gameObject();
  h.frames(1);
  EXPECT_TRUE(o.compareTag("enemy"));
  EXPECT_FLOAT_EQ(b->hp, 3500);
  EXPECT_FLOAT_EQ(b->maxHp, 3500);
  EXPECT_EQ(b->mode1, 22);
  EXPECT_FLOAT_EQ(b->damage, 0);
  EXPECT_NEAR(o.transform().position().x, 11.5f, 0.02f);
  EXPECT_GE(o.transform().position().y, -3.0f);
  EXPECT_LE(o.transform().position().y, -1.4f);
  ASSERT_TRUE(b->myballsp);
  EXPECT_FLOAT_EQ(ballAlpha(*b), 0);  // the ball is hidden until it rolls
  ASSERT_TRUE(b->stoneSnow);
  ASSERT_TRUE(h.until([&] { return !b->canmove; }, 60 * 30));
  EXPECT_NEAR(o.transform().position().x, kFace + 7, 0.1f);
  EXPECT_FALSE(b->ready2attack);
  EXPECT_TRUE(h.until([&] { return b->ready2attack; }, 60 * 3));  // its first attack event
  EXPECT_TRUE(wall->hurts.empty());                               // its plain strike sends nothing
}

TEST_F(SnowmanBossTest, OnlyFireHurtsItFully) {
  Boss_Snowman& b = boss();
  struct Case {
    int32_t code;
    float damage;
  };
  for (const Case c : {Case{1003, 20}, Case{1002, 2}, Case{1004, 2}, Case{1001, 2}})
    EXPECT_FLOAT_EQ(takes(b, c.code), c.damage) << c.code;
  EXPECT_FALSE(b.isFrozon);  // a reduced ice hit never freezes
}

TEST_F(SnowmanBossTest, ARushBacksOffRollsInInvincibleHitsTheWallOnceAndRollsBack) {
  Boss_Snowman& b = boss();
  const float x0 = x(b);
  b.playSepcial(2);
  EXPECT_EQ(b.bossState, 2);
  EXPECT_TRUE(b.rushCooling);
  h.gameSeconds(1.5f);
  EXPECT_NEAR(x(b), x0 + 1.5f, 0.05f);  // backing off at a steady pace
  EXPECT_FLOAT_EQ(takes(b, 1003), 20);
  h.gameSeconds(1.6f);
  ASSERT_TRUE(b.invincible);  // rolling in
  const int hit4 = sounds().count("hit4");
  EXPECT_FLOAT_EQ(takes(b, 1003), 0);
  b.gameObject().sendMessage("hurt", 9999);
  EXPECT_FLOAT_EQ(b.hp, 3500 - 20);
  EXPECT_EQ(sounds().count("hit4"), hit4);  // ignored entirely
  h.gameSeconds(2);
  EXPECT_NEAR(bodyAlpha(b), 0, 0.02f);
  EXPECT_NEAR(ballAlpha(b), 1, 0.02f);
  EXPECT_EQ(rushes(), 0);
  h.gameSeconds(1);  // the impact, 6 s after the draw
  EXPECT_EQ(rushes(), 1);
  EXPECT_FALSE(b.invincible);
  EXPECT_NEAR(x(b), -4, 0.2f);
  EXPECT_FLOAT_EQ(takes(b, 1003), 20);  // hurtable while rolling back
  h.gameSeconds(0.4f);
  EXPECT_NEAR(bodyAlpha(b), 1, 0.02f);
  EXPECT_NEAR(ballAlpha(b), 0, 0.02f);
  h.gameSeconds(4.6f);
  EXPECT_EQ(b.bossState, 0);
  EXPECT_NEAR(x(b), 4, 0.1f);  // then it walks back into reach
  EXPECT_EQ(rushes(), 1);
  ASSERT_EQ(wall->hurts.size(), 1u);
}

TEST_F(SnowmanBossTest, ANewRushWaitsTwentySecondsFromTheLastOnesStart) {
  Boss_Snowman& b = boss();
  b.playSepcial(2);
  h.gameSeconds(11.2f);  // the rush is over
  ASSERT_EQ(b.bossState, 0);
  b.playSepcial(2);  // void: the boss stays choosing
  EXPECT_EQ(b.bossState, 0);
  EXPECT_FALSE(b.moving);
  h.gameSeconds(8.7f);  // 19.9 s after the start
  b.playSepcial(2);
  EXPECT_EQ(b.bossState, 0);
  h.gameSeconds(0.2f);
  EXPECT_FALSE(b.rushCooling);
  b.playSepcial(2);
  EXPECT_EQ(b.bossState, 2);
}

TEST_F(SnowmanBossTest, AFreezeStopsTheRushWhereItIsAndEndsItsInvincibility) {
  struct Case {
    const char* stage;
    float after;  // seconds from the draw to the freeze
    int rushes;   // hits on the wall by the end
  };
  for (const Case c :
       {Case{"backing off", 1.5f, 0}, Case{"rolling in", 4.5f, 0}, Case{"rolling back", 8, 1}}) {
    SCOPED_TRACE(c.stage);
    wall->hurts.clear();
    Boss_Snowman& b = boss();
    b.playSepcial(2);
    const double drawn = plat::time().time;
    h.gameSeconds(c.after);
    b.gameObject().sendMessage("frozon");
    h.gameSeconds(0.05f);  // the next physics step
    EXPECT_EQ(b.bossState, 0);
    EXPECT_FALSE(b.invincible);
    EXPECT_FALSE(b.moving);
    EXPECT_FALSE(b.rushseq);
    const float stoppedAt = x(b);
    h.gameSeconds(0.5f);
    EXPECT_FLOAT_EQ(x(b), stoppedAt);  // the boss stays where the rush left it
    EXPECT_NEAR(bodyAlpha(b), 1, 0.02f);
    EXPECT_NEAR(ballAlpha(b), 0, 0.02f);
    EXPECT_FLOAT_EQ(takes(b, 1003), 20);
    b.playSepcial(2);  // still cooling from the cancelled rush's start
    EXPECT_EQ(b.bossState, 0);
    h.gameSeconds(8);
    EXPECT_EQ(rushes(), c.rushes);
    ASSERT_TRUE(h.until([&] { return !b.rushCooling; }, 60 * 20));
    EXPECT_NEAR(plat::time().time - drawn, 20, 0.05);
    b.playSepcial(2);
    EXPECT_EQ(b.bossState, 2);
    plat::destroy(b.gameObject());
    h.frames(1);
  }
}

TEST_F(SnowmanBossTest, ARestLastsTwoOrThreeSeconds) {
  Boss_Snowman& b = boss();
  b.playSepcial(3);
  EXPECT_EQ(b.bossState, 3);
  h.gameSeconds(1.9f);
  EXPECT_EQ(b.bossState, 3);
  ASSERT_TRUE(h.until([&] { return b.bossState == 0; }, 60 * 2));
}

TEST_F(SnowmanBossTest, TheDrawPicksOnlyTheRushOrTheRest) {
  Boss_Snowman& b = boss();
  for (int i = 0; i < 40; ++i) {
    b.playSepcial();
    EXPECT_TRUE(b.bossState == 2 || b.bossState == 3) << b.bossState;
    b.clean();
    b.stopAllRoutines();
    b.rushCooling = false;
  }
}

TEST_F(SnowmanBossTest, ThrowSnowPlacesATaggedSnowballAndThrowsItTowardTheWall) {
  Boss_Snowman& b = boss();
  const plat::Vec3 at = b.transform().position();
  b.throwSnow();
  auto balls = snowballs();
  ASSERT_EQ(balls.size(), 1u);
  plat::GameObject& ball = balls[0]->gameObject();
  EXPECT_NEAR(ball.transform().position().x, at.x, 1e-4f);
  EXPECT_NEAR(ball.transform().position().y, at.y + 1, 1e-4f);
  auto* body = ball.getComponent<plat::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  h.gameSeconds(0.05f);
  // A force of (−170 … −71, 350 … 449) on a body of mass 1 for one step of 0.02 s.
  EXPECT_LT(body->velocity.x, -1.3f);
  EXPECT_GT(body->velocity.x, -3.5f);
  EXPECT_GT(body->velocity.y, 6.0f);
  EXPECT_LT(ball.transform().position().x, at.x);
  // It lands below −2 as a small snowman that walks on the wall.
  ASSERT_TRUE(h.until([&] { return !smallSnowmen().empty(); }, 60 * 5));
  EXPECT_TRUE(snowballs().empty() || snowballs()[0]->isover);
  EXPECT_TRUE(smallSnowmen()[0]->canmove);
}

// The thrown ball is an enemy to the spells that act on contact: with the project's own contact
// table each of them meets it and breaks it into its splash, and no small snowman comes of it.
TEST_F(SnowmanBossTest, EachContactSpellBreaksAThrownSnowball) {
  ASSERT_GE(plat::ContactLayers::get().layerNamed("EnemyShot"), 0) << "the project's table";
  Boss_Snowman& b = boss();
  const std::vector<std::string> spells = {"FireBall1", "IceMagic1", "IceBurge"};
  for (const std::string& spell : spells) {
    b.throwSnow();
    auto balls = snowballs();
    ASSERT_EQ(balls.size(), 1u) << spell;
    plat::GameObject& ball = balls[0]->gameObject();
    const plat::Ref<plat::GameObject> ballRef(&ball);
    if (auto* body = ball.getComponent<plat::Rigidbody2D>()) body->setKinematic(true);
    plat::GameObject& cast = h.make(spell);
    cast.transform().setPosition(ball.transform().position() + plat::Vec3{3, 0, 0});
    auto& box = cast.addComponent<plat::BoxCollider2D>();
    box.size = {0.6f, 0.6f};
    box.isTrigger = true;
    cast.addComponent<plat::Rigidbody2D>().bodyType = plat::BodyType::Kinematic;
    if (spell == "FireBall1") cast.addComponent<FireBall1>();
    if (spell == "IceMagic1") cast.addComponent<IceMagic1>();
    if (spell == "IceBurge") cast.addComponent<IceBurge>();
    h.frames(2);
    ASSERT_TRUE(ballRef) << spell << ": nothing met yet";
    cast.transform().setPosition(ball.transform().position());
    h.frames(3);
    EXPECT_FALSE(ballRef) << spell << " did not break the snowball";
    EXPECT_TRUE(smallSnowmen().empty()) << spell;
    plat::destroy(cast);
    h.frames(1);
  }
}

TEST_F(SnowmanBossTest, TheVolleyThrowsAtOnceAndEveryFiveSecondsWhenTheThrowClipPlays) {
  Boss_Snowman& b = boss();
  b.anim->setEnabled(true);
  b.playSepcial(1);
  EXPECT_EQ(b.bossState, 1);
  EXPECT_EQ(b.nThrowGuy, 10);
  ASSERT_TRUE(h.until([&] { return !snowballs().empty() || !smallSnowmen().empty(); }, 60 * 2));
  h.gameSeconds(10.2f);
  EXPECT_EQ(b.nThrowGuy, 8);
  EXPECT_EQ(b.bossState, 1);
  EXPECT_GE(snowballs().size() + smallSnowmen().size(), 3u);
  b.clean();  // ends the volley
  h.gameSeconds(5.1f);
  EXPECT_EQ(b.nThrowGuy, 8);
}

TEST_F(SnowmanBossTest, TheVolleyEndsFiftySecondsAfterItBegan) {
  Boss_Snowman& b = boss();
  b.playSepcial(1);
  h.gameSeconds(49.9f);
  EXPECT_EQ(b.bossState, 1);
  EXPECT_EQ(b.nThrowGuy, 1);
  h.gameSeconds(0.2f);
  EXPECT_EQ(b.nThrowGuy, 0);
  EXPECT_EQ(b.bossState, 0);
}

TEST_F(SnowmanBossTest, ItsDeathEndsTheRushKillsEveryEnemyAndWinsOnceWithStreamsRunning) {
  Boss_Snowman& b = boss();
  EnemyBase& other = place("zombieLv1", {4, 2, 0});
  EnemyBase& small = place("snowmansmall", {5, -2, 0});
  b.throwSnow();
  b.playSepcial(2);
  h.gameSeconds(1);
  const int kills = gd().EnemyStageKilled;
  while (!b.isDead) b.gameObject().sendMessage("hurtByWeapon", 9999);
  EXPECT_EQ(wall->checkwins, 0);  // the streams have not ended
  EXPECT_EQ(b.bossState, 0);
  EXPECT_FALSE(b.moving);
  EXPECT_FALSE(b.rushseq);
  const float at = x(b);
  h.gameSeconds(0.3f);
  EXPECT_FLOAT_EQ(x(b), at);
  EXPECT_TRUE(other.isDead);
  EXPECT_TRUE(small.isDead);
  EXPECT_EQ(snowballs().size(), 1u);  // it has no "hurt" and flies on
  EXPECT_EQ(gd().EnemyStageKilled, kills + 3);
  EXPECT_EQ(ends->wins, 1);
  EXPECT_EQ(h.log().count("win"), 1);
  plat::Ref<plat::GameObject> gone(b.gameObject());
  h.gameSeconds(1);
  EXPECT_NEAR(bodyAlpha(b), 0, 0.02f);
  EXPECT_NEAR(ballAlpha(b), 0, 0.02f);
  h.gameSeconds(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(ends->wins, 1);
  EXPECT_EQ(rushes(), 0);
}

}  // namespace
