// The spells against the older families' real enemies, from their templates: each spawner's
// spells land around the aimer and cost the enemies what their codes cost them.
#include <gtest/gtest.h>

#include "SpellFixture.hpp"
#include "heroes/spells/FireMagic.hpp"
#include "heroes/spells/IceBurge.hpp"
#include "heroes/spells/ThunderMagic.hpp"
#include "heroes/spells/ThunderStorm.hpp"
#include "heroes/spells/iceGroundMagic.hpp"

namespace {

// Casts the spells at second-family Marines lent by the pool and compares the codes they were sent
// with the hit points they lost. The constructor provides the pooled ice field and the named
// templates the spawners copy, parked at y 40 away from the fight. Each Marine carries a probe
// that lists codes sent by message, so a hit made by direct call shows only in its hit points.
class OlderFamiliesTest : public SpellFixture {
 protected:
  OlderFamiliesTest() {
    plat::GameObject& field = poolTemplate("iceGroundMagic");
    makeSolid(field, {1, 1});
    field.addComponent<plat::SpriteRenderer>();
    field.addComponent<iceGroundMagic>();
    for (const char* name : {"magic_fire1", "magic_thunder", "magic_storm", "iceburg_ori"}) {
      plat::GameObject& t = h.make(name);
      t.transform().setPosition({0, 40, 0});
      t.addComponent<plat::SpriteRenderer>();
    }
    plat::world().find("magic_fire1")->addComponent<FireMagic>();
    plat::world().find("magic_thunder")->addComponent<ThunderMagic>();
    plat::world().find("magic_storm")->addComponent<ThunderStorm>();
    plat::GameObject& berg = *plat::world().find("iceburg_ori");
    makeSolid(berg, {0.6f, 0.6f});
    berg.addComponent<IceBurge>();
  }

};

TEST_F(OlderFamiliesTest, FireAndThunderFromTheSpawnersHurtTheEnemyUnderTheAimer) {
  EnemyBase2& underFire = marine({2, 0, 0});
  EnemyBase2& underBolt = marine({6, -1, 0});
  aimAt({2, 0, 0});
  bar_->createFire(1);
  // The aimer moves between the casts, so each spell has to land where the aimer stood when it was
  // cast.
  aimAt({6, 0.5f, 0});
  bar_->createThunder(1);
  h.gameSeconds(0.52f);
  EXPECT_EQ(probe(underFire).codes(), std::vector<int32_t>{2003});
  EXPECT_FLOAT_EQ(lost(underFire), 70);
  EXPECT_EQ(probe(underBolt).codes(), (std::vector<int32_t>{2004, 2004}));
  EXPECT_FLOAT_EQ(lost(underBolt), 2 * 60);
}

TEST_F(OlderFamiliesTest, TheStormsTenBoltsEachStrikeAnEnemyThatCoversTheirGround) {
  aimAt({3, 0, 0});
  // The widened box catches every bolt however it scatters, which makes the total predictable.
  EnemyBase2& wide = marine({3, -1.5f, 0}, {5, 3.5f});
  bar_->startRoutine("createStorm");
  h.gameSeconds(5);
  const int hits = probe(wide).count(2104);
  // Each bolt scans every 0.2 s for the second it stands: four or five times.
  EXPECT_GE(hits, 40);
  EXPECT_LE(hits, 50);
  EXPECT_FLOAT_EQ(lost(wide), 70.0f * float(hits));
}

TEST_F(OlderFamiliesTest, IceFieldsFreezeTheSecondFamilyAndTheRainsThirtyIcebergsEachStrike) {
  EnemyBase2& onIce = marine({-6, -0.3f, 0});
  aimAt({-6, 0, 0});
  bar_->createiceGroundMagic(1);
  // The field appears at a scattered spot, so it is put on the Marine before time runs.
  for (iceGroundMagic* f : plat::world().findObjectsOfType<iceGroundMagic>())
    f->transform().setPosition({-6, 0, 0});
  h.gameSeconds(0.1f);
  EXPECT_TRUE(onIce.isFrozon);
  EXPECT_FLOAT_EQ(lost(onIce), 70);
  EXPECT_TRUE(probe(onIce).taken.empty()) << "called directly, not by message";

  aimAt({4, 0, 0});
  // The box spans x -0.5 to 6.5 and y -3.5 to 2.5. Icebergs start at x 2 to 6 and y 0 to 2 and
  // land 2 left and 3 down, so each whole fall stays inside.
  EnemyBase2& wide = marine({3, -0.5f, 0}, {7, 6});
  bar_->startRoutine("createIceRain");
  h.gameSeconds(4);
  EXPECT_EQ(probe(wide).count(2102), 30);
  // Thirty hits at 60 make 1800, so each iceberg hurts once and nothing else costs hit points.
  EXPECT_FLOAT_EQ(lost(wide), 30 * 60);
}

}  // namespace
