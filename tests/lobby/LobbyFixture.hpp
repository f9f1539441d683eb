#pragma once
// A fresh process per test, started as the title screen starts the game (the game manager made,
// the saved values loaded from an empty store: a first run),
// the rules over that process's player data, and calls that record what the rules ask for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/ProgressionRules.hpp"
#include "platform/scene/Component.hpp"
#include "platform/testing/Harness.hpp"

struct RecordingCalls : ProgressionRules::Calls {
  std::vector<int32_t> achievements;
  std::vector<std::string> sfx;
  std::vector<int32_t> weaponPacks;
  int quits = 0;
  void unlockAchievement(int32_t index) override { achievements.push_back(index); }
  void playSfx(std::string_view name) override { sfx.emplace_back(name); }
  std::string getString(std::string_view key) override { return "text:" + std::string(key); }
  void weaponGetcha(int32_t tier) override { weaponPacks.push_back(tier); }
  void quit() override { ++quits; }
};

class LobbyTest : public ::testing::Test {
 protected:
  LobbyTest() { GameManager::getInstance(); }

  // The saved value of a key, or `def` when it was never written.
  int32_t saved(std::string_view key, int32_t def = -12345) {
    return harness.prefs().getInt(key, def);
  }

  plat::testing::Harness harness;
  GameData& gd = GameData::getInstance();
  RecordingCalls calls;
  ProgressionRules rules{gd, harness.prefs(), calls};
};

// Records the by-name calls that reach its object: method name and argument as text.
class MessageRecorder : public plat::Component {
  PLAT_COMPONENT(MessageRecorder)
 public:
  static void describe(plat::Describe<MessageRecorder>& d);
  std::vector<std::pair<std::string, std::string>> received;
  std::function<void()> onDisplay;  // runs when the lobby texts are refreshed

 private:
  void DisplayDataUpdate() {
    received.emplace_back("DisplayDataUpdate", "");
    if (onDisplay) onDisplay();
  }
  void LabpanelItemUpdateFunction(int32_t card) {
    received.emplace_back("LabpanelItemUpdateFunction", std::to_string(card));
  }
  void WeaponGetchaFunction(int32_t tier) {
    received.emplace_back("WeaponGetchaFunction", std::to_string(tier));
  }
  void DataUpdate(plat::Vec2 v) { received.emplace_back("DataUpdate", pair(v)); }
  void DayItemTxtUpdate(plat::Vec2 v) { received.emplace_back("DayItemTxtUpdate", pair(v)); }
  static std::string pair(plat::Vec2 v) {
    return std::to_string(int(v.x)) + "," + std::to_string(int(v.y));
  }
};
