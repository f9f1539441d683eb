// The store in the states a player's machine gets into: rows the game does not own, a file
// another program holds through the start, a full disk.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../PrefsTestDir.hpp"
#include "FullDiskVfs.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

namespace {

using plat::SqlitePrefs;
using Clock = std::chrono::steady_clock;

// Another program's connection to the store.
class Other {
 public:
  explicit Other(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
  ~Other() { sqlite3_close(db_); }
  Other(const Other&) = delete;
  Other& operator=(const Other&) = delete;
  bool exec(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The value of a row as text with its type ("integer 5", "text abc", "absent").
  std::string row(const std::string& key) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db_, "SELECT typeof(value), value FROM prefs WHERE key = ?1", -1, &q,
                       nullptr);
    sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::string out = "absent";
    if (sqlite3_step(q) == SQLITE_ROW)
      out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) + " " +
            reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
    sqlite3_finalize(q);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// Rows the game cannot read, and one another program writes while the game runs, outlive a
// spell of failed writes and the writing again that follows it; the game's own deletes do
// happen.
TEST(PrefsOwnRows, RowsTheGameDoesNotOwnSurviveAFailedWrite) {
  PrefsTestDir dir;
  const std::string file = dir.file("prefs.sqlite3");
  {
    SqlitePrefs made(file);
    made.setInt("Coin", 1);
    made.setInt("Gone", 7);
  }
  Other other(file);
  ASSERT_TRUE(
      other.exec("INSERT INTO prefs VALUES('Big', 1099511627776), ('Real', 2.5), "
                 "('Blob', x'00ff')"));
  plat::LogCapture log;
  SqlitePrefs store(file);
  EXPECT_EQ(log.count("(the row is kept as it is)"), 3);
  EXPECT_FALSE(store.hasKey("Big"));

  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  store.setInt("Coin", 2);
  store.deleteKey("Gone");
  store.setString("Name", "castle");
  store.flush();
  EXPECT_TRUE(store.unsaved());
  ASSERT_TRUE(other.exec("INSERT INTO prefs VALUES('Theirs', 'written while the game ran')"));
  ASSERT_TRUE(other.exec("COMMIT"));
  store.setInt("Coin", 3);
  store.flush();
  EXPECT_FALSE(store.unsaved());
  EXPECT_TRUE(log.contains("saved again"));

  EXPECT_EQ(other.row("Big"), "integer 1099511627776");
  EXPECT_EQ(other.row("Real"), "real 2.5");
  EXPECT_EQ(other.row("Blob"), "blob ");  // two bytes, the first a zero
  EXPECT_EQ(other.row("Theirs"), "text written while the game ran");
  EXPECT_EQ(other.row("Coin"), "integer 3");
  EXPECT_EQ(other.row("Name"), "text castle");
  EXPECT_EQ(other.row("Gone"), "absent");

  // Deleting every value deletes the game's keys only.
  store.deleteAll();
  store.flush();
  EXPECT_EQ(other.row("Coin"), "absent");
  EXPECT_EQ(other.row("Name"), "absent");
  EXPECT_EQ(other.row("Big"), "integer 1099511627776");
  EXPECT_EQ(other.row("Theirs"), "text written while the game ran");
}

// A store in rollback-journal mode that another program holds from before the start: the
// opening waits about 2 s in all, reads the saved progress, tells the player once, and saves
// the session's changes once the other program lets go.
TEST(PrefsHeld, AStoreHeldThroughTheStartCostsAboutTwoSecondsAndKeepsTheProgress) {
  struct Case {
    const char* what;
    const char* lock;
    bool empty;  // the file is a first start's empty store
  } cases[] = {{"held for writing", "BEGIN IMMEDIATE", false},
               {"held exclusively", "BEGIN EXCLUSIVE", false},
               {"empty file held exclusively", "BEGIN EXCLUSIVE", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PrefsTestDir dir;
    const std::string file = dir.file("prefs.sqlite3");
    if (c.empty) {
      std::ofstream{file};
    } else {
      {
        SqlitePrefs made(file);
        made.setInt("currentLevel", 2);
        made.setInt("Coin", 900);
      }
      Other convert(file);
      ASSERT_TRUE(convert.exec("PRAGMA journal_mode = DELETE"));
    }
    Other holder(file);
    ASSERT_TRUE(holder.exec(c.lock));
    if (c.empty) {
      ASSERT_TRUE(holder.exec("PRAGMA user_version"));
    } else {
      // A held exclusive lock keeps every reader out.
      ASSERT_TRUE(holder.exec("UPDATE prefs SET value = value WHERE key = 'Coin'"));
    }

    plat::LogCapture log;
    const Clock::time_point start = Clock::now();
    SqlitePrefs store(file);
    const auto spent = Clock::now() - start;
    // About 2 s of waiting (it once froze the start for 8 to 82 s); the rest is room for a
    // machine busy with other builds and tests.
    EXPECT_LT(spent, std::chrono::milliseconds(3500));
    EXPECT_EQ(store.getInt("currentLevel", -1), c.empty ? -1 : 2);
    EXPECT_EQ(store.getInt("Coin", -1), c.empty ? -1 : 900);
    EXPECT_EQ(log.count("held by another program"), 1);
    EXPECT_TRUE(log.contains("progress will not be saved until the other program lets go"));
    EXPECT_FALSE(log.contains("damaged"));

    store.setInt("currentLevel", 3);
    store.flush();
    EXPECT_TRUE(store.unsaved());
    ASSERT_TRUE(holder.exec("ROLLBACK"));
    // Tried again in the background at a later flush.
    std::this_thread::sleep_for(std::chrono::milliseconds(SqlitePrefs::kRetryMs + 50));
    store.setInt("Coin", 901);
    store.flush();
    EXPECT_FALSE(store.unsaved()) << store.unsavedReason();
    EXPECT_TRUE(log.contains("saved again"));
    EXPECT_EQ(holder.row("currentLevel"), "integer 3");
    EXPECT_EQ(holder.row("Coin"), "integer 901");
  }
}

// A disk with no room left: the intact store is read, changes are said not to be saved, and
// they are saved once there is room again.
TEST(PrefsFullDisk, AFullDiskReadsTheSavedProgress) {
  PrefsTestDir dir;
  const std::string file = dir.file("prefs.sqlite3");
  {
    SqlitePrefs made(file);
    made.setInt("currentLevel", 5);
    made.setString("Formation", "1,2,3");
  }
  plat::LogCapture log;
  std::unique_ptr<SqlitePrefs> store;
  {
    fulldisk::Scope full;
    store = std::make_unique<SqlitePrefs>(file);
    EXPECT_EQ(store->getInt("currentLevel"), 5);
    EXPECT_EQ(store->getString("Formation"), "1,2,3");
    EXPECT_TRUE(store->readOnly());
    EXPECT_TRUE(log.contains("changes cannot be saved")) << log.lines().at(0).text;
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_FALSE(log.contains("starting from defaults"));
    store->setInt("currentLevel", 6);
    store->flush();
    std::string error;
    EXPECT_FALSE(store->flushAtExit(error));
    EXPECT_NE(error.find("the last changes could not be saved"), std::string::npos) << error;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(SqlitePrefs::kRetryMs + 50));
  store->flush();
  EXPECT_FALSE(store->unsaved()) << store->unsavedReason();
  store.reset();
  SqlitePrefs again(file);
  EXPECT_EQ(again.getInt("currentLevel"), 6);
  EXPECT_EQ(again.getString("Formation"), "1,2,3");
}

// The first start on a full disk: one line, which says that the disk is full once.
TEST(PrefsFullDisk, AFirstStartOnAFullDiskSaysSoOnce) {
  PrefsTestDir dir;
  plat::LogCapture log;
  fulldisk::Scope full;
  SqlitePrefs store(dir.file("prefs.sqlite3"));
  std::vector<std::string> said;
  for (const plat::LogLine& l : log.lines())
    if (l.level >= plat::LogLevel::Warning) said.push_back(l.text);
  ASSERT_EQ(said.size(), 1u);
  size_t fulls = 0;
  for (size_t at = said[0].find("full"); at != std::string::npos; at = said[0].find("full", at + 1))
    ++fulls;
  EXPECT_EQ(fulls, 1u) << said[0];
  EXPECT_NE(said[0].find("there is no saved progress in it yet"), std::string::npos) << said[0];
}

}  // namespace
