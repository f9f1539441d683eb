// Death: kill counters, coins by mode and their save, the boss's late reward, "checkwin", the
// return to the pool, and a life that starts clean.
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "battle/LevelGenerator.hpp"
#include "enemies/DeadBreedScript.hpp"
#include "enemies/EnemyDieScript.hpp"
#include "platform/tween/Tween.hpp"

namespace {

// Kills enemies taken from the pool and checks what one death sets off: counters, coins and their
// save, effects, the return to the pool and the request for the win. An ordinary enemy pays and is
// pooled at once, while a boss first falls and settles later, so its tests step the clock. The
// counters and battle settings sit in the shared GameData and carry over between cases, which is
// why loops reset them. Pooled enemies are reused, so the later tests spawn again after a death or
// clean-up and look for leftovers of the former life.
class EnemyDeathTest : public EnemyFixture {
 protected:
  // Goes through the ordinary hit path with damage far beyond the hit points of the kinds used
  // here.
  void kill(EnemyScript& e) { e.hurtByWeapon(100, 1000000000, 0, 0); }
  void allStreamsEnded(bool on) {
    gd().EnemyGenerate_isEnd1 = gd().EnemyGenerate_isEnd2 = on;
    gd().EnemyGenerate_isEnd3 = gd().EnemyGenerate_isEnd4 = on;
  }
  int activeEffects() {
    int n = 0;
    for (auto* fx : plat::world().findObjectsOfType<EnemyDieScript>()) n += fx->gameObject().activeSelf();
    return n;
  }
};

TEST_F(EnemyDeathTest, CoinsByModeAndLevelAreAddedCappedAndFlushed) {
  // In modes 0 and 5 a kill pays 1 + (level - 1) / 50 in whole numbers, at most 8: level 51 gives
  // 2, level 350 gives 7, and level 660 stays at 8. Mode 1 pays ten times the boss level, and mode
  // 2 pays more from 60 seconds survived.
  const struct {
    int mode, level, bossLevel, survived;
    int coins;
  } cases[] = {
      {0, 1, 1, 0, 1},   {0, 50, 1, 0, 1},   {0, 51, 1, 0, 2},   {0, 350, 1, 0, 7},
      {0, 351, 1, 0, 8}, {0, 660, 1, 0, 8},  {1, 1, 7, 0, 70},   {2, 1, 1, 59, 2},
      {2, 1, 1, 60, 3},  {5, 120, 1, 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.level));
    gd().BattleMode = c.mode;
    gd().currentLevel = c.level;
    gd().Boss_currentLevel = c.bossLevel;
    gd().SurvivalTime_Try = c.survived;
    gd().Coin = 100;
    EnemyScript& e = spawn("Ak1", {2, 0, 0});
    EXPECT_EQ(e.GetCoinFuction(), c.coins);
    const int flushes = h.prefs().flushCount();
    kill(e);
    EXPECT_EQ(gd().Coin, 100 + c.coins);
    EXPECT_EQ(h.prefs().getInt("Coin"), 100 + c.coins);
    // One kill means one flush, and nothing may be left unsaved after it.
    EXPECT_EQ(h.prefs().flushCount(), flushes + 1);
    EXPECT_FALSE(h.prefs().dirty());
  }
  gd().BattleMode = 0;
  // The level is still 120 from the last case, worth 3 coins, so the sum would pass the maximum by
  // 2 without the cap.
  gd().Coin = gd().MaxCoin - 1;
  kill(spawn("Ak1", {2, 0, 0}));
  EXPECT_EQ(gd().Coin, gd().MaxCoin);
}

