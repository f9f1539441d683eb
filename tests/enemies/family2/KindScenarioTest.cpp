// Each of the thirty second-family kinds from its template: it walks in, stops within its reach,
// strikes the wall the way its row says, and dies back into the pool.
#include <gtest/gtest.h>

#include "Family2Fixture.hpp"

namespace {

enum class Strike { Melee, Shell, Stone, Flame, Blast, Blow, Rush, Heal };

struct KindRow {
  const char* kind;
  float reachLo, reachHi;
  Strike strike;
};

constexpr KindRow kKinds[] = {
    {"Terrorist_Exploder", 0.6f, 0.6f, Strike::Blow},
    {"Flamer", 3.5f, 4.5f, Strike::Flame},
    {"FlamerArmored", 4, 4.2f, Strike::Flame},
    {"Friday", 1.8f, 1.8f, Strike::Melee},
    {"FullMetalJacket", 11.5f, 12.5f, Strike::Shell},
    {"Zombie", 0.6f, 0.6f, Strike::Melee},
    {"Chernobyl", 6, 6.5f, Strike::Stone},
    {"ChiefChicken", 6, 6.5f, Strike::Melee},
    {"ClockworkMan", 1.5f, 1.5f, Strike::Melee},
    {"Hunter", 5.5f, 6.5f, Strike::Shell},
    {"HunterBot", 5.5f, 6.5f, Strike::Shell},
    {"KitchenMan", 0.6f, 0.6f, Strike::Melee},
    {"KitchenManArmed", 0.6f, 0.6f, Strike::Melee},
    {"KitchenManPowered", 0.6f, 0.6f, Strike::Melee},
    {"Kraken", 7.5f, 8.5f, Strike::Shell},
    {"Eater", 0.6f, 0.62f, Strike::Melee},
    {"EaterHeavy", 0.6f, 0.6f, Strike::Melee},
    {"Mortal", 5.5f, 6.5f, Strike::Stone},
    {"NatureMan", 5.5f, 6.5f, Strike::Shell},
    {"Prisoner", 1.2f, 1.2f, Strike::Melee},
    {"RaptorSwarm", 0.4f, 0.4f, Strike::Melee},
    {"Reaper", 10, 10, Strike::Shell},
    {"MagicBoy", 9, 9.5f, Strike::Shell},
    {"Marine", 10, 11, Strike::Shell},
    {"MarineArmor", 10.5f, 11.5f, Strike::Shell},
    {"MeatBall", 10, 10.5f, Strike::Rush},
    {"MeatBoy", 12, 12.2f, Strike::Heal},
    {"MeatShield", 0.6f, 0.6f, Strike::Melee},
    {"Gang", 0.6f, 0.6f, Strike::Melee},
    {"Dragon", 5, 5.5f, Strike::Blast},
};

class KindScenarioTest : public Family2Fixture {};

TEST_F(KindScenarioTest, EveryKindWalksStrikesAsItsRowSaysAndDiesIntoThePool) {
  for (const KindRow& row : kKinds) {
    SCOPED_TRACE(row.kind);
    wall->hurts.clear();
    gd().EnemyStageKilled = 0;
    EnemyBase2& e = place(row.kind, {8, 0.5f, 0});
    EXPECT_GE(e.detectDis, row.reachLo);
    EXPECT_LE(e.detectDis, row.reachHi);
    // Walks in from a little outside its reach and stops with the wall inside it.
    const float startX = kWallFace + e.detectDis + 0.5f;
    e.transform().setPosition({startX, 0.5f, 0});
    ASSERT_TRUE(h.until([&] { return !e.canmove; }, 60 * 10));
    const float stopX = e.transform().position().x;
    EXPECT_LT(stopX, startX);
    EXPECT_LE(stopX - e.detectDis, kWallFace);

    const float hp = e.hp;
    switch (row.strike) {
      case Strike::Melee:
      case Strike::Shell:
      case Strike::Flame:
      case Strike::Blast:
        ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 6));
        EXPECT_FLOAT_EQ(wall->hurts[0].damage, e.damage);
        break;
      case Strike::Stone:
        // The shared "Stone" hits for its own 10, whoever threw it.
        ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 6));
        EXPECT_FLOAT_EQ(wall->hurts[0].damage, 10);
        break;
      case Strike::Rush:
        ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 60 * 6));
        EXPECT_FLOAT_EQ(wall->hurts[0].damage, 10);
        ASSERT_TRUE(h.until([&] { return !e.invincible; }, 60 * 6));
        break;
      case Strike::Heal:
        // The only enemy about: it heals itself.
        ASSERT_TRUE(h.until([&] { return e.hp > hp; }, 60 * 6));
        EXPECT_FLOAT_EQ(e.hp, hp + 50);
        EXPECT_TRUE(wall->hurts.empty());
        break;
      case Strike::Blow:
        // It goes off where it stands: out of the wall's reach of its blast, back in the pool,
        // no kill counted.
        ASSERT_TRUE(h.until([&] { return pooled(e); }, 60 * 6));
        EXPECT_EQ(gd().EnemyStageKilled, 0);
        EXPECT_TRUE(e.isDead && e.isOver);
        continue;
    }
    e.hurt(100000);
    EXPECT_TRUE(pooled(e));
    EXPECT_EQ(gd().EnemyStageKilled, 1);
  }
}

}  // namespace
