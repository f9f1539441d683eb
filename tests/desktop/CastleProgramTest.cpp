// The castle program's command line, run as players and CI run it (no display needed).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <functional>
#include <iterator>

#include "ChildProcess.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/DataFolderLock.hpp"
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
      {{"--data-dir", ""}, 2, "--data-dir needs a valid value: it is empty"},
      {{"--headless", "--scene", "NoSuchScene"}, 1, "cannot start scene \"NoSuchScene\""},
      {{"--headless", "--assets", "/nonexistent/assets"}, 1, "no scenes listed"},
#if CASTLE_DEVELOPER
      {{"--press", "btnBattle"}, 2, "--press goes with --screenshot"},
#else
      // A player's program has no way to press the developer panel's buttons for a picture.
      {{"--press", "DeveloperBtn"}, 2, "unknown option --press"},
#endif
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

// Start-up faults end the program with a clear line and a failing exit, never a quiet success.
TEST_F(CastleProgram, StartUpFaultsFailWithTheirMessage) {
  const fs::path assets = dir / "assets";
  const std::string boot = fs::path(CASTLE_SOURCE_DIR "/assets/scenes/Boot.json").string();
  std::ifstream bootIn(boot);
  const std::string bootScene{std::istreambuf_iterator<char>(bootIn), {}};
  write(assets / "scenes" / "Boot.json", bootScene);
  write(assets / "scenes" / "MainMenu.json", R"({"objects": [{"name": "A", "colour": 1}]})");
  write(assets / "bad-list" / "project.json", R"({"scenes": ["Boot", 7]})");
  write(assets / "no-project" / "scenes" / "Boot.json", bootScene);
  write(assets / "project.json", R"({"scenes": ["Boot", "MainMenu"]})");
  struct Case {
    std::vector<std::string> args;
    int exit;
    const char* says;
  } cases[] = {
      {{"--headless", "--screenshot", (dir / "x.png").string()}, 2, "do not combine"},
      {{"--frames", "2", "--screenshot", "/dev/full"}, 1, "screenshot: cannot write /dev/full"},
      {{"--headless", "--frames", "20", "--assets", assets.string()},
       1,
       "the first scene after the start scene did not load"},
      {{"--headless", "--frames", "2", "--assets", (assets / "bad-list").string()},
       1,
       "project.json: /scenes/1: expected a scene name, got 7"},
      {{"--headless", "--frames", "2", "--scene", "Boot", "--assets",
        (assets / "no-project").string()},
       1,
       "no-project/project.json: no such file (the project's scene list and sorting layers)"},
      {{"--headless", "--scene", "Bad\nName\x1b[2J"}, 1, "Bad\\nName\\x1b[2J"},
  };
  for (const Case& c : cases) {
    auto args = c.args;
    args.insert(args.end(), {"--data-dir", (dir / "data").string()});
    auto r = castle(args);
    EXPECT_EQ(r.exitCode, c.exit) << c.says << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("wrote"), std::string::npos) << r.output;
  }
}

// The saved values that cannot reach the disk at exit (another program holds the store) are a
// failing exit with the message.
TEST_F(CastleProgram, ALastSaveThatFailsIsAFailingExit) {
  const fs::path assets = dir / "assets";
  write(assets / "project.json", R"({"scenes": ["Lobby"]})");
  write(assets / "scenes" / "Lobby.json",
        R"({"objects": [{"name": "SceneController", "components": [{"type": "SceneController"}]}]})");
  const fs::path data = dir / "data";
  fs::create_directories(data);
  {
    plat::Context context;
    plat::SqlitePrefs store((data / "prefs.sqlite3").string());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto r = castle({"--headless", "--frames", "3", "--assets", assets.string(), "--data-dir",
                   data.string()});
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("the last changes could not be saved"), std::string::npos) << r.output;
}

