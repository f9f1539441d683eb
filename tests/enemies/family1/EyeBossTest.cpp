// The eye boss's moves one by one (its draws given), its healing eye, its fighting eyes and its
// death.
#include <gtest/gtest.h>

#include "FamilyFixture.hpp"
#include "enemies/family1/Boss_Eye.hpp"
#include "enemies/family1/Boss_EyeSmall.hpp"
#include "platform/animation/Animator.hpp"

namespace {

// Builds the boss standing at the wall with its animator off, and finds the eyes it has put on the
// field.
class EyeBossTest : public FamilyFixture {
 protected:
  Boss_Eye& boss() { return bossAtWall<Boss_Eye>("Boss_Eye", "boss_eye"); }
  // Returns either the fighting eyes or the healing ones. The name "cureEye" tells them apart, and
  // objects without the "enemy" tag are left out.
  std::vector<Boss_EyeSmall*> eyes(bool healer = false) {
    std::vector<Boss_EyeSmall*> out;
    for (auto* e : plat::world().findObjectsOfType<Boss_EyeSmall>())
      if (e->gameObject().compareTag("enemy") && (e->gameObject().name() == "cureEye") == healer)
        out.push_back(e);
    return out;
  }
};

// No startMove is sent here: one frame is enough for the boss to tag and place itself.
TEST_F(EyeBossTest, ItStartsItselfBesideTheGeneratorAndStopsSevenFromTheWall) {
  std::string error;
  plat::GameObject* o = plat::SceneLoader::instantiatePrefab("Family1_Boss_Eye", nullptr, &error);
  ASSERT_NE(o, nullptr) << error;
  auto* b = o->getComponent<Boss_Eye>();
  h.frames(1);
  EXPECT_TRUE(o->compareTag("enemy"));
  EXPECT_FLOAT_EQ(b->hp, 3000);
  // Two to the right of the generator at 9.5. The small tolerance covers a first step of its walk.
  EXPECT_NEAR(o->transform().position().x, 11.5f, 0.02f);
  // The height is only known as a range, so both ends are checked.
  EXPECT_GE(o->transform().position().y, -3.0f);
  EXPECT_LE(o->transform().position().y, -1.4f);
  ASSERT_TRUE(h.until([&] { return !b->canmove; }, 60 * 30));
  // The wall's face is at -5.3, so it stops near 1.7.
  EXPECT_NEAR(o->transform().position().x, kFace + 7, 0.1f);
  EXPECT_TRUE(h.until([&] { return b->ready2attack; }, 60 * 3));  // its first attack event
}

// The second argument of playSepcial is a draw that matters for the heal. For this move the tests
// pass 0.
TEST_F(EyeBossTest, TheSpawnPhaseLetsOnlyFireThroughAndEndsAfter150Damage) {
  Boss_Eye& b = boss();
  b.playSepcial(1, 0);
  EXPECT_EQ(b.bossState, 1);
  EXPECT_EQ(b.mode1, 22);
  EXPECT_FLOAT_EQ(takes(b, 1002), 2);
  EXPECT_FLOAT_EQ(takes(b, 1003), 20);
  // 4.9 s and 5.1 s bracket the first eye, and the second follows 5 s after it.
  h.gameSeconds(4.9f);
  EXPECT_TRUE(eyes().empty());
  h.gameSeconds(0.2f);
  ASSERT_EQ(eyes().size(), 1u);
  EXPECT_TRUE(eyes()[0]->canmove);  // started
  h.gameSeconds(5);
  EXPECT_EQ(eyes().size(), 2u);
  // The two hits above took 2 + 20, and seven more of 20 bring the total to 162. Six would stop at
  // 142, short of the 150 that ends the phase.
  for (int i = 0; i < 7; ++i) takes(b, 1003);  // 162 since the phase began
  h.frames(2);
  // The spawn count is at 100 at once and the element rule is lifted, but the boss stays in state
  // 1 for about another second.
  EXPECT_EQ(b.nSapwn, 100);
  EXPECT_EQ(b.mode1, 0);
  EXPECT_EQ(b.bossState, 1);
  h.gameSeconds(1.1f);
  EXPECT_EQ(b.bossState, 0);  // choosing again after its colour turned back
  // Longer than the 5 s between eyes, so a third would have shown up by now.
  h.gameSeconds(6);
  EXPECT_EQ(eyes().size(), 2u);
}

TEST_F(EyeBossTest, AGrowAndRushLetsOnlyIceThroughAndHitsTheWallOnceFor500) {
  Boss_Eye& b = boss();
  const float x = b.transform().position().x;
  b.playSepcial(2, 0);
  EXPECT_EQ(b.bossState, 2);
  EXPECT_EQ(b.mode1, 11);
  // These two hits take 22 together, far below the 200 that would cancel the rush.
  EXPECT_FLOAT_EQ(takes(b, 1002), 20);
  EXPECT_FLOAT_EQ(takes(b, 1003), 2);
  h.gameSeconds(5.9f);
  EXPECT_EQ(rushes(), 0);
  EXPECT_TRUE(b.canAttack);
  h.gameSeconds(0.5f);
  EXPECT_FALSE(b.canAttack);  // rushing
  EXPECT_EQ(rushes(), 1);
  // Long enough for the way back. Position and scale must return to their old values, or the boss
  // would creep or grow with each rush.
  h.gameSeconds(4);
  EXPECT_EQ(b.bossState, 0);
  EXPECT_TRUE(b.canAttack);
  EXPECT_EQ(rushes(), 1);
  EXPECT_NEAR(b.transform().position().x, x, 1e-3f);
  EXPECT_NEAR(b.transform().localScale().x, 1.95f, 1e-3f);
  EXPECT_EQ(b.mode1, 11);  // until another move changes it
}

TEST_F(EyeBossTest, TwoHundredDamageDuringTheGrowthCancelsTheRush) {
  Boss_Eye& b = boss();
  b.playSepcial(2, 0);
  h.gameSeconds(3);
  // Ten full ice hits make exactly 200, so reaching the limit is enough. They fall in the growth,
  // about 3 s before the rush would start.
  for (int i = 0; i < 10; ++i) takes(b, 1002);
  h.frames(2);
  EXPECT_EQ(b.mode1, 0);
  h.gameSeconds(1.1f);
  EXPECT_EQ(b.bossState, 0);
  // Goes well past the moment an uncancelled rush would have struck the wall.
  h.gameSeconds(6);
  EXPECT_EQ(rushes(), 0);
}

// The heal needs both a wounded boss and the right draw: 1 starts it and 2 does not. When refused,
// the boss stays in state 0 and can choose again.
TEST_F(EyeBossTest, AWoundedBossHealsThroughItsHealingEyeUntilThatEyeDies) {
  Boss_Eye& b = boss();
  b.playSepcial(3, 1);  // at full hit points: nothing
  EXPECT_EQ(b.bossState, 0);
  b.gameObject().sendMessage("hurt", 1000);
  b.playSepcial(3, 2);  // the other half of the draws: nothing
  EXPECT_EQ(b.bossState, 0);
  b.playSepcial(3, 1);
  // The same state number as a rest, so the healing eye and its laser are what tell the two apart.
  EXPECT_EQ(b.bossState, 4);
  EXPECT_EQ(b.mode1, 0);
  auto healers = eyes(true);
  ASSERT_EQ(healers.size(), 1u);
  Boss_EyeSmall& healer = *healers[0];
  EXPECT_LT(healer.transform().localScale().x, 0);  // it faces the boss
  EXPECT_FALSE(healer.canmove);                     // never started
  ASSERT_TRUE(b.healLaser);
  EXPECT_EQ(&b.healLaser->transform().parent()->gameObject(), &healer.gameObject());
  const float hp = b.hp;
  h.gameSeconds(1);
  // Physics steps last 0.02 s, so one second holds 50 of them and heals 100. The tolerance is two
  // steps either way.
  EXPECT_NEAR(b.hp - hp, 2 * 50, 2 * 2);  // 2 per physics step
  // A reference of its own, so the check below follows the laser object whatever the boss does
  // with its field.
  plat::Ref<plat::GameObject> laser = b.healLaser;
  healer.gameObject().sendMessage("hurt", 9999);
  h.frames(1);
  EXPECT_FALSE(laser);
  // The particle may be gone or parked at x -10. Both count as out of sight.
  EXPECT_FLOAT_EQ(
      plat::find("healparticle") ? plat::find("healparticle")->transform().position().x : -10, -10);
  const float healed = b.hp;
  h.gameSeconds(1.1f);
  EXPECT_EQ(b.bossState, 0);
  EXPECT_FLOAT_EQ(b.hp, healed);
}

TEST_F(EyeBossTest, ARestLastsOneOrTwoSeconds) {
  Boss_Eye& b = boss();
  b.playSepcial(4, 0);
  EXPECT_EQ(b.bossState, 4);
  h.gameSeconds(0.9f);
  EXPECT_EQ(b.bossState, 4);
  // After the 0.9 s already waited, this leaves enough time for the longer rest of 2 s.
  ASSERT_TRUE(h.until([&] { return b.bossState == 0; }, 60 * 2));
}

TEST_F(EyeBossTest, AFightingEyeRamsTheWallForTwentyAtItsStrikeAndTwentyWhenItLands) {
  std::string error;
  plat::GameObject* o =
      plat::SceneLoader::instantiatePrefab("Family1_Boss_EyeSmall", nullptr, &error);
  ASSERT_NE(o, nullptr) << error;
  o->transform().setPosition({kFace + 1.2f, 0, 0});
  o->sendMessage("startMove");
  auto* eye = o->getComponent<Boss_EyeSmall>();
  ASSERT_TRUE(h.until([&] { return !eye->canmove; }, 60 * 5));
  // Forgets whatever the eye sent while walking up, so that only the strike called next is
  // counted.
  wall->hurts.clear();
  eye->attackEX();
  ASSERT_EQ(wall->hurts.size(), 1u);
  h.gameSeconds(0.55f);
  ASSERT_EQ(wall->hurts.size(), 2u);
  for (const auto& hit : wall->hurts) EXPECT_FLOAT_EQ(hit.damage, 20);
  // The ram carries it 1 to the left of startPos1, where the second hit is sent.
  EXPECT_NEAR(o->transform().position().x, eye->startPos1.x - 1, 0.1f);  // turning back
}

TEST_F(EyeBossTest, ItsDeathKillsEveryEnemyAndWinsOnceEvenWithStreamsRunning) {
  Boss_Eye& b = boss();
  b.playSepcial(1, 0);
  h.gameSeconds(10.1f);
  // Set back to choosing by hand, so that the heal can be started while both fighting eyes are
  // still there.
  b.bossState = 0;
  // Wounds the boss, without which the heal would be refused.
  b.gameObject().sendMessage("hurt", 500);
  b.playSepcial(3, 1);
  ASSERT_EQ(eyes().size(), 2u);
  ASSERT_EQ(eyes(true).size(), 1u);
  EnemyBase& other = place("zombieLv1", {4, 2, 0});
  h.frames(2);
  // By weapon, code 9999 takes 200 a hit, so the roughly 2500 points left need a loop of hits.
  const int kills = gd().EnemyStageKilled;
  while (!b.isDead) b.gameObject().sendMessage("hurtByWeapon", 9999);
  EXPECT_EQ(wall->checkwins, 0);  // the streams have not ended
  h.gameSeconds(0.3f);
  for (auto* e : eyes()) EXPECT_TRUE(e->isDead);
  for (auto* e : eyes(true)) EXPECT_TRUE(e->isDead);
  EXPECT_TRUE(other.isDead);
  // The boss, two fighting eyes, the healing eye and the zombie.
  EXPECT_EQ(gd().EnemyStageKilled, kills + 5);
  // The win does not depend on the streams: the wall gets gameWin although checkwin was never sent
  // at the death.
  EXPECT_EQ(ends->wins, 1);
  EXPECT_TRUE(h.log().contains("win"));
  plat::Ref<plat::GameObject> gone(b.gameObject());
  h.gameSeconds(2);
  EXPECT_FALSE(gone);
  // Checked again after the body is gone, since neither its removal nor the deaths of the others
  // may win a second time.
  EXPECT_EQ(ends->wins, 1);
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
}

}  // namespace
