// The castle program's command line, run as players and CI run it (no display needed).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ChildProcess.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

namespace fs = std::filesystem;
using desktoptest::castlePath;
using desktoptest::run;

namespace {

struct CastleProgram : ::testing::Test {
  fs::path dir;
  std::string log;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("castle_cli_" + std::to_string(::getpid()) + "_" + info->name());
    fs::create_directories(dir);
    log = (dir / "out.log").string();
  }
  void TearDown() override { fs::remove_all(dir); }
  desktoptest::RunResult castle(
      std::vector<std::string> args,
      std::vector<std::pair<std::string, std::string>> extraEnv = {}) {
    std::vector<std::pair<std::string, std::string>> env = {
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_AUDIODRIVER", "dummy"}};
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    return run(castlePath(), args, env, log, 240);
  }
  void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
};

}  // namespace

TEST_F(CastleProgram, HeadlessRunsTheBootSceneAndKeepsItsDataWhereAsked) {
  auto r = castle({"--headless", "--frames", "30", "--data-dir", (dir / "data").string()});
  ASSERT_TRUE(r.ended) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("started scene Boot"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("headless run: 30 frames"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(dir / "data" / "prefs.sqlite3"));
}

TEST_F(CastleProgram, NoDisplayMeansHeadless) {
  auto r = castle({"--frames", "5", "--data-dir", dir.string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("no display: running headless"), std::string::npos) << r.output;
}

TEST_F(CastleProgram, ScreenshotNeedsNoDisplay) {
  std::string png = (dir / "shot.png").string();
  auto r = castle({"--frames", "10", "--screenshot", png, "--data-dir", dir.string()});
  EXPECT_EQ(r.exitCode, 0) << r.output;
  ASSERT_TRUE(fs::exists(png)) << r.output;
  EXPECT_GT(fs::file_size(png), 100u);
  // An unwritable target is a failure, not a success.
  auto bad = castle(
      {"--screenshot", (dir / "no" / "such" / "x.png").string(), "--data-dir", dir.string()});
  EXPECT_EQ(bad.exitCode, 1) << bad.output;
}

TEST_F(CastleProgram, BadArgumentsAndScenesAreRefusedClearly) {
  struct Case {
    std::vector<std::string> args;
    int exit;
    const char* says;
  } cases[] = {
      {{"--frobnicate"}, 2, "unknown option --frobnicate"},
      {{"--frames"}, 2, "--frames needs a valid value"},
      {{"--frames", "ten"}, 2, "--frames needs a valid value"},
      {{"--frames", "-3"}, 2, "--frames needs a valid value"},
      {{"--headless", "--scene", "NoSuchScene"}, 1, "cannot start scene \"NoSuchScene\""},
      {{"--headless", "--assets", "/nonexistent/assets"}, 1, "no scenes listed"},
  };
  for (const Case& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--data-dir", dir.string()});
    auto r = castle(args);
    EXPECT_EQ(r.exitCode, c.exit) << c.says << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// A first start on a machine set to a language stores that language's number, read from the
// locale variables in the C library's order.
TEST_F(CastleProgram, FirstStartStoresTheSystemLanguage) {
  // The least lobby: its start runs the game manager's start-up, which loads the saved values.
  const fs::path assets = dir / "assets";
  write(assets / "project.json", R"({"scenes": ["Lobby"]})");
  write(assets / "scenes" / "Lobby.json",
        R"({"objects": [{"name": "SceneController", "components": [{"type": "SceneController"}]}]})");
  struct Case {
    const char *all, *lang;
    int languageNo;
  } cases[] = {{"", "ko_KR.UTF-8", 1},
               {"", "es_ES.UTF-8", 4},
               {"", "zh_TW.UTF-8", 0},
               {"ja_JP.UTF-8", "ko_KR.UTF-8", 2}};
  for (const Case& c : cases) {
    const fs::path data = dir / ("data_" + std::to_string(c.languageNo));
    auto r = castle({"--headless", "--frames", "3", "--assets", assets.string(), "--data-dir",
                     data.string()},
                    {{"LC_ALL", c.all}, {"LC_MESSAGES", ""}, {"LANGUAGE", ""}, {"LANG", c.lang}});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    plat::Context context;
    plat::SqlitePrefs store((data / "prefs.sqlite3").string());
    EXPECT_EQ(store.getInt("LanguageNo", -1), c.languageNo) << c.lang << "\n" << r.output;
  }
}