// The headless run's report of the saved progress is what the store holds: a run whose saves
// the store refused says so, and the next start finds what the report said.
TEST_F(CastleProgram, TheReportSaysWhatTheStoreKeeps) {
  const fs::path data = dir / "data";
  auto first = castle({"--headless", "--data-dir", data.string()});
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_NE(first.output.find("saved progress: currentLevel 2,"), std::string::npos)
      << first.output;
  EXPECT_EQ(first.output.find("not saved"), std::string::npos) << first.output;

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((data / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto held = castle({"--headless", "--data-dir", data.string()});
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(held.exitCode, 1) << held.output;
  EXPECT_NE(held.output.find("level 2 -> 3"), std::string::npos) << held.output;
  EXPECT_NE(held.output.find("saved progress: currentLevel 2,"), std::string::npos)
      << held.output;
  EXPECT_NE(held.output.find("the last changes are not saved (database is locked)"),
            std::string::npos)
      << held.output;
  plat::Context context;
  plat::SqlitePrefs store((data / "prefs.sqlite3").string());
  EXPECT_EQ(store.getInt("currentLevel"), 2);
}

// A second copy on a data folder that a running copy holds says so, plays, saves nothing and
// exits with 1.
TEST_F(CastleProgram, ASecondCopyOnTheSameFolderPlaysWithoutSaving) {
  const fs::path data = dir / "data";
  ASSERT_EQ(castle({"--headless", "--data-dir", data.string()}).exitCode, 0);
  const plat::DataFolderLock running(data.string());
  ASSERT_FALSE(running.takenByAnother());
  auto second = castle({"--headless", "--data-dir", data.string()});
  // Its battle's progress is not saved: a failing exit, said once (in the report).
  EXPECT_EQ(second.exitCode, 1) << second.output;
  EXPECT_EQ(second.output.find("could not be saved"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("Another copy of the game is running on the data folder " +
                               data.string() + ": this copy plays without saving"),
            std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("result: win"), std::string::npos) << second.output;
  EXPECT_NE(second.output.find("saved progress: currentLevel 2,"), std::string::npos)
      << second.output;
  EXPECT_NE(second.output.find("the last changes are not saved (another copy"), std::string::npos)
      << second.output;
  plat::Context context;
  plat::SqlitePrefs store((data / "prefs.sqlite3").string(), plat::SqlitePrefs::Access::ReadOnly);
  EXPECT_EQ(store.getInt("currentLevel"), 2);
}

// A lock this copy cannot take, whatever the reason, means it plays without saving and says
// why; the store and the lock file stay as they were. As root, the cases of another user's
// files run the game as "nobody".
TEST_F(CastleProgram, ALockThatCannotBeTakenMeansPlayingWithoutSaving) {
  const bool root = ::geteuid() == 0;
  if (root && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to play as another user";
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;  // the data folder's odd entry
    bool otherUser;                             // as root: the game runs as "nobody"
    std::string says;
  } cases[] = {
      {"dangling link",
       [](const fs::path& d) { fs::create_symlink(d / "nowhere", d / "castle.lock"); }, false,
       "castle.lock is a symbolic link"},
      {"link to a file",
       [](const fs::path& d) {
         std::ofstream(d / "notes.txt") << "mine";
         fs::create_symlink(d / "notes.txt", d / "castle.lock");
       },
       false, "castle.lock is a symbolic link"},
      {"pipe", [](const fs::path& d) { ::mkfifo((d / "castle.lock").c_str(), 0644); }, false,
       "castle.lock is not a regular file (a named pipe)"},
      {"folder", [](const fs::path& d) { fs::create_directories(d / "castle.lock"); }, false,
       "castle.lock is not a regular file (a folder)"},
      {"another user's mode-000 file",
       [](const fs::path& d) {
         std::ofstream(d / "castle.lock") << "";
         fs::permissions(d / "castle.lock", fs::perms::none);
       },
       true, "castle.lock cannot be opened (Permission denied)"},
      {"read-only folder",
       [](const fs::path& d) {
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec |
                                fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
       },
       true, "castle.lock cannot be made (Permission denied)"},
  };
  for (const Case& c : cases) {
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir", data.string()};
    std::string program = castlePath();
    if (c.otherUser && root) {
      // The folder is the other user's; the odd file (made by root) is not.
      ASSERT_EQ(::chown(data.c_str(), 65534, 65534), 0);
      args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
      program = "/usr/bin/setpriv";
      if (std::string(c.what) == "read-only folder") {
        ASSERT_EQ(::chown(data.c_str(), 0, 0), 0);
      }
    }
    c.make(data);
    auto r = run(program, args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, log, 120);
    ASSERT_TRUE(r.ended) << c.what;
    EXPECT_NE(r.output.find("The data folder " + data.string() + " cannot be locked for this copy (" +
                            c.says + "): this copy plays without saving"),
              std::string::npos)
        << c.what << "\n" << r.output;
    // The first start sets the language: a change that is not saved.
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find("the last changes could not be saved (the data folder cannot be "
                            "locked: " + c.says + ")"),
              std::string::npos)
        << c.what << "\n" << r.output;
    EXPECT_FALSE(fs::exists(data / "prefs.sqlite3")) << c.what;
    fs::permissions(data, fs::perms::owner_all);
  }
}

// Two data folders sharing one store through a link are two locks over one file: a copy whose
// store is a link (symbolic, or a file of two names) plays without saving, says why and leaves
// the shared store as the other folder's copy saved it.
TEST_F(CastleProgram, AStoreThatIsALinkMeansPlayingWithoutSaving) {
  const fs::path home = dir / "home";
  ASSERT_EQ(castle({"--headless", "--data-dir", home.string()}).exitCode, 0);
  const fs::path store = home / "prefs.sqlite3";
  const struct {
    const char* what;
    std::function<void(const fs::path&)> link;
    std::string says;
  } cases[] = {
      {"symbolic link", [&](const fs::path& to) { fs::create_symlink(store, to); },
       "prefs.sqlite3 is a symbolic link, which this folder's lock does not guard"},
      {"hard link", [&](const fs::path& to) { fs::create_hard_link(store, to); },
       "prefs.sqlite3 has 2 hard links, which this folder's lock does not guard"},
  };
  for (const auto& c : cases) {
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    c.link(data / "prefs.sqlite3");
    auto r = castle({"--headless", "--data-dir", data.string()});
    EXPECT_NE(r.output.find("The data folder " + data.string() + " cannot be locked for this copy (" +
                            c.says + "): this copy plays without saving"),
              std::string::npos)
        << c.what << "\n" << r.output;
    EXPECT_NE(r.output.find("level 2 -> 3"), std::string::npos) << c.what << "\n" << r.output;
    EXPECT_EQ(r.exitCode, 1) << c.what << "\n" << r.output;
    plat::Context context;
    plat::SqlitePrefs shared(store.string(), plat::SqlitePrefs::Access::ReadOnly);
    EXPECT_EQ(shared.getInt("currentLevel"), 2) << c.what;
  }
}

// A run that could save nothing in an empty folder reports no saved progress (the defaults it
// played from are none); --frame-stats in a run without a window says that it measures nothing.
TEST_F(CastleProgram, NothingSavedIsReportedAsNoneAndFrameStatsWithoutAWindowSaySo) {
  const bool root = ::geteuid() == 0;
  if (root && !fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to play as another user";
  const fs::path data = dir / "read-only";
  fs::create_directories(data);
  fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  std::vector<std::string> args = {"--headless", "--frame-stats", "--data-dir", data.string()};
  std::string program = castlePath();
  if (root) {
    args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups", program});
    program = "/usr/bin/setpriv";
  }
  auto r = run(program, args, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, log, 120);
  fs::permissions(data, fs::perms::owner_all);
  ASSERT_TRUE(r.ended) << r.output;
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("saved progress: none (the store holds nothing; the next start begins "
                          "anew)"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("saved progress: currentLevel"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("--frame-stats measures the frames of a window: this run has none "
                          "(headless), so nothing is measured"),
            std::string::npos)
      << r.output;
}

// A pipe (or a folder) where the store belongs never holds the start: it is refused, the run
// keeps its values in memory and says that they are not saved.
TEST_F(CastleProgram, AStoreThatIsNoFileIsRefusedWithoutWaiting) {
  for (const char* kind : {"pipe", "folder", "pipe journal"}) {
    const fs::path data = dir / "data";
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string k = kind;
    if (k == "pipe") ::mkfifo((data / "prefs.sqlite3").c_str(), 0644);
    if (k == "folder") fs::create_directories(data / "prefs.sqlite3");
    if (k == "pipe journal") ::mkfifo((data / "prefs.sqlite3-wal").c_str(), 0644);
    const std::string what = k == "pipe journal" ? "prefs.sqlite3-wal is not a regular file (a named pipe)"
                             : k == "pipe"       ? "prefs.sqlite3 is not a regular file (a named pipe)"
                                                 : "prefs.sqlite3 is not a regular file (a folder)";
    auto r = castle({"--headless", "--frames", "30", "--data-dir", data.string()});
    ASSERT_TRUE(r.ended) << kind << ": the start must not wait on it";
    EXPECT_EQ(r.exitCode, 1) << kind << "\n" << r.output;
    EXPECT_EQ(desktoptest::count(r.output, "cannot be opened (" + what +
                                               "); preferences are kept in memory only"),
              1)
        << kind << "\n" << r.output;
    EXPECT_EQ(desktoptest::count(r.output, "the last changes could not be saved (" + what + ")"), 1)
        << kind << "\n" << r.output;
  }
}

// Under the sanitizers the program carries the leak checker's suppressions of the desktop
// libraries itself: a screenshot run without them set from outside ends cleanly.
TEST_F(CastleProgram, RunsCleanUnderTheLeakCheckerWithoutOutsideSuppressions) {
  auto r = castle({"--frames", "2", "--screenshot", (dir / "shot.png").string(), "--data-dir",
                   dir.string()},
                  {{"LSAN_OPTIONS", ""}});
  EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(CastleProgram, SceneLintRefusesAMissingFolder) {
  auto r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {(dir / "nowhere").string()}, {}, log);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("nowhere: no such folder"), std::string::npos) << r.output;
}

// The art check reads catalogs and mappings of any shape without stopping, and every FAIL line
// it prints makes it exit non-zero; a broken mapping says what is wrong with it.
TEST_F(CastleProgram, SceneLintArtFailsOnEveryProblemItPrints) {
  const fs::path set = dir / "set";
  write(set / "units" / "a.png", "x");
  const std::string root = "\"root\": \"" + set.string() + "\"";
  const std::string goodMap = "{" + root + ", \"sprites\": {\"A\": {\"image\": \"units/a.png\"}}}";
  struct Case {
    const char* what;
    std::string sprites, clips, mapping;
    int exit;
    std::vector<std::string> says;
  } cases[] = {
      {"all good", R"({"sprites": {"A": {}}})", R"({"clips": {}})", goodMap, 0,
       {"sprite names, 0 without art"}},
      {"sprites not an object", R"({"sprites": 5})", R"({"clips": {}})", goodMap, 1,
       {"FAIL " + (dir / "assets" / "sprites" / "catalog.json").string() +
        ": /sprites: expected {name: {...}}"}},
      {"clips a list", R"({"sprites": {}})", R"({"clips": ["a", "b"]})", goodMap, 1,
       {"catalog.json: /clips: expected {name: {...}}"}},
      {"catalog not an object", R"([1])", R"("x")", goodMap, 1, {"/sprites: expected", "/clips: expected"}},
      {"missing palette", R"({"sprites": {"A": {}}})", R"({"clips": {}})",
       "{" + root + ", \"palette\": \"tc.cfg\", \"sprites\": {\"A\": {\"image\": \"units/a.png\"}}}", 1,
       {"FAIL", "/palette: no such file", "sprite names, 0 without art"}},
      {"unused entry without its file", R"({"sprites": {"A": {}}})", R"({"clips": {}})",
       "{" + root + ", \"sprites\": {\"A\": {\"image\": \"units/a.png\"}, \"B\": {\"image\": \"units/b.png\"}}}", 1,
       {"/sprites/B/image: no such file", "sprite names, 0 without art"}},
      {"mapping not JSON", R"({"sprites": {}})", R"({"clips": {}})", "{" + root + ", ", 1,
       {"art.json: ", "FAIL the art mapping names no art set: nothing checked"}},
      {"set folder empty", R"({"sprites": {"A": {}}})", R"({"clips": {}})",
       "{\"root\": \"" + (dir / "assets").string() + "\", \"sprites\": {\"A\": {\"image\": \"units/a.png\"}}}", 2,
       {"the art set is not installed: looked in " + (dir / "assets").string() +
        " (no pictures of the set there; Debian package wesnoth-1.16-data)"}},
  };
  for (const Case& c : cases) {
    write(dir / "assets" / "sprites" / "catalog.json", c.sprites);
    write(dir / "assets" / "sound" / "catalog.json", c.clips);
    write(dir / "assets" / "art" / "art.json", c.mapping);
    auto r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--art", (dir / "assets").string()},
                 {}, log, 60);
    ASSERT_TRUE(r.ended) << c.what;
    EXPECT_EQ(r.exitCode, c.exit) << c.what << "\n" << r.output;
    for (const std::string& s : c.says)
      EXPECT_NE(r.output.find(s), std::string::npos) << c.what << ": " << s << "\n" << r.output;
    if (c.exit != 2) {
      EXPECT_EQ(r.output.find("not installed"), std::string::npos) << c.what << "\n" << r.output;
    }
  }
}

// `--scene NAME` without a window runs that scene for its frames and sums them up in one line;
// without `--scene` the headless run plays the lobby's battle and logs where enemies came in.
TEST_F(CastleProgram, HeadlessRunsTheSceneAskedForOrTheLobbysBattle) {
  auto scene = castle({"--headless", "--scene", "EnemyField", "--frames", "120", "--data-dir",
                       (dir / "data").string()});
  EXPECT_EQ(scene.exitCode, 0) << scene.output;
  EXPECT_NE(scene.output.find("headless run: scene EnemyField, 120 frames"), std::string::npos)
      << scene.output;
  auto battle = castle({"--headless", "--data-dir", (dir / "data2").string()});
  EXPECT_EQ(battle.exitCode, 0) << battle.output;
  EXPECT_NE(battle.output.find("\n  enemies entered at x 8.50 to 8.50, first reached the wall "),
            std::string::npos)
      << battle.output;
  EXPECT_NE(battle.output.find("  result: win"), std::string::npos) << battle.output;
}
namespace {

// A scene of three texts: one that fits, one that overflows in one language only, one set by
// code that names the keys it can show, of which one overflows everywhere.
TEST_F(CastleProgram, SceneLintTextFitReportsEachOverflowByFileObjectAndLanguage) {
  fs::path assets = dir / "assets";
  write(assets / "scenes/Shop.json", R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Fits","components":[{"type":"RectTransform","sizeDelta":[600,80]},
      {"type":"Text","fontSize":40,"bestFit":true,"minFontSize":20},{"type":"TextLocalizer","key":"shortKey"}]},
    {"name":"Long","components":[{"type":"RectTransform","sizeDelta":[300,60]},
      {"type":"Text","fontSize":40},{"type":"TextLocalizer","key":"longInSpanish"}]},
    {"name":"Card","components":[{"type":"RectTransform","sizeDelta":[300,60]}],"children":[
      {"name":"Name","components":[{"type":"RectTransform","sizeDelta":[300,60]},
        {"type":"Text","fontSize":40,"fitKeys":["Name*"]}]}]}]}]})");
  const char* langs[] = {"en", "ko", "ja", "zh-Hans", "es"};
  for (const char* l : langs) {
    std::string es = std::string(l) == "es" ? "Una frase demasiado larga para su caja" : "Short";
    write(assets / "text" / (std::string(l) + ".txt"),
          "shortKey | OK\nlongInSpanish | " + es + "\nName1 | Ann\nName2 | " +
              "A name far too long for the card's box\n");
  }
  auto r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--text-fit", assets.string()}, {},
               log);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("scenes/Shop.json /Canvas/Long es: needs "), std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("/Canvas/Long en"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("/Canvas/Fits"), std::string::npos) << r.output;
  for (const char* l : langs)
    EXPECT_NE(r.output.find("/Canvas/Card/Name " + std::string(l) + ": needs "), std::string::npos)
        << r.output;
  EXPECT_NE(r.output.find(", has 300x60 (Name2)"), std::string::npos) << r.output;
  // The last line, exactly: three texts, one Spanish overflow and the name's five.
  EXPECT_EQ(r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1),
            "3 texts in 5 languages, 6 overflow, 0 low contrast, 0 too small\n");

  // Fixed, it passes.
  write(assets / "scenes/Shop.json", R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Fits","components":[{"type":"RectTransform","sizeDelta":[600,80]},
      {"type":"Text","fontSize":40},{"type":"TextLocalizer","key":"shortKey"}]}]}]})");
  r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--text-fit", assets.string()}, {}, log);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1 texts in 5 languages, 0 overflow, 0 low contrast"),
            std::string::npos)
      << r.output;

  // Dark grey on a navy panel is too little contrast; white on it is plenty. A text the code
  // puts together from a name and a number is laid out whole: "Ann" fits, "Ann 999999" not.
  write(assets / "scenes/Shop.json", R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Panel","components":[{"type":"RectTransform","sizeDelta":[800,400]},
      {"type":"Image","color":"#151c2a"}],"children":[
      {"name":"Grey","components":[{"type":"RectTransform","sizeDelta":[600,80]},
        {"type":"Text","fontSize":30,"color":"#203040"},{"type":"TextLocalizer","key":"shortKey"}]},
      {"name":"White","components":[{"type":"RectTransform","sizeDelta":[600,80]},
        {"type":"Text","fontSize":30,"color":"#ffffff"},{"type":"TextLocalizer","key":"shortKey"}]},
      {"name":"Count","components":[{"type":"RectTransform","sizeDelta":[110,60]},
        {"type":"Text","fontSize":40,"fitKeys":["Name1 + ' 999999'"]}]}]}]}]})");
  r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--text-fit", assets.string()}, {}, log);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("/Canvas/Panel/Grey: contrast 1.2"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("(#203040 on #151c2a), needs 4.5:1"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("/Canvas/Panel/White"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("/Canvas/Panel/Count en: needs "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("3 texts in 5 languages, 5 overflow, 1 low contrast"),
            std::string::npos)
      << r.output;
}

