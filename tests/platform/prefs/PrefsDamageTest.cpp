// A store file that is not a sound preferences store is moved aside untouched, one warning
// names both files, and the game starts from defaults on a new, working store.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>

#include "../PrefsTestDir.hpp"
#include "platform/core/Log.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

namespace {

namespace fs = std::filesystem;
using plat::SqlitePrefs;

// Reads in binary so the bytes can be compared exactly. A file that cannot be opened yields an
// empty string, not an error, which is why the damage test asserts that what it read is not empty.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  // The temporary stream is destroyed at the end of this statement, so the bytes are written out
  // and the file closed before the caller opens it as a store.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A sound store with many keys, closed (so everything is in the main file).
void writeStore(const std::string& path, int keys) {
  SqlitePrefs p(path);
  for (int i = 0; i < keys; ++i) p.setString("key" + std::to_string(i), std::string(40, 'v'));
}

// A failed ASSERT leaves only this helper, not the test that called it, so the caller still runs
// on, perhaps with no file made.
void sqlExec(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

struct Damage {
  const char* name;
  std::function<void(const std::string& path)> make;
};

// Each maker gets a path at which nothing exists yet and must leave a non-empty file there with no
// connection open on it.
std::vector<Damage> damages() {
  return {
      {"RandomBytes",
       [](const std::string& path) {
         std::mt19937 rng(7);
         std::string bytes(8192, '\0');
         // The cast keeps the low byte of each draw, and the fixed seed gives the same garbage in
         // every run.
         for (char& c : bytes) c = char(rng());
         writeFile(path, bytes);
       }},
      {"PlainText", [](const std::string& path) { writeFile(path, "HeroLevel=3\n"); }},
      {"TruncatedToHalf",
       [](const std::string& path) {
         writeStore(path, 1000);
         // The 1000 values of 40 characters fill many pages, so the cut leaves the SQLite header
         // whole but loses pages behind it.
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
      {"TruncatedInsideTheHeader",
       [](const std::string& path) {
         writeStore(path, 1000);
         // An SQLite header is 100 bytes long, so 60 bytes end inside it.
         fs::resize_file(path, 60);
       }},
      {"TruncatedByOnePage",
       [](const std::string& path) {
         writeStore(path, 1000);
         fs::resize_file(path, fs::file_size(path) - 4096);
       }},
      {"OtherProgramsDatabase",
       [](const std::string& path) {
         sqlExec(path,
                 "CREATE TABLE scores(name TEXT, points INTEGER); "
                 "INSERT INTO scores VALUES('a', 1);");
       }},
      {"PrefsTableOfAnotherLayout",
       [](const std::string& path) {
         // The table has the name prefs but columns k and v, so looking for the name alone would
         // not tell it from a real store.
         sqlExec(path, "CREATE TABLE prefs(k TEXT, v TEXT); PRAGMA user_version = 1;");
       }},
  };
}

class PrefsDamage : public ::testing::TestWithParam<Damage> {};

TEST_P(PrefsDamage, MovedAsideLoggedAndStartsFromDefaults) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  GetParam().make(path);
  // Taken before the store opens the path, as the reference for the moved file.
  const std::string original = readFile(path);
  ASSERT_FALSE(original.empty());

  // Starts after the damage is made, so nothing logged by the store that some makers open is
  // counted below.
  plat::LogCapture log;
  {
    SqlitePrefs p(path);
    EXPECT_TRUE(p.persistent());
    EXPECT_TRUE(p.entries().empty());
    EXPECT_EQ(p.getInt("HeroLevel", 1), 1);
    p.setInt("HeroLevel", 4);
  }
  ASSERT_EQ(log.lines().size(), 1u);
  const plat::LogLine& line = log.lines()[0];
  EXPECT_EQ(line.level, plat::LogLevel::Warning);
  EXPECT_NE(line.text.find(path + " is damaged"), std::string::npos) << line.text;

  // The old file sits next to the store, unchanged, under the name the warning gives.
  std::vector<std::string> aside;
  for (const auto& e : fs::directory_iterator(dir.path()))
    if (e.path().filename().string().starts_with("prefs.sqlite3.damaged-"))
      aside.push_back(e.path().string());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_NE(line.text.find("moved it to " + aside[0]), std::string::npos) << line.text;
  // Compared inside EXPECT_TRUE so that a failure does not print kilobytes of binary data.
  EXPECT_TRUE(readFile(aside[0]) == original) << "the moved file was changed";

  // The new store works and keeps what it was given.
  log.clear();
  SqlitePrefs again(path);
  EXPECT_EQ(again.getInt("HeroLevel", 1), 4);
  EXPECT_TRUE(log.lines().empty());
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Files, PrefsDamage, ::testing::ValuesIn(damages()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrefsDamageTest, SecondDamageGetsItsOwnName) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  plat::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    // The store of the previous round is closed by now, and this overwrites the new file it made.
    // If both rounds moved their file to the same name, only one would be left to count.
    writeFile(path, "garbage " + std::to_string(i) + std::string(5000, '#'));
    SqlitePrefs p(path);
  }
  EXPECT_EQ(log.count("is damaged"), 2);
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir.path()))
    aside += e.path().filename().string().starts_with("prefs.sqlite3.damaged-");
  EXPECT_EQ(aside, 2);
}

TEST(PrefsDamageTest, EmptyFileIsANewStoreNotDamage) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  writeFile(path, "");
  plat::LogCapture log;
  SqlitePrefs p(path);
  EXPECT_TRUE(p.persistent());
  EXPECT_TRUE(log.lines().empty());
}

TEST(PrefsDamageTest, UnreachableFolderKeepsValuesInMemory) {
  PrefsTestDir dir;
  plat::LogCapture log;
  // SQLite creates a missing file but not a missing folder, so this open must fail.
  SqlitePrefs p(dir.file("no-such-folder/prefs.sqlite3"));
  EXPECT_FALSE(p.persistent());
  EXPECT_TRUE(log.contains("cannot be opened"));
  p.setInt("a", 3);
  EXPECT_EQ(p.getInt("a"), 3);
  p.flush();
  EXPECT_EQ(p.getInt("a"), 3);
}

}  // namespace