TEST_F(EnemyDeathTest, KillsAreCountedOnceWhateverEmptiesTheHitPoints) {
  gd().Skill_Lv[8] = 100;
  EnemyScript& e = spawn("Ak1", {2, 0, 0});
  e.hp = 1;
  const int coins = gd().Coin;
  // A burn tick, a completed pull and a hit in the same step.
  e.isOnFire = true;
  // This call kills; the hit, the cure and the second completion after it find a dead enemy and
  // must not count or pay again.
  e.NecromancerComplete();
  e.hurtByWeapon(100, 10, 0, 0);
  e.cure(5);
  e.NecromancerComplete();
  EXPECT_EQ(gd().EnemyStageKilled, 1);
  EXPECT_EQ(gd().Trophy2_Need_EnemyKill, 1);
  EXPECT_EQ(gd().Coin, coins + 1);
  EXPECT_FALSE(e.isOnFire || e.isFrozen || e.isShocked || e.isMFrozen || e.Holehurt);
  // Boss-mode bosses count as boss kills; "satan" is an ordinary kill.
  gd().BattleMode = 1;
  kill(spawn("DarkHero_3", {4, 0, 0}));
  EXPECT_EQ(gd().Trophy3_Need_BossKill, 1);
  gd().BattleMode = 0;
  kill(spawn("satan", {4, 1, 0}));
  // The first enemy and "satan" make 2. The boss of mode 1 is left out here but is included in the
  // stage total of 3.
  EXPECT_EQ(gd().Trophy2_Need_EnemyKill, 2);
  EXPECT_EQ(gd().EnemyStageKilled, 3);
}

TEST_F(EnemyDeathTest, ABossFallsForPointEightSecondsThenPaysItsReward) {
  const struct {
    int mode, level, bossLevel, reward;
  } cases[] = {{0, 20, 1, 200}, {0, 21, 1, 300}, {1, 1, 7, 70}};
  for (const auto& c : cases) {
    gd().BattleMode = c.mode;
    gd().currentLevel = c.level;
    gd().Boss_currentLevel = c.bossLevel;
    gd().Coin = 0;
    EnemyScript& boss = spawn("Bear", {3, 0, 0});
    kill(boss);
    EXPECT_TRUE(boss.isDead);
    EXPECT_FALSE(boss.canmove);
    // The kill is counted when the fall begins, so the count must still be 1 after this hit.
    boss.hurtByWeapon(100, 5, 0, 0);  // ignored while it falls
    EXPECT_EQ(gd().EnemyStageKilled, 1);
    // The checks at 0.75 s and 0.85 s enclose the end of the fall: no coins and still visible
    // before it, paid and pooled after it.
    h.gameSeconds(0.75f);
    EXPECT_EQ(gd().Coin, 0);
    EXPECT_TRUE(boss.gameObject().activeSelf());
    h.gameSeconds(0.1f);
    EXPECT_EQ(gd().Coin, c.reward);
    EXPECT_EQ(h.prefs().getInt("Coin"), c.reward);
    EXPECT_TRUE(inPool("Bear", boss.gameObject()));
    // Its death effects, the second one larger.
    bool breed = false;
    // The flag proves that at least one such effect was found; without it the scale check would
    // pass on an empty list.
    for (auto* fx : plat::world().findObjectsOfType<DeadBreedScript>()) {
      EXPECT_FLOAT_EQ(fx->transform().localScale().x, 1.6f);
      breed = true;
    }
    EXPECT_TRUE(breed);
    // Gives the effects time to return to the pool, so the next case does not find these.
    h.gameSeconds(2.1f);
    // The count is expected to be 1 in each round, so it starts again from 0.
    gd().EnemyStageKilled = 0;
  }
}

TEST_F(EnemyDeathTest, CheckwinOnlyOnceEveryStreamHasEnded) {
  allStreamsEnded(false);
  // Three of the four streams have ended, which is not enough.
  gd().EnemyGenerate_isEnd1 = gd().EnemyGenerate_isEnd2 = gd().EnemyGenerate_isEnd3 = true;
  kill(spawn("Ak1", {2, 0, 0}));
  EXPECT_EQ(wall->checkwins, 0);  // even with nobody left on the field
  allStreamsEnded(true);
  kill(spawn("Ak1", {2, 0, 0}));
  EXPECT_EQ(wall->checkwins, 1);
}

