// Game services and ads through the local services with scripted outcomes: sign-in, the service
// screens with their notice on a failed sign-in, achievements, the score gate, the ads set-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/CanvasManager.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "core/LobbyViews.hpp"
#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"

namespace {

// Stands in for the lobby controller: records the notices and popup closes it is asked for.
class LobbyStandIn : public plat::Component, public LobbyNotices {
  PLAT_COMPONENT(LobbyStandIn)

 public:
  static void describe(plat::Describe<LobbyStandIn>& d) {
    d.method("NetWorkError_ConfirmPop", &LobbyStandIn::NetWorkError_ConfirmPop)
        .method("ADConfirmPop_Close", &LobbyStandIn::ADConfirmPop_Close);
  }
  // Codes are kept in arrival order with repeats, so a test can compare the whole list, for
  // example {900, 900} after two failures.
  void NetWorkError_ConfirmPop(int32_t code) override { notices.push_back(code); }
  void ADConfirmPop_Close() { ++adPopupsClosed; }

  std::vector<int32_t> notices;
  int adPopupsClosed = 0;
};

}  // namespace

namespace {

class Services : public ::testing::Test {
 protected:
  plat::LocalGameServices& services() { return harness.services(); }
  GameManager& manager() { return GameManager::getInstance(); }
  // Each call makes another host object, so a test calls this once and keeps the reference.
  LobbyStandIn& addLobby() { return harness.make("SceneController").addComponent<LobbyStandIn>(); }
  // Queues one success and runs two frames so that the outcome can arrive. It leaves
  // authenticateCalls at 1, which tests that count sign-ins afterwards rely on.
  void signIn() {
    services().signInOutcomes.push_back(true);
    manager().SignIn();
    harness.frames(2);
    ASSERT_TRUE(services().isAuthenticated());
  }

  // GoogleTest builds a new fixture for each test, so call counters, queued outcomes and the log
  // start fresh with this member.
  plat::testing::Harness harness;
};

// The bare manager() call is the step under test: the first use of the manager activates the
// client, so the check for false has to come before it.
TEST_F(Services, StartUpActivatesTheClient) {
  EXPECT_FALSE(services().activated);
  manager();
  EXPECT_TRUE(services().activated);
}

TEST_F(Services, SignInLogsItsOutcomeAndIsSkippedWhenSignedIn) {
  // Outcomes are used up in order: the first attempt fails and the second succeeds.
  services().signInOutcomes = {false, true};
  manager().SignIn();
  harness.frames(2);
  EXPECT_TRUE(harness.log().contains("Fall"));
  EXPECT_FALSE(services().isAuthenticated());

  manager().SignIn();  // nothing retries a failed sign-in; a new call tries again
  harness.frames(2);
  EXPECT_TRUE(harness.log().contains("Success"));
  EXPECT_FALSE(harness.log().contains("Player"));  // never the player's name
  EXPECT_EQ(services().authenticateCalls, 2);

  // The user is signed in by now, so this call must not reach the services: the count stays at 2.
  manager().SignIn();
  harness.frames(2);
  EXPECT_EQ(services().authenticateCalls, 2);

  manager().SignOut();
  EXPECT_FALSE(services().isAuthenticated());
}

TEST_F(Services, WaitSignInSignsInHalfASecondLater) {
  plat::GameObject& host = harness.make("Title");
  auto& any = host.addComponent<LobbyStandIn>();
  any.startRoutine("WaitSignIn", manager().WaitSignIn());
  EXPECT_EQ(services().authenticateCalls, 0);
  // The two waits bracket the half second: at 0.45 s nothing has been asked for, and at 0.55 s
  // exactly one sign-in has.
  harness.gameSeconds(0.45f);
  EXPECT_EQ(services().authenticateCalls, 0);
  harness.gameSeconds(0.1f);
  EXPECT_EQ(services().authenticateCalls, 1);
}

// Pairs the manager method that opens a screen with the service counter that records it, both as
// member pointers, so one loop body can test every row of kScreens.
struct Screen {
  const char* name;
  void (GameManager::*open)();
  int plat::LocalGameServices::*shown;
};
const Screen kScreens[] = {
    {"achievements", &GameManager::ShowAchievementUI, &plat::LocalGameServices::achievementsShown},
    {"leaderboard", &GameManager::ShowLeaderboardUI, &plat::LocalGameServices::leaderboardShown},
};

TEST_F(Services, ScreensWhileSignedInOpenOnceWithoutSigningIn) {
  signIn();
  LobbyStandIn& lobby = addLobby();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    (manager().*s.open)();
    harness.frames(2);
    EXPECT_EQ(services().*s.shown, 1);
  }
  // The single call comes from signIn() above, so neither screen started another sign-in.
  EXPECT_EQ(services().authenticateCalls, 1);
  EXPECT_TRUE(lobby.notices.empty());
}