// The faults players met, each put back in a small scene: a button's caption that overflows its
// fill, a text shrunk to 9 px in the window, a gauge's name over the light part of the field
// picture behind it (its mean is dark enough, its worst part is not), a text that code fills
// without saying what, a world number too small to read, and a space after 。 in the Japanese
// table. Each fails the check and is named; fixed, the scene passes.
TEST_F(CastleProgram, SceneLintTextFitNamesEachUnreadableText) {
  fs::path assets = dir / "assets";
  const char* langs[] = {"en", "ko", "ja", "zh-Hans", "es"};
  for (const char* l : langs) {
    const std::string name = l;
    write(assets / "text" / (name + ".txt"),
          "start | " + std::string(name == "es" ? "Empezar la batalla ahora" : "Start") +
              "\nhero | Sword\ndesc | " + (name == "ja" ? "剣士の武器。 剣士専用。" : "A blade.") + "\n");
  }
  // A quarter of the gauge's backing is near white: its mean is dark enough, its worst part not.
  auto gauge = [](const std::string& plate) {
    return R"(
    {"name":"Gauge","components":[{"type":"RectTransform","sizeDelta":[400,60]}],"children":[
      {"name":"Dark","components":[{"type":"RectTransform","anchoredPosition":[-50,0],"sizeDelta":[300,60]},
        {"type":"Image","color":"#101010"}]},
      {"name":"Light","components":[{"type":"RectTransform","anchoredPosition":[150,0],"sizeDelta":[100,60]},
        {"type":"Image","color":"#f0f0f0"}]},)" +
           plate + R"(
      {"name":"GaugeName","components":[{"type":"RectTransform","sizeDelta":[400,60]},
        {"type":"Text","fontSize":40,"alignment":4,"color":"#ffd999","text":"Sword Sword Sword"}]}]})";
  };
  auto scene = [&](const std::string& extra) {
    write(assets / "scenes/Battle.json", R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"StartBtn","components":[{"type":"RectTransform","sizeDelta":[200,70]},
      {"type":"Image","color":"#202020"},{"type":"Button"}],"children":[
      {"name":"Label","components":[{"type":"RectTransform","sizeDelta":[190,60]},
        {"type":"Text","fontSize":36,"color":"#ffffff","bestFit":true,"minFontSize":18},
        {"type":"TextLocalizer","key":"start"}]}]},
    {"name":"Desc","components":[{"type":"RectTransform","sizeDelta":[900,60]},
      {"type":"Text","fontSize":30},{"type":"TextLocalizer","key":"desc"}]})" +
                                                   extra + "]}]}");
  };
  scene(R"(,
    {"name":"Tiny","components":[{"type":"RectTransform","sizeDelta":[300,40]},
      {"type":"Text","fontSize":14,"color":"#ffffff"},{"type":"TextLocalizer","key":"hero"}]},
    {"name":"Filled","components":[{"type":"RectTransform","sizeDelta":[300,40]},
      {"type":"Text","fontSize":30}]},)" +
        gauge("") + R"(,
    {"name":"Damage","components":[{"type":"TextMesh","characterSize":0.1,"fitKeys":["'99999'"]}]})");
  auto r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--text-fit", assets.string()}, {},
               log);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const std::string says[] = {
      "scenes/Battle.json /Canvas/StartBtn/Label es: needs ",
      "scenes/Battle.json /Canvas/Tiny: drawn at 9 px in the 1280x720 window (en, hero), needs 12",
      "scenes/Battle.json /Canvas/Gauge/GaugeName: contrast 1.",
      "scenes/Battle.json /Canvas/Filled: filled by code, but names nothing to lay out",
      "scenes/Battle.json /Canvas/Damage: drawn at 5 px in the 1280x720 window, needs 12",
      "text/ja.txt desc: a space after 。",
  };
  for (const std::string& s : says) EXPECT_NE(r.output.find(s), std::string::npos) << s << "\n" << r.output;
  EXPECT_EQ(r.output.find("/Canvas/StartBtn/Label en"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("/Canvas/Desc:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("5 texts in 5 languages, 1 overflow, 1 low contrast, 2 too small\n"),
            std::string::npos)
      << r.output;

  // Fixed: a shorter caption, no space after 。, the gauge's name on a dark plate.
  for (const char* l : langs)
    write(assets / "text" / (std::string(l) + ".txt"),
          std::string("start | ") + (std::string(l) == "es" ? "Empezar" : "Start") +
              "\nhero | Sword\ndesc | " + (std::string(l) == "ja" ? "剣士の武器。剣士専用。" : "A blade.") + "\n");
  scene("," + gauge(R"(
      {"name":"Plate","components":[{"type":"RectTransform","sizeDelta":[400,60]},
        {"type":"Image","color":"#000000c0"}]},)"));
  r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--text-fit", assets.string()}, {}, log);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("3 texts in 5 languages, 0 overflow, 0 low contrast, 0 too small\n"),
            std::string::npos)
      << r.output;
}

// The text tables are read as the game reads them: a pipe, a device, a folder or a table of no
// line is named and fails the check (exit 1); a table of many keys the screens never show is
// read once and checked as the game shows it.
TEST_F(CastleProgram, SceneLintTextFitReadsOddTextTablesAsTheGameDoes) {
  fs::path assets = dir / "assets";
  write(assets / "scenes/Shop.json", R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Name","components":[{"type":"RectTransform","sizeDelta":[600,80]},
      {"type":"Text","fontSize":40,"fitKeys":["Name*"]}]}]}]})");
  const char* langs[] = {"en", "ko", "ja", "zh-Hans", "es"};
  auto writeTables = [&] {
    for (const char* l : langs) {
      fs::remove_all(assets / "text" / (std::string(l) + ".txt"));
      write(assets / "text" / (std::string(l) + ".txt"), "Name1 | Ann\nName2 | Bo\n");
    }
  };
  const fs::path ko = assets / "text" / "ko.txt";
  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* says;
  } cases[] = {
      {"a named pipe", [&] { fs::remove(ko); ASSERT_EQ(::mkfifo(ko.c_str(), 0600), 0); },
       "ko.txt: not a regular file (a named pipe)"},
      {"a device", [&] { fs::remove(ko); fs::create_symlink("/dev/zero", ko); },
       "ko.txt: not a regular file (a device)"},
      {"a folder", [&] { fs::remove(ko); fs::create_directories(ko); },
       "ko.txt: not a regular file (a folder)"},
      {"no line", [&] { write(ko, "no bar on this line\n"); }, "ko.txt: no text line"},
      {"one line too long",
       [&] { write(ko, "Name1 | Ann\nName2 | " + std::string(1 << 20, 'o') + "\n"); },
       "ko.txt: 1 line longer than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeTables();
    c.plant();
    auto r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--text-fit", assets.string()},
                 {}, log, 60);
    ASSERT_TRUE(r.ended) << r.output;
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("FAIL "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // The other four tables are measured all the same.
    EXPECT_NE(r.output.find("1 texts in 4 languages, 0 overflow"), std::string::npos) << r.output;
  }
  writeTables();
  std::string many = "Name1 | Ann\nName2 | Bo\n";
  for (int i = 0; i < 100000; ++i) many += "extra" + std::to_string(i) + " | unused text\n";
  write(assets / "text" / "en.txt", many);
  auto r = run(std::string(CASTLE_BIN_DIR) + "/scene-lint", {"--text-fit", assets.string()}, {},
               log, 60);
  ASSERT_TRUE(r.ended) << r.output;
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("1 texts in 5 languages, 0 overflow"), std::string::npos) << r.output;
}

}  // namespace

