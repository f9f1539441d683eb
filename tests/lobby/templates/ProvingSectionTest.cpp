// In the proving ground the older families' deaths report to a stand-in for the result panel
// that only counts them: trying enemies never moves the player's level.
#include <gtest/gtest.h>

#include "core/GameData.hpp"
#include "lobby/templates/PanelGameOver.hpp"
#include "lobby/templates/RefreshViewRecorder.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"

namespace {

TEST(ProvingTemplates, DeathReportsAreCountedAndAdvanceNothing) {
  plat::testing::Harness h;
  ASSERT_TRUE(plat::SceneManager::get().loadSceneNow("ProvingGround"));
  h.frames(2);
  GameData& gd = GameData::getInstance();
  gd.isWin = true;  // even after a win
  gd.currentLevel = gd.passedLevel = 7;
  plat::GameObject* over = h.world().find("PanelGameOver");
  ASSERT_NE(over, nullptr) << "the families find the object they report to";
  EXPECT_EQ(over->getComponent<PanelGameOver>(), nullptr);
  for (int death = 0; death < 5; ++death) over->sendMessage("refreshView");
  EXPECT_EQ(over->getComponent<RefreshViewRecorder>()->refreshCount, 5);
  EXPECT_EQ(gd.currentLevel, 7);
  EXPECT_EQ(gd.passedLevel, 7);
  EXPECT_FALSE(h.prefs().hasKey("passedLevel"));
}

}  // namespace