TEST_F(Services, ScreensSignInFirstAndAskAgainOnSuccess) {
  LobbyStandIn& lobby = addLobby();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    // The first round ends signed in. Without this sign-out the second screen would find a
    // signed-in user and be asked for only once.
    services().signOut();
    services().signInOutcomes.push_back(true);
    (manager().*s.open)();
    EXPECT_EQ(services().*s.shown, 1);  // asked for at once
    harness.frames(2);
    EXPECT_EQ(services().*s.shown, 2);  // and again once signed in
  }
  EXPECT_TRUE(lobby.notices.empty());
}

// Each screen is asked for at once and not again after the failure, so its counter stays at 1. No
// sign-out is needed between rounds because a failed attempt leaves the user signed out.
TEST_F(Services, AFailedSignInFromAScreenShowsNotice900) {
  LobbyStandIn& lobby = addLobby();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    services().signInOutcomes.push_back(false);
    (manager().*s.open)();
    harness.frames(2);
    EXPECT_EQ(services().*s.shown, 1);
  }
  EXPECT_EQ(lobby.notices, (std::vector<int32_t>{900, 900}));
}

TEST_F(Services, AFailedSignInOutsideTheLobbyOpensNothing) {
  // No outcome is queued in this test, so the default decides both sign-ins.
  services().defaultOutcome = false;
  manager().ShowAchievementUI();
  manager().ShowLeaderboardUI();
  harness.frames(2);
  // With no lobby to take the notice, the failure must pass without an error-level log line.
  for (const auto& line : harness.log().lines()) EXPECT_NE(line.level, plat::LogLevel::Error);

  // A lobby controller that is switched off is not found either.
  LobbyStandIn& lobby = addLobby();
  lobby.gameObject().setActive(false);
  manager().errorCallback(901);
  EXPECT_TRUE(lobby.notices.empty());
  lobby.gameObject().setActive(true);
  // The list ends with one 901, not two: the notice sent while the lobby was inactive is dropped
  // rather than delivered later.
  manager().errorCallback(901);
  EXPECT_EQ(lobby.notices, (std::vector<int32_t>{901}));
}

TEST_F(Services, AchievementsReportTheirSettingAtFullProgress) {
  // Signing in first makes sure that the empty result below is due to the index and not to a
  // missing sign-in.
  signIn();
  const auto& ids = GameSettings::get().achievementIds;
  // Valid indexes run from 0 to 19, so these are one below the range, one past its end and one far
  // outside.
  for (int i : {-1, 20, 100}) manager().UnlockAchievement(i);
  harness.frames(2);
  EXPECT_TRUE(services().achievements.empty());

  manager().UnlockAchievement(0);
  manager().UnlockAchievement(19);
  harness.frames(2);
  ASSERT_EQ(services().achievements.size(), 2u);
  EXPECT_EQ(services().achievements.at(ids[0]), 100.0);
  EXPECT_EQ(services().achievements.at(ids[19]), 100.0);
}

