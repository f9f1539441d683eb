#pragma once
// The preferences store on disk: one SQLite table in WAL mode with synchronous NORMAL.
// Writes go into an open transaction at once and `flush` commits it, so a killed process loses
// only what it never flushed and the file stays sound. Reads come from an in-memory copy.
// A file that cannot be opened or is damaged is moved aside (logged) and the store starts empty.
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
  std::vector<std::pair<std::string, std::string>> entries() override;

  const std::string& path() const { return path_; }
  // False when no file could be opened at all: the values then live in memory for this run.
  bool persistent() const { return db_ != nullptr; }

 private:
  struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

  bool open(std::string& reason);
  // Accepts an empty file (`fresh`: the table is still to be made) or our own table.
  bool checkSchema(bool& fresh, std::string& reason);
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
  // Replaces the table's rows with the in-memory values and commits; used after a failure
  // left the file behind the values in memory.
  bool rewrite();

  std::string path_;
  sqlite3* db_ = nullptr;
  Stmt begin_, commit_, upsert_, erase_, eraseAll_, selectAll_;
  PrefsTable values_;
  bool inTransaction_ = false;
  bool needsRewrite_ = false;
};

}  // namespace plat
