// The spells section of the proving ground: its templates, pool items, launcher and drill load
// and run together without a warning.
#include <gtest/gtest.h>

#include "battle/RightSection.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "heroes/spells/Circle01_bubbles.hpp"
#include "heroes/spells/ObjectPoolManager.hpp"
#include "heroes/spells/SpellDrill.hpp"
#include "heroes/spells/iceGroundMagic.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "tests/ProvingSection.hpp"

namespace {

TEST(ProvingSpells, TheDrillCastsEverySpellInTurnAndNothingComplains) {
  plat::testing::Harness h;
  ASSERT_TRUE(testing_support::loadProvingSection("ProvingSpells"));
  h.frames(2);
  auto* drill = plat::findObjectOfType<SpellDrill>();
  ASSERT_NE(drill, nullptr);
  EXPECT_TRUE(drill->bar) << "found the scene's skill bar";
  for (const char* item : {"iceGroundMagic", "Circle01_bubbles", "HomingMissile", "HomingTan"})
    EXPECT_NE(Tamsel::ObjectPool::ObjectPool::instance()->GetPoolItem(item), nullptr) << item;
  EXPECT_EQ(Kestrelwing::ObjectPoolManager::missileObjectPool().size(), 9u);
  bool fire = false, ice = false, bubbles = false;
  for (int f = 0; f < 60 * 16; ++f) {
    h.frame();
    for (plat::GameObject* o : h.world().roots())
      fire = fire || (o->name() == "magic_fire1" && o->transform().position().y < 10);
    ice = ice || !plat::world().findObjectsOfType<iceGroundMagic>().empty();
    bubbles = bubbles || !plat::world().findObjectsOfType<Circle01_bubbles>().empty();
  }
  EXPECT_TRUE(fire);
  EXPECT_TRUE(ice);
  EXPECT_TRUE(bubbles);
  // Other sections' enemies may lack a one-integer receiver, which the iceberg's required send
  // reports; what this section brings must find everything it names.
  for (const char* fragment : {"There's no matched pool list.", "there is no scene object",
                               "SpellDrill:", "has no aimer", "missile template", "MissileLauncherNode",
                               "Ran out of reusable missile objects", "has no parent"})
    EXPECT_FALSE(h.log().contains(fragment)) << fragment;
}

}  // namespace
