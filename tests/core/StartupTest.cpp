// The manager's start-up: once per process, screen kept awake, saved values loaded (first-run
// language stored), the "music" host found, the language selected, immersive full screen.
#include <gtest/gtest.h>

#include <string>

#include "core/DisableSystemUI.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"

namespace {

class Startup : public ::testing::Test {
 protected:
  // Tests set the device language and saved values here before the first
  // GameManager::getInstance(), because that call reads them.
  plat::testing::Harness harness;
};

TEST_F(Startup, FirstUseKeepsTheScreenAwakeAndLoadsTheSavedValues) {
  harness.device().language = plat::SystemLanguage::Spanish;
  harness.prefs().setInt("Coin", 1234);
  EXPECT_FALSE(harness.device().keepAwake);
  GameManager::getInstance();
  EXPECT_TRUE(harness.device().keepAwake);
  EXPECT_EQ(GameData::getInstance().Coin, 1234);
  // Spanish is language number 4. With no number saved beforehand, the system language decides it.
  EXPECT_EQ(GameData::getInstance().LanguageNo, 4);
  // The fallback of -1 is no language number, so a missing key cannot pass for a stored one.
  EXPECT_EQ(harness.prefs().getInt("LanguageNo", -1), 4);
}

TEST_F(Startup, AFirstRunStoresTheSystemLanguageAndStartsWithTheDefaults) {
  harness.device().language = plat::SystemLanguage::Japanese;
  GameManager::getInstance();
  EXPECT_EQ(harness.prefs().getInt("LanguageNo", -1), 2);
  // No "Coin" value was saved, so the default applies, unlike the 1234 in the test above.
  EXPECT_EQ(GameData::getInstance().Coin, 500);
}

TEST_F(Startup, ASecondUseReturnsTheSameManagerWithoutStartingAgain) {
  GameManager& first = GameManager::getInstance();
  // Taken after the first use, since start-up may itself flush; only flushes caused by the second
  // use would change the count.
  const int flushes = harness.prefs().flushCount();
  GameData::getInstance().Coin = 7;  // a reload would bring back the stored 500
  GameManager& second = GameManager::getInstance();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(GameData::getInstance().Coin, 7);
  EXPECT_EQ(harness.prefs().flushCount(), flushes);
}

TEST_F(Startup, TheMusicHostIsFoundByNameWhenItExists) {
  // The host must exist before the first use of the manager, which is when it is looked up.
  plat::GameObject& music = harness.make("music");
  EXPECT_EQ(GameManager::getInstance().music2.get(), &music);
}

TEST_F(Startup, WithoutAMusicHostTheRestStartsAsUsual) {
  GameManager& manager = GameManager::getInstance();
  // The reference stays empty, and the checks below show that the services and the language are
  // still set up.
  EXPECT_FALSE(manager.music2);
  EXPECT_TRUE(harness.services().activated);
  EXPECT_TRUE(harness.prefs().hasKey("LanguageNo"));
}

TEST_F(Startup, InitLocalizeSelectsTheStoredLanguage) {
  // A number saved before start-up is kept and used as the index into the languages list: 0 is
  // "text/en", 1 is "text/ko", 2 is "text/ja".
  harness.prefs().setInt("LanguageNo", 2);
  auto& localization = harness.make("Localization").addComponent<Localization>();
  localization.languages = {"text/en", "text/ko", "text/ja", "text/zh-Hans", "text/es"};
  int told = 0;
  localization.onLocalize.add([&] { ++told; });
  GameManager::getInstance().initLocalize();
  // The listener was added before the selection, so it hears of it, and exactly once.
  EXPECT_EQ(told, 1);
  ASSERT_NE(localization.CurrentData(), nullptr);
  // Compares addresses: CurrentData() points at the table held in data(), not at a copy.
  EXPECT_EQ(localization.CurrentData(), &localization.data().at("text/ja"));
  EXPECT_FALSE(localization.CurrentData()->empty());
}

// No Localization component is made here, so the call has nothing to select from and must return
// after logging the message.
TEST_F(Startup, InitLocalizeWithoutALocalizationOnlyWarns) {
  GameManager::getInstance().initLocalize();
  EXPECT_TRUE(harness.log().contains("An instance of Localization is needed in the scene"));
}

TEST_F(Startup, ImmersiveModeCanBeAppliedAgainWithNoOtherEffect) {
  DisableSystemUI::DisableNavUI();
  EXPECT_TRUE(harness.device().immersive);
  // The second call runs with immersive mode already on, and must neither toggle it off nor
  // request a quit.
  DisableSystemUI::DisableNavUI();
  EXPECT_TRUE(harness.device().immersive);
  EXPECT_FALSE(harness.device().quitRequested);
}

}  // namespace
