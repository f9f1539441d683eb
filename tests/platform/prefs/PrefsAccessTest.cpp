// The store when the file is shared, read-only or locked: two copies of the game starting on
// an empty folder, a file the player cannot write, another program holding the write lock.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "../PrefsTestDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

namespace {

namespace fs = std::filesystem;
using plat::SqlitePrefs;

// Runs `body` in a child process (optionally as an unprivileged user, so that file modes
// hold even when the tests run as root); its result is the child's exit code.
int inChild(const std::function<int()>& body, bool unprivileged = false) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 200;
}

int movedAsideFiles(const std::string& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find(".damaged-") != std::string::npos ? 1 : 0;
  return n;
}

// Both copies see an empty folder and make the store; neither takes the other's for damage.
TEST(PrefsSharing, TwoCopiesStartingTogetherOnAnEmptyFolderBothKeepTheStore) {
  for (int round = 0; round < 20; ++round) {
    PrefsTestDir dir;
    const std::string file = dir.file("prefs.sqlite3");
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    pid_t kids[2];
    for (int k = 0; k < 2; ++k) {
      kids[k] = ::fork();
      if (kids[k] == 0) {
        ::close(gate[1]);
        char c;
        (void)::read(gate[0], &c, 1);  // both start when the gate closes
        int code = 0;
        {
          SqlitePrefs store(file);
          if (!store.persistent()) code = 1;
          store.setInt("copy" + std::to_string(k), 1);
          store.flush();
        }
        ::_exit(code);
      }
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t kid : kids) {
      int status = 0;
      ::waitpid(kid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    EXPECT_EQ(movedAsideFiles(dir.path()), 0) << "round " << round;
    SqlitePrefs store(file);
    EXPECT_EQ(store.getInt("copy0"), 1) << "round " << round;
    EXPECT_EQ(store.getInt("copy1"), 1) << "round " << round;
  }
}

// A read-only file keeps its values and its place; changes live in memory, said once, and the
// exit says that they are not saved.
TEST(PrefsReadOnly, AReadOnlyStoreIsReadNotMovedAndSaysOnceThatChangesAreNotSaved) {
  struct Case {
    const char* what;
    mode_t fileMode, dirMode;
  } cases[] = {{"read-only file in a writable folder", 0444, 0777},
               {"file in a read-only folder", 0444, 0555}};
  for (const Case& c : cases) {
    PrefsTestDir dir;
    const std::string file = dir.file("prefs.sqlite3");
    {
      SqlitePrefs store(file);
      store.setInt("LanguageNo", 1);
      store.setInt("Coin", 1234);
    }
    ASSERT_EQ(::chmod(file.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), c.dirMode), 0);
    const int code = inChild(
        [&] {
          plat::LogCapture log;
          SqlitePrefs store(file);
          int failed = 0;
          if (store.getInt("LanguageNo") != 1 || store.getInt("Coin") != 1234) failed |= 1;
          if (!store.readOnly()) failed |= 2;
          store.setInt("Coin", 5);
          store.flush();
          store.setInt("Coin", 6);
          store.flush();
          // Changes that never reach the file are a failing exit, with the reason.
          std::string error;
          if (store.flushAtExit(error) || error.find("the last changes could not be saved (") ==
                                              std::string::npos)
            failed |= 4;
          if (store.getInt("Coin") != 6) failed |= 8;
          if (log.count("is read-only") != 1 || !log.contains("changes will not be saved"))
            failed |= 16;
          if (log.contains("damaged")) failed |= 32;
          return failed;
        },
        true);
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(code, 0) << c.what << " (1 values, 2 not read-only, 4 exit, 8 memory, 16 told, "
                          "32 damaged)";
    EXPECT_TRUE(fs::exists(file)) << c.what;
    EXPECT_EQ(movedAsideFiles(dir.path()), 0) << c.what;
    ::chmod(file.c_str(), 0644);
    SqlitePrefs again(file);
    EXPECT_EQ(again.getInt("Coin"), 1234) << c.what;  // the file is as it was
  }
}

// Another program holds the write lock: a write and a flush give up at once and keep the
// values, the next flush after the lock is gone saves them, and a last flush that cannot save
// says so.
TEST(PrefsLocked, ALockedStoreNeverStallsAndSavesOnceItIsFree) {
  PrefsTestDir dir;
  const std::string file = dir.file("prefs.sqlite3");
  SqlitePrefs store(file);
  store.setInt("Coin", 1);
  store.flush();

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  plat::LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) {
    store.setInt("Coin", 10 + i);
    store.flush();
  }
  const auto spent = std::chrono::steady_clock::now() - start;
  // Well under one wait of the opening (2 s); the loop once took five of them.
  EXPECT_LT(spent, std::chrono::milliseconds(1000));
  EXPECT_EQ(store.getInt("Coin"), 14);
  EXPECT_TRUE(store.unsaved());
  EXPECT_EQ(log.count("the values are kept"), 1);  // told once, not at every flush

  std::string error;
  EXPECT_FALSE(store.flushAtExit(error));
  EXPECT_NE(error.find("the last changes could not be saved"), std::string::npos) << error;

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  store.flush();
  EXPECT_FALSE(store.unsaved());
  EXPECT_TRUE(log.contains("saved again"));
  SqlitePrefs reader(file + "");
  EXPECT_EQ(reader.getInt("Coin"), 14);
}

// At exit the last flush waits for a lock that goes away soon.
TEST(PrefsLocked, TheLastFlushWaitsForALockThatEnds) {
  PrefsTestDir dir;
  const std::string file = dir.file("prefs.sqlite3");
  SqlitePrefs store(file);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store.setInt("Ruby", 80);
  store.flush();
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  });
  std::string error;
  EXPECT_TRUE(store.flushAtExit(error)) << error;
  release.join();
  sqlite3_close(other);
  SqlitePrefs reader(file);
  EXPECT_EQ(reader.getInt("Ruby"), 80);
}

}  // namespace
