// What both preferences stores promise: reads see writes at once, defaults for missing keys or
// keys of the other kind, deletes, and that a restart keeps exactly what was flushed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "../PrefsTestDir.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/prefs/SqlitePrefs.hpp"
#include "platform/scene/World.hpp"

namespace {

using plat::MemoryPrefs;
using plat::Prefs;
using plat::SqlitePrefs;

// Defaults the checks pass, so a missing key shows as these.
constexpr int32_t kNoInt = -999;
const char* const kNoString = "<none>";

// The order matters. The restart test takes each kind before Flush as a write and each from IsInt
// on as a check, so a new kind must go into the right group.
enum class Kind { SetInt, SetString, Delete, DeleteAll, Flush, IsInt, IsString, Has, Missing };

// One step of a script. The integer kinds use i and the string kinds use s; in the other kinds
// both keep their empty values.
struct Op {
  Kind kind;
  std::string key;
  int32_t i = 0;
  std::string s;
};

Op setInt(std::string k, int32_t v) { return {Kind::SetInt, std::move(k), v, {}}; }
Op setStr(std::string k, std::string v) { return {Kind::SetString, std::move(k), 0, std::move(v)}; }
Op del(std::string k) { return {Kind::Delete, std::move(k), 0, {}}; }
Op delAll() { return {Kind::DeleteAll, {}, 0, {}}; }
Op flush() { return {Kind::Flush, {}, 0, {}}; }
Op isInt(std::string k, int32_t v) { return {Kind::IsInt, std::move(k), v, {}}; }
Op isStr(std::string k, std::string v) { return {Kind::IsString, std::move(k), 0, std::move(v)}; }
Op has(std::string k) { return {Kind::Has, std::move(k), 0, {}}; }
Op missing(std::string k) { return {Kind::Missing, std::move(k), 0, {}}; }

struct Case {
  const char* name;
  std::vector<Op> ops;
};

// Pasted into an SQL statement instead of bound, this would end the literal and drop the table.
// The verbatim case uses it both as a value and as a key.
const std::string kSqlText = "x'); DROP TABLE prefs; --";

// Each script must pass on both stores. The string with a NUL is built with its length, 3, because
// a plain literal would stop at the NUL and test only "a".
std::vector<Case> cases() {
  return {
      {"MissingKeyGivesDefaults", {missing("a"), isInt("a", kNoInt), isStr("a", kNoString)}},
      {"WriteIsReadAtOnce",
       {setInt("a", 5), isInt("a", 5), has("a"), setStr("b", "hi"), isStr("b", "hi")}},
      {"OverwriteKeepsLast",
       {setInt("a", 5), setInt("a", -3), flush(), setInt("a", 8), isInt("a", 8)}},
      {"OtherKindReadsAsDefault",
       {setInt("a", 5), isStr("a", kNoString), setStr("a", "five"), isStr("a", "five"),
        isInt("a", kNoInt), has("a")}},
      {"IntegerLimits",
       {setInt("min", INT32_MIN), setInt("max", INT32_MAX), setInt("zero", 0),
        isInt("min", INT32_MIN), isInt("max", INT32_MAX), isInt("zero", 0), has("zero")}},
      {"EmptyStringIsAValue", {setStr("e", ""), has("e"), isStr("e", "")}},
      {"DeleteRemovesOneKey",
       {setInt("a", 1), setInt("b", 2), flush(), del("a"), missing("a"), isInt("a", kNoInt),
        isInt("b", 2), del("never-there"), missing("never-there")}},
      {"DeleteAllThenWrite",
       {setInt("a", 1), setStr("b", "x"), flush(), delAll(), missing("a"), missing("b"),
        setInt("c", 2), isInt("c", 2)}},
      {"TextIsStoredVerbatim",
       {setStr("quote", "it's \"quoted\" `x`"), setStr("sql", kSqlText),
        setStr(kSqlText, "key made of SQL"), setStr("nul", std::string("a\0b", 3)),
        setStr("utf8", "城堡 – Burg"), setStr("percent", "%s %d ?1 :k @v $x"),
        isStr("quote", "it's \"quoted\" `x`"), isStr("sql", kSqlText),
        isStr(kSqlText, "key made of SQL"), isStr("nul", std::string("a\0b", 3)),
        isStr("utf8", "城堡 – Burg"), isStr("percent", "%s %d ?1 :k @v $x"), has("sql")}},
      {"KeysDifferInCase", {setInt("Key", 1), setInt("key", 2), isInt("Key", 1), isInt("key", 2)}},
  };
}

enum class Store { Memory, Sqlite };

// One store of either kind, and a way to restart it the way the game restarts after a clean exit.
class StoreUnderTest {
 public:
  explicit StoreUnderTest(Store kind) : kind_(kind) { open(); }
  Prefs& prefs() { return *prefs_; }
  // Memory has to flush by hand, since simulateRestart goes back to the last flushed state. The
  // SQLite store is really closed and opened again on the same file.
  void restart() {
    if (kind_ == Store::Memory) {
      prefs_->flush();
      static_cast<MemoryPrefs&>(*prefs_).simulateRestart();
    } else {
      // Must come before open(). An assignment there alone would build the new store first, and it
      // would read the file before the old one had flushed.
      prefs_.reset();  // closing flushes
      open();
    }
  }

