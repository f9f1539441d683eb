// The proving ground's ordnance drill: in a few seconds every piece of ordnance has been out
// and the twins have been struck by it.
#include <gtest/gtest.h>

#include <set>

#include "combat/pool/ObjectPool.hpp"
#include "enemies/twin/EnemyRigworkScript.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

TEST(OrdnanceDrill, FiresRainsProjectilesMissilesAndSpellsAtTheTwins) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("ProvingGround"));
  auto* pool = Tamsel::ObjectPool::ObjectPool::instance();
  ASSERT_NE(pool, nullptr);
  const std::set<std::string> items = {"missileRain", "GLFXProjectile", "AllyGlimmerMissile",
                                       "SideBlast", "MeteorBlast"};
  std::set<std::string> seen;
  bool struck = false;
  for (int f = 0; f < 60 * 10 && (seen != items || !struck); ++f) {
    h.frame();
    for (plat::Transform* c : pool->transform().children())
      if (items.contains(c->gameObject().name()) && c->gameObject().activeSelf())
        seen.insert(c->gameObject().name());
    for (EnemyRigworkScript* t : plat::world().findObjectsOfType<EnemyRigworkScript>())
      struck = struck || t->hp < t->maxHp;
  }
  EXPECT_EQ(seen, items);
  EXPECT_TRUE(struck);
}