// A practice scene asked for without a data folder plays on a scratch store: the player's own
// data folder is not even created. Named explicitly, the data folder is used.
TEST_F(CastleProgram, PracticeScenesLeaveThePlayersProgressAlone) {
  const fs::path home = dir / "home";
  const std::vector<std::pair<std::string, std::string>> env = {
      {"HOME", home.string()}, {"XDG_DATA_HOME", (home / "share").string()}};
  for (const char* scene : {"Templates", "ProvingGround", "EnemyField"}) {
    SCOPED_TRACE(scene);
    auto r = castle({"--headless", "--scene", scene, "--frames", "30"}, env);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(std::string("scene ") + scene +
                            " is a practice scene: it plays on a scratch store and saves nothing"),
              std::string::npos)
        << r.output;
    EXPECT_FALSE(fs::exists(home / "share" / "castle" / "prefs.sqlite3"));
  }
  auto named = castle(
      {"--headless", "--scene", "Templates", "--frames", "30", "--data-dir", (dir / "d").string()},
      env);
  EXPECT_EQ(named.exitCode, 0) << named.output;
  EXPECT_EQ(named.output.find("practice scene"), std::string::npos) << named.output;
  EXPECT_TRUE(fs::exists(dir / "d" / "prefs.sqlite3"));
  // The lobby's scene is no practice: it plays on the player's store.
  auto lobby = castle({"--headless", "--scene", "LevelMenu", "--frames", "30"}, env);
  EXPECT_EQ(lobby.exitCode, 0) << lobby.output;
  EXPECT_TRUE(fs::exists(home / "share" / "castle" / "prefs.sqlite3"));
}