TEST_F(Services, TheSettingsHoldTwentyDistinctAchievementsAndTheOtherIdentifiers) {
  const GameSettings& settings = GameSettings::get();
  std::vector<std::string> seen;
  for (const std::string& id : settings.achievementIds) {
    EXPECT_FALSE(id.empty());
    // The id is counted among the earlier ones before it is added, so a repeat is reported at its
    // second occurrence.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), id), 0) << id;
    seen.push_back(id);
  }
  EXPECT_FALSE(settings.leaderboardId.empty());
  EXPECT_FALSE(settings.adsGameId.empty());
}

TEST_F(Services, BadSettingsGiveEmptyIdentifiersAndAMessage) {
  // In order: text that is no JSON, an array at the top level, an object without "settings", and a
  // number where an id string belongs.
  const char* bad[] = {"not json", "[]", R"({"other": 1})",
                       R"({"settings": {"achievementIds": [1]}})"};
  for (const char* text : bad) {
    // Clearing per input ties the message to this text; otherwise the first one would satisfy
    // every later round.
    harness.log().clear();
    const GameSettings s = GameSettings::parse(text, "test.json");
    EXPECT_TRUE(s.achievementIds[0].empty()) << text;
    EXPECT_TRUE(s.leaderboardId.empty()) << text;
    EXPECT_TRUE(harness.log().contains("test.json")) << text;
  }
}

TEST_F(Services, TheScoreIsReportedOnlyFromTheRankingStageOn) {
  signIn();
  GameData& gd = GameData::getInstance();
  // The cases below are built around this limit, so the test stops here if the stage changes.
  ASSERT_EQ(gd.RankPossibleStage, 301);
  struct Case {
    int32_t passedLevel;
    bool reported;
  };
  // 300 and 301 lie on either side of the limit. Refused cases follow accepted ones, which shows
  // that the gate looks at the current passedLevel each time.
  for (const Case c : {Case{300, false}, Case{301, true}, Case{1, false}, Case{500, true}}) {
    SCOPED_TRACE(c.passedLevel);
    // Without these two resets, the report for 301 would still be there when the refused case 1 is
    // checked.
    services().reportedScores.clear();
    harness.log().clear();
    gd.passedLevel = c.passedLevel;
    manager().ReportScore(301123);
    harness.frames(2);
    EXPECT_EQ(services().reportedScores.size(), c.reported ? 1u : 0u);
    EXPECT_EQ(harness.log().contains("Score report success"), c.reported);
  }
  EXPECT_EQ(services().bestScores.at(GameSettings::get().leaderboardId), 301123);
}

TEST_F(Services, AFailedScoreReportIsOnlyLogged) {
  signIn();
  // The level has to pass the ranking gate, or no report would be tried and the queued failure
  // would go unused.
  GameData::getInstance().passedLevel = 301;
  services().reportOutcomes.push_back(false);
  manager().ReportScore(42);
  harness.frames(2);
  EXPECT_TRUE(harness.log().contains("Score report fail"));
  EXPECT_TRUE(services().reportedScores.empty());
}

TEST_F(Services, AdsAreInitialisedOnceEachTimeTheBattleScreensStart) {
  LobbyStandIn& lobby = addLobby();
  plat::GameObject& screens = harness.make("CanvasManager");
  CanvasManager& canvas = screens.addComponent<CanvasManager>();
  // Adding the component does not initialise the ads by itself; that happens in the frames that
  // follow.
  EXPECT_EQ(harness.ads().initializeCalls, 0);
  harness.frames(5);
  EXPECT_EQ(harness.ads().initializeCalls, 1);
  EXPECT_EQ(harness.ads().gameId, GameSettings::get().adsGameId);
  EXPECT_FALSE(harness.ads().testMode);
  EXPECT_TRUE(harness.ads().isInitialized());

  canvas.ADConfirmPop_Close();
  EXPECT_EQ(lobby.adPopupsClosed, 1);

  // The next load of the lobby scene brings a new manager, which initialises again.
  harness.world().destroy(screens);
  harness.frame();
  harness.make("CanvasManager").addComponent<CanvasManager>();
  harness.frames(3);
  // The ads counter belongs to the harness and outlives the destroyed manager, so 2 means one call
  // from each manager.
  EXPECT_EQ(harness.ads().initializeCalls, 2);
}

}  // namespace
