#pragma once
// The game's service object, created on first use and kept for the whole process: its first use
// runs the start-up (screen kept awake, every saved value loaded, the music tracks made and the
// title track played, the game-services client set up). Afterwards it is the way to music,
// sound effects, the language and the game services.
#include <cstdint>
#include <string>

#include "platform/device/Device.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class GameServices;
}
class GameManager {
 public:
  // The one manager of this process; the first call runs the start-up.
  static GameManager& getInstance();

  // Makes the empty audio containers; the start-up is getInstance's.
  GameManager() = default;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // ---- Language ----
  // Selects the stored language (GameData.LanguageNo) in the scene's Localization.
  void initLocalize();

  // ---- Game services ----
  // Starts signing the local user in unless signed in already; the outcome is only logged.
  void SignIn();
  // A timed routine for any component to run: 0.5 s, then SignIn.
  plat::Routine WaitSignIn();
  void SignOut();
  // Open the service's screens. A player who is not signed in is signed in first; when that
  // fails the lobby shows notice 900.
  void ShowAchievementUI();
  void ShowLeaderboardUI();
  // Reports achievement 0-19 (trophy group × 5 + step) as reached; other indices do nothing.
  void UnlockAchievement(int32_t index);
  // Reports the leaderboard score once the stage gate (RankPossibleStage) is passed.
  void ReportScore(int32_t score);
  // Shows the lobby's notice popup for a confirm number; nothing outside the lobby scene.
  void errorCallback(int32_t code);

  // ---- Saved values ----
  // Fills GameData from the preferences store, every key with its fixed default. On the
  // first run (no "LanguageNo" yet) the language follows the system language and is stored
  // and flushed at once; nothing else is written. Values outside their ranges are clamped
  // in memory only: the store keeps what it holds until a writer writes that key.
  static void loadPrefs();

  // Only the heroes' open flags and levels ("UnitOpen_" and "UnitLv_" + hero), with the same
  // defaults and ranges: the title screen shows the open heroes before the start-up has run.
  static void loadUnitOpenAndLv();

  // Language number of a system language on the first run: Korean 1, Japanese 2,
  // simplified Chinese 3, Spanish 4, anything else 0.
  static int32_t firstRunLanguageNo(plat::SystemLanguage language);

  // The scene object "music" found at start-up (the persistent audio host).
  plat::Ref<plat::GameObject> music2;

 private:
  void startUp();
  void showServiceScreen(void (plat::GameServices::*show)());
};