 private:
  void open() {
    if (kind_ == Store::Memory)
      prefs_ = std::make_unique<MemoryPrefs>();
    else
      prefs_ = std::make_unique<SqlitePrefs>(dir_.file("prefs.sqlite3"));
  }
  Store kind_;
  // Declared before prefs_, so the folder object exists when the constructor calls open(), and it
  // outlives the store that keeps its file there.
  PrefsTestDir dir_;
  std::unique_ptr<Prefs> prefs_;
};

// The trace adds the step number and key to a failure, as one line of code here serves every
// script.
void apply(Prefs& p, const Op& op, std::size_t index) {
  SCOPED_TRACE("step " + std::to_string(index) + " key \"" + op.key + "\"");
  switch (op.kind) {
    case Kind::SetInt:
      p.setInt(op.key, op.i);
      break;
    case Kind::SetString:
      p.setString(op.key, op.s);
      break;
    case Kind::Delete:
      p.deleteKey(op.key);
      break;
    case Kind::DeleteAll:
      p.deleteAll();
      break;
    case Kind::Flush:
      p.flush();
      break;
    case Kind::IsInt:
      // A key that holds text also gives kNoInt, which is how isInt("a", kNoInt) passes after
      // setStr("a", "five").
      EXPECT_EQ(p.getInt(op.key, kNoInt), op.i);
      break;
    case Kind::IsString:
      EXPECT_EQ(p.getString(op.key, kNoString), op.s);
      break;
    case Kind::Has:
      EXPECT_TRUE(p.hasKey(op.key));
      break;
    case Kind::Missing:
      EXPECT_FALSE(p.hasKey(op.key));
      break;
  }
}

class PrefsSemantics : public ::testing::TestWithParam<std::tuple<Store, Case>> {};

TEST_P(PrefsSemantics, OpsThenRestartKeepsEverything) {
  const auto& [kind, c] = GetParam();
  StoreUnderTest store(kind);
  for (std::size_t i = 0; i < c.ops.size(); ++i) apply(store.prefs(), c.ops[i], i);
  // Entries show integers as text, so 5 and "5" look the same here. The checks repeated below are
  // what catch a value that changed its kind over the restart.
  auto before = store.prefs().entries();
  store.restart();
  EXPECT_EQ(store.prefs().entries(), before);
  // The checks after the script's last write still hold after the restart (kinds included).
  std::size_t lastWrite = 0;
  // Checks before the last write may be out of date. In OtherKindReadsAsDefault the setStr at step
  // 2 overrules the check at step 1, so only steps 3 to 5 run again. A script without writes
  // leaves lastWrite at 0 and repeats all its checks.
  for (std::size_t i = 0; i < c.ops.size(); ++i)
    if (c.ops[i].kind < Kind::Flush) lastWrite = i;
  for (std::size_t i = lastWrite; i < c.ops.size(); ++i)
    if (c.ops[i].kind >= Kind::IsInt) apply(store.prefs(), c.ops[i], i);
}

// Two stores times ten scripts give 20 tests.
INSTANTIATE_TEST_SUITE_P(BothStores, PrefsSemantics,
                         ::testing::Combine(::testing::Values(Store::Memory, Store::Sqlite),
                                            ::testing::ValuesIn(cases())),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores and must be
                           // unique, so the names in cases() have to keep to that too.
                           return std::string(std::get<0>(info.param) == Store::Memory
                                                  ? "Memory_"
                                                  : "Sqlite_") +
                                  std::get<1>(info.param).name;
                         });

