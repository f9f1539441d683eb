#pragma once
// The game's service object, created on first use and kept for the whole process: its first use
// runs the start-up (screen kept awake, every saved value loaded, the music tracks made and the
// title track played, the game-services client set up). Afterwards it is the way to music,
// sound effects, the language and the game services.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/Device.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class AudioSource;
class GameServices;
}  // namespace plat
class GameManager {
 public:
  // The one manager of this process; the first call runs the start-up.
  static GameManager& getInstance();

  // Makes the empty audio containers; the start-up is getInstance's.
  GameManager() = default;
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // ---- Music and sound effects ----
  // Sound handles are weak: a one-shot source can be gone (trimmed) by the time it is used.
  using Sound = plat::Ref<plat::AudioSource>;

  // The four looping tracks: 0 title, 1 lobby, 2 battle, 3 boss.
  static constexpr int kTrackCount = 4;
  static constexpr std::array<const char*, kTrackCount> kTrackPaths = {
      "sound/bgtitle", "sound/bgmenu", "sound/bgsurvival", "sound/bgboss"};
  static constexpr std::array<float, kTrackCount> kTrackVolumes = {1.0f, 0.8f, 1.0f, 1.0f};

  // Makes the four tracks on the "music" object, paused (start-up does this once), each
  // looping over its part of the recording in the sound mix (past its silent lead-in), and
  // puts the mix's levels and master bus on the mixer.
  void InitMusic();
  // Pauses every track, then plays `track` (0-3) unless the music is muted. The music flows:
  // the tracks cross-fade; a track already playing goes on; a paused or held one goes on from
  // where it was (the battle track across the stages of a run), and one that has not played
  // yet starts where the mix says it is heard.
  void playMusic(int32_t track);
  // Pauses every track, its volume back to the table's. With the music on, the track that was
  // playing sinks to a quiet bed instead of stopping dead (under a result popup's fanfare); it
  // counts as paused all the same.
  void stopPauseAllMusic();
  // Plays the effect "sound/" + name; none when effects are muted, there is no such sound or
  // the name is refused (".." or an absolute path). "lvup" and "click" play at pitch 3.
  Sound playSfx(std::string_view name);
  // The same, always at pitch 1.
  Sound playSfx2(std::string_view name);
  // Stops the first source played for each name since the last call, then forgets them.
  void stopAllSFX();
  // Pitch of an effect played through playSfx.
  static float sfxPitch(std::string_view name);

  Sound bgMusic1, bgMusic2, bgMusic3, bgMusic4;
  // The remembered effect sources (the first of each name) and their names.
  std::vector<Sound> currentSFX;
  std::map<std::string, int, std::less<>> sfxdic;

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
  // in memory only (a language number without a table loads as 0): the store keeps what it
  // holds until a writer writes that key.
  static void loadPrefs();

  // Only the heroes' open flags and levels ("UnitOpen_" and "UnitLv_" + hero), with the same
  // defaults and ranges: the title screen shows the open heroes before the start-up has run.
  static void loadUnitOpenAndLv();

  // The scene object "music" found at start-up (the persistent audio host).
  plat::Ref<plat::GameObject> music2;

 private:
  void startUp();
  Sound playEffect(std::string_view name, bool fastClicks);
  std::array<Sound*, kTrackCount> tracks() { return {&bgMusic1, &bgMusic2, &bgMusic3, &bgMusic4}; }
  // The part of its recording a track plays, from the sound mix (all of it for a clip the part
  // does not fit).
  static void fitPart(plat::AudioSource& track);
  void showServiceScreen(void (plat::GameServices::*show)());
};
