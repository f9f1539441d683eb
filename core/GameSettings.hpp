#pragma once
// The game's settings from the "settings" object of assets/project.json: the game-services
// achievement and leaderboard identifiers, the ads game identifier and placement, and the web
// links of the rating and store buttons, the practice scenes. Read once per process;
// a missing or malformed file or entry gives empty values and one clear message in the log.
#include <array>
#include <string>
#include <string_view>
#include <vector>

class GameSettings {
 public:
  static constexpr int kAchievementCount = 20;

  // The settings of this process, read on first use.
  static const GameSettings& get();

  // Achievement index 0-19 (trophy group × 5 + step) to its game-services identifier.
  std::array<std::string, kAchievementCount> achievementIds;
  std::string leaderboardId;
  std::string adsGameId;
  // Ads placement of the lobby's rewarded video.
  std::string rewardedPlacement;
  // Web links: the store page the rating button opens, the store search of the title screen.
  // An empty link makes its button do nothing.
  std::string ratingUrl;
  std::string storeSearchUrl;
  // Demo and practice scenes: started with `--scene` and no data folder named, they play on a
  // scratch store, so trying them never touches the player's progress.
  std::vector<std::string> practiceScenes;
  bool isPracticeScene(std::string_view scene) const;
  // Seconds over which one music track fades out while the next fades in (0 to 10; none
  // given: the tracks switch at once).
  float musicCrossFade = 0;

  // Reads the settings from the text of a project file; `source` names it in messages.
  static GameSettings parse(std::string_view json, std::string_view source);
};