TEST(PrefsEntries, SortedByKeyWithIntegersAsText) {
  for (Store kind : {Store::Memory, Store::Sqlite}) {
    StoreUnderTest store(kind);
    // Written in the order b, a, c, so insertion order cannot pass for sorted order.
    store.prefs().setString("b", "text");
    store.prefs().setInt("a", -12);
    store.prefs().setInt("c", 7);
    std::vector<std::pair<std::string, std::string>> want = {
        {"a", "-12"}, {"b", "text"}, {"c", "7"}};
    EXPECT_EQ(store.prefs().entries(), want);
  }
}

TEST(MemoryPrefsTest, RestartDropsWhatWasNotFlushed) {
  MemoryPrefs p;
  EXPECT_FALSE(p.dirty());
  p.setInt("kept", 1);
  p.setString("name", "first");
  EXPECT_TRUE(p.dirty());
  p.flush();
  EXPECT_EQ(p.flushCount(), 1);
  EXPECT_FALSE(p.dirty());

  // One overwrite, one new key and one delete, none of them flushed. The restart has to undo all
  // three: "kept" is 1 again, "lost" is gone and "name" is back.
  p.setInt("kept", 2);
  p.setInt("lost", 3);
  p.deleteKey("name");
  EXPECT_TRUE(p.dirty());
  EXPECT_EQ(p.getInt("kept"), 2);
  p.simulateRestart();
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(p.getInt("kept"), 1);
  EXPECT_FALSE(p.hasKey("lost"));
  EXPECT_EQ(p.getString("name"), "first");

  // Without a flush even deleteAll is undone; with one it lasts. The two flush() calls are the
  // whole count, so a restart neither adds to flushCount nor resets it.
  p.deleteAll();
  p.simulateRestart();
  EXPECT_EQ(p.getInt("kept"), 1);
  p.deleteAll();
  p.flush();
  p.simulateRestart();
  EXPECT_TRUE(p.entries().empty());
  EXPECT_EQ(p.flushCount(), 2);
}

TEST(MemoryPrefsTest, EveryWriteMakesItDirtyEvenWithTheSameValue) {
  MemoryPrefs p;
  p.setInt("a", 1);
  p.flush();
  p.setInt("a", 1);
  EXPECT_TRUE(p.dirty());
  p.flush();
  // A delete that removes nothing still counts as a write.
  p.deleteKey("absent");
  EXPECT_TRUE(p.dirty());
}

// Reads the file through a second connection, as another process would see it.
std::vector<std::string> committedKeys(const std::string& path) {
  // An empty result can also mean that the file did not open or has no prefs table. Tests that
  // expect emptiness therefore need a later check that does find keys.
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM prefs ORDER BY key", -1, &s, nullptr);
    // s stays null when the prepare fails, for example without the table; finalizing null does
    // nothing.
    while (s && sqlite3_step(s) == SQLITE_ROW)
      keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
  }
  // Closed after a failed open as well, since SQLite usually hands out a handle even then.
  sqlite3_close(db);
  return keys;
}

TEST(SqlitePrefsTest, WritesReachTheFileOnlyWhenFlushed) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  SqlitePrefs p(path);
  // Without a file behind the store, the empty list expected below would prove nothing.
  ASSERT_TRUE(p.persistent());
  p.setInt("a", 1);
  p.setString("b", "x");
  EXPECT_TRUE(committedKeys(path).empty());
  p.flush();
  EXPECT_EQ(committedKeys(path), (std::vector<std::string>{"a", "b"}));
  p.deleteKey("a");
  // The delete is still pending, so another connection goes on seeing both keys.
  EXPECT_EQ(committedKeys(path), (std::vector<std::string>{"a", "b"}));
  p.flush();
  EXPECT_EQ(committedKeys(path), (std::vector<std::string>{"b"}));
  p.deleteAll();
  p.flush();
  EXPECT_TRUE(committedKeys(path).empty());
  p.flush();  // nothing to commit
}

