#pragma once
// The game-services service (sign-in, achievements, leaderboard) and the ads service, with local
// implementations: nothing leaves the machine. Completions are queued and delivered on the main
// thread at a later frame. Tests script the outcomes.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void activate(bool debugLog) = 0;
  virtual bool isAuthenticated() const = 0;
  // The signed-in user's name (empty when nobody is signed in).
  virtual std::string userName() const { return {}; }
  virtual void authenticate(std::function<void(bool)> done) = 0;
  virtual void signOut() = 0;
  virtual void reportProgress(const std::string& achievementId, double percent,
                              std::function<void(bool)> done) = 0;
  virtual void reportScore(long long score, const std::string& boardId,
                           std::function<void(bool)> done) = 0;
  virtual void showAchievementsUI() = 0;
  virtual void showLeaderboardUI() = 0;
};

class LocalGameServices : public GameServices {
 public:
  void activate(bool debugLog) override;
  bool isAuthenticated() const override { return signedIn_; }
  std::string userName() const override { return signedIn_ ? localUserName : std::string(); }
  void authenticate(std::function<void(bool)> done) override;
  void signOut() override { signedIn_ = false; }
  void reportProgress(const std::string& achievementId, double percent,
                      std::function<void(bool)> done) override;
  void reportScore(long long score, const std::string& boardId,
                   std::function<void(bool)> done) override;
  void showAchievementsUI() override;
  void showLeaderboardUI() override;

  // Scripted outcomes: each call takes the next one; when none is queued, `defaultOutcome`.
  std::deque<bool> signInOutcomes, reportOutcomes;
  bool defaultOutcome = true;
  int framesLater = 1;

  // What the local service holds.
  std::string localUserName = "Player";
  bool activated = false;
  int authenticateCalls = 0;
  int achievementsShown = 0, leaderboardShown = 0;
  std::map<std::string, double> achievements;
  // The game's own screens for the achievements and the leaderboard, shown with the log line
  // (none: only the line).
  std::function<void()> achievementsScreen, leaderboardScreen;
  std::map<std::string, long long> bestScores;
  std::vector<std::pair<std::string, long long>> reportedScores;

 private:
  bool next(std::deque<bool>& q);
  bool signedIn_ = false;
};

enum class AdResult { Finished, Skipped, Failed };

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  virtual void show(const std::string& placement, std::function<void(AdResult)> done) = 0;
};

class LocalAds : public Ads {
 public:
  void initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool isReady(const std::string&) const override { return initialized_ && ready; }
  void show(const std::string& placement, std::function<void(AdResult)> done) override;

  std::deque<AdResult> outcomes;
  AdResult defaultOutcome = AdResult::Finished;
  bool ready = true;
  int initializeCalls = 0;
  std::string gameId;
  bool testMode = false;
  std::vector<std::string> shown;

 private:
  bool initialized_ = false;
};

}  // namespace plat
