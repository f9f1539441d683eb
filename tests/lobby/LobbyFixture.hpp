#pragma once
// A fresh process per test, started as the title screen starts the game (the game manager made,
// the saved values loaded from an empty store: a first run),
// the rules over that process's player data, and calls that record what the rules ask for.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/ProgressionRules.hpp"
#include "lobby/LobbyViews.hpp"
#include "platform/scene/Component.hpp"
#include "platform/testing/Harness.hpp"
#include "platform/ui/Text.hpp"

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

// Fake lobby screens: each records the calls that reach it, as "call(arguments)".
struct ScreenLog {
  std::vector<std::string> calls;
};

class FakeScreen : public plat::Component,
                   public LabCardView,
                   public UpgradePopView,
                   public WeaponPackView,
                   public FormationView,
                   public UpgradeEffectView {
  PLAT_COMPONENT(FakeScreen)
 public:
  std::string id;  // prefixed to every record
  ScreenLog* log = nullptr;
  std::function<void()> onCall;  // runs at every call
  void DataUpdate() override { note("DataUpdate()"); }
  void BtnUpdate() override { note("BtnUpdate()"); }
  void DataUpdate(int32_t u, int32_t s) override { note("DataUpdate(" + pair(u, s) + ")"); }
  void AllDataUpdate(int32_t u) override { note("AllDataUpdate(" + std::to_string(u) + ")"); }
  void SetWeaponMenuSelectIndex(int32_t i) override {
    note("SetWeaponMenuSelectIndex(" + std::to_string(i) + ")");
  }
  void TxtUpdate(int32_t t) override { note("TxtUpdate(" + std::to_string(t) + ")"); }
  void UpgradeTxtPopInActive() override { note("UpgradeTxtPopInActive()"); }
  void UpgradeTxtPopActive(int32_t u) override {
    note("UpgradeTxtPopActive(" + std::to_string(u) + ")");
  }

 private:
  void note(const std::string& call) {
    if (log) log->calls.push_back(id.empty() ? call : id + "." + call);
    if (onCall) onCall();
  }
  static std::string pair(int32_t a, int32_t b) {
    return std::to_string(a) + "," + std::to_string(b);
  }
};

// A scene object with a UI text, for the lobby's text references.
inline plat::Text& makeText(plat::testing::Harness& h, const std::string& name) {
  return h.make(name).addComponent<plat::Text>();
}
