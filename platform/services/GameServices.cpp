/*
 * Stands in for sign-in, achievements, leaderboards and ads entirely in memory. A request settles
 * its outcome during the call, from a scripted queue or the default, and posts a closure to the
 * world that delivers it later. Sign-in state gates the reports, and accepted ones feed the maps
 * that the two UI calls print.
 */
#include "platform/services/GameServices.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

bool LocalGameServices::next(std::deque<bool>& q) {
  if (q.empty()) return defaultOutcome;
  bool v = q.front();
  q.pop_front();
  return v;
}

void LocalGameServices::activate(bool debugLog) {
  activated = true;
  if (debugLog) log::debug("local game services activated");
}

// The outcome is drawn now, but signedIn_ changes only when the posted closure runs, so a report
// made right after this call still counts as signed out.
void LocalGameServices::authenticate(std::function<void(bool)> done) {
  ++authenticateCalls;
  bool ok = next(signInOutcomes);
  world().post([this, ok, done = std::move(done)] {
    signedIn_ = ok;
    if (done) done(ok);
  }, framesLater);
}

void LocalGameServices::reportProgress(const std::string& id, double percent,
                                       std::function<void(bool)> done) {
  // When signed out, the && stops before next(), so a refused report uses up no scripted outcome.
  bool ok = signedIn_ && next(reportOutcomes);
  world().post([this, ok, id, percent, done = std::move(done)] {
    // Progress never goes down: 50 followed by 30 stays at 50.
    if (ok) achievements[id] = std::max(achievements[id], percent);
    if (done) done(ok);
  }, framesLater);
}

void LocalGameServices::reportScore(long long score, const std::string& board,
                                    std::function<void(bool)> done) {
  bool ok = signedIn_ && next(reportOutcomes);
  world().post([this, ok, score, board, done = std::move(done)] {
    if (ok) {
      reportedScores.push_back({board, score});
      auto& best = bestScores[board];
      best = std::max(best, score);
    }
    if (done) done(ok);
  }, framesLater);
}

void LocalGameServices::showAchievementsUI() {
  ++achievementsShown;
  std::string text = "achievements:";
  for (auto& [id, p] : achievements) text += " " + id + "=" + std::to_string(int(p)) + "%";
  log::info(text);
  if (achievementsScreen) achievementsScreen();
}

void LocalGameServices::showLeaderboardUI() {
  ++leaderboardShown;
  std::string text = "leaderboard:";
  for (auto& [id, s] : bestScores) text += " " + id + " best " + std::to_string(s);
  if (bestScores.empty()) text += " no score reported yet";
  log::info(text);
  if (leaderboardScreen) leaderboardScreen();
}

void LocalAds::initialize(const std::string& id, bool test) {
  ++initializeCalls;
  gameId = id;
  testMode = test;
  initialized_ = true;
}

void LocalAds::show(const std::string& placement, std::function<void(AdResult)> done) {
  AdResult r = defaultOutcome;
  // An ad that cannot show fails without consuming a scripted outcome, though its placement is
  // still recorded below.
  if (!initialized_ || !ready) r = AdResult::Failed;
  else if (!outcomes.empty()) {
    r = outcomes.front();
    outcomes.pop_front();
  }
  shown.push_back(placement);
  world().post([r, done = std::move(done)] {
    if (done) done(r);
  });
}

}  // namespace plat
