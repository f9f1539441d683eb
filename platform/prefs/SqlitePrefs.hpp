#pragma once
// The preferences store on disk: one SQLite table in WAL mode with synchronous NORMAL.
// Writes go into an open transaction at once and `flush` commits it, so a killed process loses
// only what it never flushed and the file stays sound. Reads come from an in-memory copy.
// A damaged file (not a database, corrupt, or not our table) is moved aside (logged) and the
// store starts empty. A file that only cannot be written (read-only) is read and kept as it is:
// changes then live in memory, said once. A store another program holds busy never stalls a
// frame: a write or flush gives up after a few milliseconds and the next flush tries again.
#include <memory>
#include <string>

#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsTable.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class SqlitePrefs : public Prefs {
 public:
  explicit SqlitePrefs(std::string path);
  // Flushes.
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int32_t getInt(std::string_view key, int32_t def = 0) override;
  std::string getString(std::string_view key, std::string_view def = "") override;
  void setInt(std::string_view key, int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override;
  bool flushAtExit(std::string& error) override;
  std::vector<std::pair<std::string, std::string>> entries() override;

  const std::string& path() const { return path_; }
  // False when no file could be opened at all: the values then live in memory for this run.
  bool persistent() const { return db_ != nullptr; }
  // True when the file could be read but not written: changes are not saved.
  bool readOnly() const { return readOnly_; }
  // True while changes wait for a flush that could write them.
  bool unsaved() const { return inTransaction_ || needsRewrite_; }

  // How long a write waits for another program's lock: during play, at the opening and at exit.
  static constexpr int kPlayBusyMs = 4;
  static constexpr int kOpenBusyMs = 2000;
  static constexpr int kExitBusyMs = 5000;

 private:
  struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

  enum class Opened { Ok, Damaged, ReadOnly, Unavailable };
  Opened open(std::string& reason);
  bool openReadOnly(std::string& reason);
  // Accepts an empty file (`fresh`: the table is still to be made) or our own table.
  bool checkSchema(bool& fresh, bool& foreign, std::string& reason);
  bool prepare(Stmt& stmt, const char* sql, std::string& reason);
  // The first column of the first row of a fixed query.
  bool pragmaText(const char* sql, std::string& out, std::string& reason);
  bool load(std::string& reason);
  void close();
  bool moveAside(std::string& aside, std::string& reason);
  // Writes one change into the open transaction (opening it first).
  void write(std::string_view key, const PrefsTable::Value* value);
  bool beginWrite();
  bool step(sqlite3_stmt* stmt);
  void writeFailed(const char* what);
  void savedAgain();
  // Replaces the table's rows with the in-memory values and commits; used after a failure
  // left the file behind the values in memory.
  bool rewrite();

  std::string path_;
  sqlite3* db_ = nullptr;
  Stmt begin_, commit_, upsert_, erase_, eraseAll_, selectAll_;
  PrefsTable values_;
  bool inTransaction_ = false;
  bool needsRewrite_ = false;
  bool readOnly_ = false;
  // The last opening failed on a lock held by another connection.
  bool openBusy_ = false;
  // Set while the file refuses writes, so that a long spell of failures is told once.
  bool failing_ = false;
};

}  // namespace plat