// In the frame loop the flushes of a frame (several kills) reach the file together when the
// frame ends, not one by one while the frame runs; outside a frame a flush commits at once.
TEST(SqlitePrefsTest, FlushesDuringAFrameAreCommittedWhenItEnds) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  plat::Context context;
  context.setPrefs(std::make_unique<SqlitePrefs>(path));
  // The lists are gathered inside the frame and checked after it. The size check of 3 then proves
  // that the system ran, as an empty loop would pass unnoticed.
  std::vector<std::vector<std::string>> seenInFrame;
  context.world().addSystem(plat::Phase::Animation, [&] {
    for (const char* key : {"kill1", "kill2", "kill3"}) {
      context.prefs().setInt(key, 1);
      context.prefs().flush();
      seenInFrame.push_back(committedKeys(path));
    }
  });
  context.world().runFrame(1.0f / 60);
  ASSERT_EQ(seenInFrame.size(), 3u);
  for (const auto& seen : seenInFrame) EXPECT_TRUE(seen.empty());
  EXPECT_EQ(committedKeys(path), (std::vector<std::string>{"kill1", "kill2", "kill3"}));
  context.prefs().setInt("between", 1);
  context.prefs().flush();
  // The three kills and "between", which was flushed with no frame running and so needs no frame
  // end.
  EXPECT_EQ(committedKeys(path).size(), 4u);
}

// A key changed several times in a frame (the coins at every kill) is written once, at the
// frame's end, with its last value; a key deleted, or deleted and set again, ends as it was
// left; a change without a flush waits for the next one.
TEST(SqlitePrefsTest, KeysChangedDuringAFrameEndWithTheirLastValues) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  plat::Context context;
  context.setPrefs(std::make_unique<SqlitePrefs>(path));
  Prefs& prefs = context.prefs();
  // Both keys are committed before the frame, so the deletes in it have to act on rows that are
  // already in the file.
  prefs.setInt("gone", 5);
  prefs.setInt("back", 5);
  prefs.flush();
  int frame = 0;
  context.world().addSystem(plat::Phase::Animation, [&] {
    if (frame == 0) {
      for (int coin = 1; coin <= 8; ++coin) {
        prefs.setInt("Coin", coin);
        prefs.flush();
      }
      prefs.deleteKey("gone");
      prefs.deleteKey("back");
      // Comes back as text where an integer 5 stood, so a leftover of the old row would show as
      // "5".
      prefs.setString("back", "again");
      prefs.flush();
    } else {
      prefs.setInt("Coin", 100);  // not flushed
    }
  });
  context.world().runFrame(1.0f / 60);
  // Opens a second, read-only store on each call and so sees only what is committed. For an
  // integer key getString falls back to its default, which is that integer as text: Coin gives
  // "8".
  const auto reopenedValue = [&](const char* key) {
    SqlitePrefs reader(path, SqlitePrefs::Access::ReadOnly);
    if (!reader.hasKey(key)) return std::string("none");
    return reader.getString(key, std::to_string(reader.getInt(key)));  // text, or the number
  };
  EXPECT_EQ(reopenedValue("Coin"), "8");
  EXPECT_EQ(reopenedValue("gone"), "none");
  EXPECT_EQ(reopenedValue("back"), "again");
  // The system holds frame by reference, so the next run takes the branch that sets Coin without a
  // flush.
  ++frame;
  context.world().runFrame(1.0f / 60);
  // The end of a frame alone commits nothing. The 100 waits for the flush below, which runs
  // outside a frame and writes at once.
  EXPECT_EQ(reopenedValue("Coin"), "8");
  prefs.flush();
  EXPECT_EQ(reopenedValue("Coin"), "100");
}

TEST(SqlitePrefsTest, FileUsesWriteAheadLogging) {
  PrefsTestDir dir;
  const std::string path = dir.file("prefs.sqlite3");
  { SqlitePrefs p(path); }
  // The store is closed by now. Write-ahead logging is recorded in the database file itself, so a
  // fresh connection reports it without having set it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

}  // namespace
