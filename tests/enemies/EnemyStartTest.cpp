// What "startMove" readies for one life: tag, statuses, bar, draw order, status effects, speed.
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "battle/LevelGenerator.hpp"

namespace {

// Each test builds an enemy with makeEnemy, which leaves it unstarted, changes the fields it cares
// about, and then calls startMove by hand. Whatever is set between the two calls is therefore the
// state a new life finds, left-over flags of an earlier life included.
class EnemyStartTest : public EnemyFixture {};

TEST_F(EnemyStartTest, ALifeStartsTaggedFreeOfStatusesWithAFullBarAndItsDrawOrder) {
  EnemyScript& e = makeEnemy({}, {9.5f, -1.23f, 0});
  // Every flag is dirtied first, isDead too, so the checks below prove that startMove clears them
  // and not that they were false from the beginning.
  e.isFrozen = e.isShocked = e.isOnFire = e.isMFrozen = e.Holehurt = true;
  e.isDead = true;
  e.startMove();
  EXPECT_EQ(e.gameObject().tag(), "enemy");
  EXPECT_FALSE(e.isFrozen || e.isShocked || e.isOnFire || e.isMFrozen || e.Holehurt || e.isDead);
  EXPECT_TRUE(e.canmove);
  EXPECT_FLOAT_EQ(e.limitpositon_x1, 8.5f);
  EXPECT_EQ(e.wallhitarea.get(), plat::find("wallhitarea"));
  // 1000 - trunc(-123) + trunc(1.2 * 0.5 * 1 * 100)
  EXPECT_EQ(e.myorder, 1183);
  // The figure takes the enemy's own order, the bar one more and the shadow one less, so within
  // one enemy the shadow lies behind the body and the bar in front.
  EXPECT_EQ(order(child(e, "Pivot/Image")), 1183);
  EXPECT_EQ(order(child(e, "hpbar")), 1184);
  EXPECT_EQ(order(child(e, "shadow")), 1182);
  HpBar* bar = child(e, "hpbar").getComponent<HpBar>();
  EXPECT_FLOAT_EQ(bar->hp, e.maxHp);
  EXPECT_FLOAT_EQ(bar->chp, e.maxHp);
  EXPECT_FLOAT_EQ(child(e, "hpbar").transform().localScale().x, 10);
  EXPECT_FLOAT_EQ(child(e, "hpbar").transform().localScale().y, 0.5f);
}

TEST_F(EnemyStartTest, LowerEnemiesDrawInFront) {
  // The heights differ only in sign: y -3 gives 1000 + 300 + 60 = 1360 and y 3 gives 760, and the
  // larger order draws in front.
  EnemyScript& low = makeEnemy({}, {9.5f, -3.0f, 0});
  EnemyScript& high = makeEnemy({}, {9.5f, 3.0f, 0});
  low.startMove();
  high.startMove();
  EXPECT_GT(low.myorder, high.myorder);
  EXPECT_EQ(high.myorder, 1000 - 300 + 60);
}

TEST_F(EnemyStartTest, StatusEffectsAreBorrowedOnceAndSwitchedOffForEachNewLife) {
  EnemyScript& e = makeEnemy({});
  e.startMove();
  plat::GameObject* burn = e.princessSideEffect.get();
  plat::GameObject* shock = e.battmanSideEffect.get();
  ASSERT_TRUE(burn && shock);
  EXPECT_EQ(burn->name(), "PrincessSideEffect");
  EXPECT_EQ(burn->transform().parent(), &e.transform());
  EXPECT_EQ(shock->transform().parent(), &e.transform());
  // Both effects are switched on as if the last life had ended burning and shocked. The second
  // start must keep the same burn object and only switch it off; borrowing again would take
  // another from the pool at each life.
  burn->setActive(true);
  shock->setActive(true);
  e.isOnFire = true;
  e.startMove();
  EXPECT_EQ(e.princessSideEffect.get(), burn);
  EXPECT_FALSE(burn->activeSelf());
  EXPECT_FALSE(shock->activeSelf());
  EXPECT_FALSE(e.isOnFire);
}

TEST_F(EnemyStartTest, TheBattleSpeedIsClampedAndAppliedUnlessPaused) {
  gd().BattelSpeedNo = 1;
  // 0.4 lies below the lowest speed, so the start writes 1 back into the table as well as into
  // timeScale.
  gd().BattelSpeed[1] = 0.4f;
  makeEnemy({}).startMove();
  EXPECT_FLOAT_EQ(gd().BattelSpeed[1], 1);
  EXPECT_FLOAT_EQ(h.time().timeScale, 1);
  gd().BattelSpeed[1] = 2.5f;
  gd().isPause = true;
  // The pause holds timeScale at 0, and a start that applied 2.5 here would set the paused battle
  // running.
  h.time().timeScale = 0;
  makeEnemy({}).startMove();
  EXPECT_FLOAT_EQ(h.time().timeScale, 0);
  gd().isPause = false;
  makeEnemy({}).startMove();
  EXPECT_FLOAT_EQ(h.time().timeScale, 2.5f);
}

TEST_F(EnemyStartTest, SkeletalBossesWaitThreeSecondsBeforeAttacking) {
  KindSpec k;
  k.name = "DarkHero_4";
  k.boss = BossType::NearBoss;
  k.rigwork = 1;
  EnemyScript& e = makeEnemy(k);
  e.startMove();
  plat::SkeletonAnimation& fig = figure(e);
  EXPECT_EQ(fig.currentAnimation(), "walking");
  EXPECT_TRUE(fig.currentLoop());
  EXPECT_GE(fig.timeScale, 2.0f);
  EXPECT_LE(fig.timeScale, 2.2f);
  EXPECT_FALSE(e.Boss_AttackEnable);
  // The two waits add up to 3.1 seconds, one just short of the three-second mark and one just past
  // it.
  h.gameSeconds(2.9f);
  EXPECT_FALSE(e.Boss_AttackEnable);
  h.gameSeconds(0.2f);
  EXPECT_TRUE(e.Boss_AttackEnable);
  k.name = "Bear";
  EnemyScript& bear = makeEnemy(k);
  bear.startMove();
  EXPECT_EQ(figure(bear).currentAnimation(), "idle");
}

TEST_F(EnemyStartTest, OneMeleeWalkerInFourGoesDiagonally) {
  int diagonal = 0, up = 0;
  // With a chance of one in four, 200 starts average 50 with a standard deviation of about 6, so a
  // margin of 22 hardly ever fails by luck. The up flag counts only for diagonal walkers, about
  // half of them.
  for (int i = 0; i < 200; ++i) {
    EnemyScript& e = makeEnemy({});
    e.startMove();
    diagonal += e.tdiagonalmove;
    up += e.tdiagonalmove && e.tdiagonalmoveUp;
  }
  EXPECT_NEAR(diagonal, 50, 22);
  EXPECT_NEAR(up, diagonal / 2, 15);
  KindSpec ranged;
  ranged.distance = AttackDistanceType::Middle1;
  for (int i = 0; i < 50; ++i) {
    EnemyScript& e = makeEnemy(ranged);
    e.startMove();
    EXPECT_FALSE(e.tdiagonalmove);
  }
}

TEST_F(EnemyStartTest, PuddleSpawnsInvincibleAndEveryKindGoesBackUnderItsName) {
  KindSpec k;
  k.name = "PuddleA";
  EnemyScript& e = makeEnemy(k);
  e.startMove();
  EXPECT_TRUE(e.invincible);
  // A pool entry for the kind, then the clean-up's return.
  pool_->objectPool.push_back({"PuddleA", &e.gameObject(), 0, {}, {}});
  // The return goes by the enemy's name, so the entry above has to exist first. Afterwards the
  // object is inactive, untagged and under the pool, and the next pop hands out this same object.
  e.deadOpjectPool();
  EXPECT_FALSE(e.gameObject().activeSelf());
  EXPECT_EQ(plat::countWithTag("enemy"), 0);
  EXPECT_EQ(e.transform().parent(), &pool_->transform());
  EXPECT_EQ(pool_->PopFromPool("PuddleA"), &e.gameObject());
}

TEST_F(EnemyStartTest, TheSpawnerPlacesBeforeItStarts) {
  // A template enemy in the pool: the spawned copy's draw order comes from its placed height.
  EnemyScript& tmpl = makeEnemy({}, {0, 0, 0});
  tmpl.gameObject().setActive(false);
  pool_->objectPool.push_back({"Ak1", &tmpl.gameObject(), 0, {}, {}});
  plat::GameObject& g = h.make("generator");
  g.transform().setPosition({9.5f, -4, 0});
  auto gen = std::make_unique<LevelGenerator>();
  // The wave file name is emptied while the generator still stands alone, so it is already empty
  // when the component is attached.
  gen->waveFile.clear();
  LevelGenerator& lg = static_cast<LevelGenerator&>(g.attach(std::move(gen)));
  plat::GameObject* spawned = lg.createZombie(101, 0);
  ASSERT_NE(spawned, nullptr);
  EnemyScript* e = spawned->getComponent<EnemyScript>();
  const float y = spawned->transform().position().y;
  // A copy started at the template's height 0 would carry 1060. The expected order uses the height
  // it was placed at, with the same cut towards zero as startMove.
  EXPECT_EQ(e->myorder, 1000 - int32_t(y * 100) + 60);
  EXPECT_EQ(spawned->tag(), "enemy");
  EXPECT_GT(e->maxHp, 0);
}

}  // namespace
