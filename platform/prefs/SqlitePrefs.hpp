#pragma once
// The preferences store on disk: one SQLite table in WAL mode with synchronous NORMAL.
// Writes go into an open transaction and a flush commits it, so a killed process loses only
// what it never flushed and the file stays sound. Flushes asked during a frame are committed
// once, when the frame ends; the keys changed during a frame are written then too, each once
// with its last value (a battle frame sets the coins at every kill). Reads come from an
// in-memory copy.
//
// The store writes only the keys the game itself set or deleted: a row it cannot read (a 64-bit
// or real value) or one another program wrote stays as it is, even when a failed write makes
// the store write its changes again.
//
// A damaged file (not a database, corrupt, or not our table) is moved aside (logged) and the
// store starts empty. Anything at the path, or at its journal's, that is not a regular file (a
// pipe, a device, a folder) is never opened: the values then live in memory. A file that can be read but not written is read and kept as it is: a
// read-only file, a full disk, another program holding the file for longer than the opening
// waits (about 2 s in all). Changes then live in memory, said once; for a full disk and a held
// file the store keeps trying to write them in the background. A store another program holds
// busy during play never stalls a frame: a write or commit gives up after a few milliseconds
// and the next flush tries again.
#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsTable.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

class SqlitePrefs : public Prefs {
 public:
  // ReadOnly: reads the file and never writes it; `why` is the reason changes are not saved.
  enum class Access { ReadWrite, ReadOnly };
  explicit SqlitePrefs(std::string path, Access access = Access::ReadWrite,
                       std::string why = "the store is only read");
  // Commits what was flushed.
  ~SqlitePrefs() override;
  SqlitePrefs(const SqlitePrefs&) = delete;
  SqlitePrefs& operator=(const SqlitePrefs&) = delete;

  int32_t getInt(std::string_view key, int32_t def = 0) override;
  std::string getString(std::string_view key, std::string_view def = "") override;
  void setInt(std::string_view key, int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  // Deletes every key the game knows (loaded or set); rows it does not own stay.
  void deleteAll() override;
  void flush() override;
  void frameBegan() override;
  void frameEnded() override;
  bool flushAtExit(std::string& error) override;
  std::vector<std::pair<std::string, std::string>> entries() override;

  const std::string& path() const { return path_; }
  // False while no file is open for writing: the values then live in memory.
  bool persistent() const { return db_ != nullptr; }
  // True when the file could be read but not written: changes are not saved (for a held file
  // or a full disk: not until a background attempt succeeds).
  bool readOnly() const { return readOnly_; }
  // True while changes the game made are not yet committed to the file.
  bool unsaved() const { return !dirty_.empty(); }
  // Why the last changes are not saved, for the player (empty when nothing is pending).
  std::string unsavedReason() const;

  // How long a write waits for another program's lock: during play, at the opening (all the
  // opening's waits together) and at exit.
  static constexpr int kPlayBusyMs = 4;
  static constexpr int kOpenBusyMs = 2000;
  static constexpr int kExitBusyMs = 5000;
  // How often a store that cannot be written tries again, at most.
  static constexpr int kRetryMs = 1000;

 private:
  struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const;
  };
  using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;
  using Clock = std::chrono::steady_clock;

  // Unwritable: the file is there but cannot take writes now (held by another program past
  // the opening's wait, a full disk or a failing device).
  enum class Opened { Ok, Damaged, ReadOnly, Unwritable, Unavailable };
  // `loadValues` false: a connection made again later keeps the values in memory.
  Opened open(std::string& reason, bool loadValues);
  bool openReadOnly(std::string& reason);
  // True when the file and its side files are regular files or not there; otherwise false
  // with the reason.
  bool regularFiles(std::string& reason) const;
  // Accepts an empty file (`fresh`: the table is still to be made) or our own table.
  bool checkSchema(bool& fresh, bool& foreign, std::string& reason);
  bool prepare(Stmt& stmt, const char* sql, std::string& reason);
  // The first column of the first row of a fixed query.
  bool pragmaText(const char* sql, std::string& out, std::string& reason);
  bool load(std::string& reason);
  void close();
  bool moveAside(std::string& aside, std::string& reason);
  // Waits for other programs' locks until `waitUntil_`.
  static int busyWait(void* self, int count);
  // Records a change of the game's own key and writes it (during a frame: at its commit).
  void change(std::string_view key, const PrefsTable::Value* value);
  // Writes the keys changed during frames since the last commit, with their values now.
  void writeUnwritten();
  // Writes one change into the open transaction (opening it first).
  void write(std::string_view key, const PrefsTable::Value* value);
  bool beginWrite();
  bool step(sqlite3_stmt* stmt);
  void writeFailed(const char* what);
  void savedAgain();
  // Commits now what was flushed.
  void commit();
  // Writes the game's changes since the last commit again (upserts and deletes of its own
  // keys only) and commits; used after a failure left the file behind the values in memory.
  bool rewrite();
  // A store that could be read but not written: tries to open it for writing again.
  void retryOpen(int waitMs);

  std::string path_;
  sqlite3* db_ = nullptr;
  Stmt begin_, commit_, upsert_, erase_, selectAll_;
  PrefsTable values_;
  // The keys the game set or deleted since the last commit.
  std::set<std::string, std::less<>> dirty_;
  // Of those, the ones changed during a frame and not yet written into the transaction.
  std::set<std::string, std::less<>> unwritten_;
  bool inTransaction_ = false;
  bool needsRewrite_ = false;
  bool readOnly_ = false;
  // The file was read but cannot be written now: writing is tried again now and then.
  bool retrying_ = false;
  // The last opening failed on a lock held by another connection.
  bool openBusy_ = false;
  // Why the file is behind the values in memory, for the player.
  std::string lastError_;
  // Why changes are never saved in this run (read-only or memory only); empty when they are.
  std::string notSaving_;
  Clock::time_point nextRetry_{};
  // A frame is running: flushes wait for its end.
  bool inFrame_ = false;
  bool flushAsked_ = false;
  Clock::time_point waitUntil_{};
  // Set while the file refuses writes, so that a long spell of failures is told once.
  bool failing_ = false;
};

}  // namespace plat
