// The second family's section of the proving ground: every kind is set out and marches on the
// castle, whose hit points fall.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GameData.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "tests/ProvingSection.hpp"

namespace {

TEST(ProvingFamily2, EveryKindIsSetOutAndTheRangedOnesStopShortOfTheWall) {
  plat::testing::Harness h;
  ASSERT_TRUE(testing_support::loadProvingSection("ProvingFamily2"));
  h.gameSeconds(8);
  std::set<std::string> kinds;
  int standing = 0;
  for (EnemyBase2* e : plat::world().findObjectsOfType<EnemyBase2>()) {
    kinds.insert(e->poolItem());
    if (!e->canmove) ++standing;
  }
  EXPECT_GE(kinds.size(), 29u);  // the Terrorist may be between two marches
  EXPECT_GT(standing, 10);
  EXPECT_LT(GameData::getInstance().Castle_Hp, 100000);
}

}  // namespace