TEST_F(EnemyDeathTest, DeathEffectsReturnAfterTwoSecondsAndTheNextLifeStartsClean) {
  EnemyScript& e = spawn("Ak1", {2, 0, 0});
  e.frozen(10);
  e.shock(5);
  e.fired(5);
  // These two flags are set by hand, so all five statuses are present at the moment of death.
  e.isMFrozen = e.Holehurt = true;
  kill(e);
  EXPECT_EQ(activeEffects(), 2);
  EXPECT_FALSE(e.princessSideEffect->activeSelf());
  EXPECT_FALSE(e.battmanSideEffect->activeSelf());
  h.gameSeconds(1.9f);
  EXPECT_EQ(activeEffects(), 2);
  h.gameSeconds(0.2f);
  EXPECT_EQ(activeEffects(), 0);
  EnemyScript& again = spawn("Ak1", {3, 0, 0});
  // The pool must lend the very same object again, or the checks below would look at an enemy that
  // never had a status.
  EXPECT_EQ(&again, &e);
  EXPECT_FALSE(again.isFrozen || again.isShocked || again.isOnFire || again.isMFrozen ||
               again.Holehurt || again.isDead);
  EXPECT_FALSE(again.princessSideEffect->activeSelf());
  // The freeze had set the animator's speed to 0, which would leave the new life standing like a
  // statue.
  EXPECT_EQ(again.getComponent<plat::Animator>()->speed >= 1, true);
  EXPECT_FLOAT_EQ(again.hp, again.maxHp);
  const float x = again.transform().position().x;
  h.gameSeconds(0.5f);
  EXPECT_LT(again.transform().position().x, x);  // it walks
}

TEST_F(EnemyDeathTest, APullPendingAtTheCleanUpNeverKillsTheNextLife) {
  gd().Skill_Lv[8] = 100;
  EnemyScript* pulled = nullptr;
  for (int i = 0; i < 20 && !pulled; ++i) {
    EnemyScript& e = spawn("Ak1", {2, 0, 0});
    e.HolehurtByWeapon(310, -3, 0, 0, 8);
    if (plat::tween::isTweening(&e.transform()))
      pulled = &e;
    else
      e.deadOpjectPool();
  }
  ASSERT_NE(pulled, nullptr);
  // Well before the pull completes, so its kill is still pending at the clean-up.
  h.gameSeconds(0.3f);
  pulled->deadOpjectPool();  // the battle is left mid-pull
  EXPECT_EQ(gd().EnemyStageKilled, 0);
  EnemyScript& next = spawn("Ak1", {5, 0, 0});
  EXPECT_EQ(&next, pulled);
  // Long enough for the old pull to have completed if it had survived the clean-up.
  h.gameSeconds(2);
  EXPECT_FALSE(next.isDead);
  EXPECT_TRUE(next.gameObject().activeSelf());
  EXPECT_GT(next.transform().position().x, 0);  // not dragged to the hole
  EXPECT_EQ(gd().EnemyStageKilled, 0);
}

TEST_F(EnemyDeathTest, TheLastStreamToEndAsksForTheWinWhenTheFieldIsAlreadyEmpty) {
  // A level-3 battle whose every enemy dies the moment it arrives: its second stream ends with an
  // empty round, so the last kill comes before the last stream ends and only the stream can ask
  // for the win.
  gd().currentLevel = 3;
  for (int i = 1; i <= 5; ++i) poolPrefab("Ak" + std::to_string(i));
  plat::GameObject& g = h.make("generator");
  g.transform().setPosition({9.5f, -4, 0});
  LevelGenerator& gen = g.addComponent<LevelGenerator>();
  // Must come before generate(), so that the gaps are drawn from the seeded sequence.
  h.random().seed(1);  // a draw of gaps in which the second stream ends last
  gen.generate();
  double lastKill = 0;
  auto streamsDone = [&] {
    return gd().EnemyGenerate_isEnd1 && gd().EnemyGenerate_isEnd2 && gd().EnemyGenerate_isEnd3 &&
           gd().EnemyGenerate_isEnd4;
  };
  ASSERT_TRUE(h.until(
      [&] {
        // The condition itself does the killing: each time it is evaluated it strikes down whoever
        // has arrived and notes the time.
        for (plat::GameObject* o : plat::findAllWithTag("enemy"))
          if (auto* e = o->getComponent<EnemyScript>(); e && !e->isDead) {
            kill(*e);
            lastKill = plat::time().time;
          }
        return streamsDone();
      },
      60 * 600));
  // Guards against a run in which no enemy came at all.
  EXPECT_GT(gd().EnemyStageKilled, 0);
  // More than half a second separates the last kill from the end of the streams, so the single
  // "checkwin" cannot have come from a death.
  EXPECT_LT(lastKill, plat::time().time - 0.5);
  EXPECT_EQ(wall->checkwins, 1);
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
}

}  // namespace
