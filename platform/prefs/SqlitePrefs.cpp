#include "platform/prefs/SqlitePrefs.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/resources/Resources.hpp"

namespace fs = std::filesystem;

namespace plat {
namespace {

// The version of the table layout, kept in the file's user_version.
constexpr int kSchemaVersion = 1;
// Two copies of the game starting together on an empty folder may both get here: the second
// finds the table made and leaves it be.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT "
    "ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

std::string nowStamp() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

bool exists(const std::string& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

// "file:" URI of a path, for opening a file that cannot change (a read-only store).
std::string fileUri(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file:";
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += char(c);
    }
  }
  return out + "?immutable=1";
}

}  // namespace

void SqlitePrefs::StmtDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlitePrefs::SqlitePrefs(std::string path, Access access, std::string why)
    : path_(std::move(path)) {
  // Every wait of the opening together: another program holding the file never freezes the
  // start for longer.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kOpenBusyMs);
  waitUntil_ = deadline;
  std::string reason;
  if (access == Access::ReadOnly) {
    notSaving_ = std::move(why);
    // Nothing saved yet: nothing to read.
    if (!exists(path_)) return;
    if (!openReadOnly(reason)) {
      close();
      values_.clear();
      log::error("Preferences store " + path_ + " cannot be read (" + reason +
                 "); preferences are kept in memory only for this run");
    }
    return;
  }
  Opened how = open(reason, true);
  // Another copy of the game opening the same new file at the same moment holds locks that
  // SQLite does not wait for (switching the journal, making the table): try again shortly.
  for (int attempt = 1; how == Opened::Unwritable && openBusy_ && Clock::now() < deadline;
       ++attempt) {
    close();
    values_.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(5 + (attempt * 7) % 30));
    how = open(reason, true);
  }
  if (how == Opened::Ok) return;
  const bool busy = openBusy_;
  close();
  values_.clear();
  if (how == Opened::ReadOnly || how == Opened::Unwritable) {
    std::string why;
    if (openReadOnly(why)) {
      lastError_ = reason;
      // What the player finds: the progress of earlier runs, or none at all (an empty file).
      const std::string found = values_.size() ? "the saved progress is used"
                                               : "there is no saved progress in it yet";
      if (how == Opened::ReadOnly) {
        notSaving_ = reason;
        log::warn("Preferences store " + path_ + " is read-only (" + reason + "): " + found +
                  ", but changes will not be saved");
        return;
      }
      // The file may take writes again later: tried now and then, told when it works.
      retrying_ = true;
      failing_ = true;
      nextRetry_ = Clock::now() + std::chrono::milliseconds(kRetryMs);
      if (busy)
        log::warn("Preferences store " + path_ + " is held by another program (" + reason +
                  "): " + found +
                  ", but progress will not be saved until the other program lets go");
      else
        log::warn("Preferences store " + path_ + " cannot be written (" + reason +
                  (reason.find("full") == std::string::npos ? "; the disk may be full" : "") +
                  "): " + found + ", but changes cannot be saved");
      return;
    }
    close();
    values_.clear();
    readOnly_ = false;
    reason += "; " + why;
  }
  // Only a file that is no store of ours or is corrupt is damaged; anything else (held by
  // another copy of the game, unreadable, a full disk) is left as it is.
  notSaving_ = reason;
  if (how != Opened::Damaged || !exists(path_)) {
    log::error("Preferences store " + path_ + " cannot be opened (" + reason +
               "); preferences are kept in memory only for this run");
    return;
  }
  std::string aside, moveError;
  if (!moveAside(aside, moveError)) {
    notSaving_ = "the damaged store cannot be moved aside: " + moveError;
    log::error("Preferences store " + path_ + " is damaged (" + reason +
               ") and cannot be moved aside (" + moveError +
               "); preferences are kept in memory only for this run");
    return;
  }
  log::warn("Preferences store " + path_ + " is damaged (" + reason + "); moved it to " + aside +
            " and starting from defaults");
  waitUntil_ = Clock::now() + std::chrono::milliseconds(kOpenBusyMs);
  if (open(reason, true) == Opened::Ok) {
    notSaving_.clear();
    return;
  }
  close();
  values_.clear();
  notSaving_ = reason;
  log::error("Preferences store " + path_ + " cannot be created (" + reason +
             "); preferences are kept in memory only for this run");
}

SqlitePrefs::~SqlitePrefs() {
  commit();
  close();
}

namespace {

// What an SQLite failure says about the file.
int primary(int code) { return code & 0xff; }

// The file is there but takes no writes now: held by another program, a full disk, a failing
// device.
bool unwritableNow(int code) {
  return code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_IOERR ||
         code == SQLITE_FULL;
}

}  // namespace

SqlitePrefs::Opened SqlitePrefs::open(std::string& reason, bool loadValues) {
  const auto failed = [&]() {
    const int code = db_ ? primary(sqlite3_errcode(db_)) : SQLITE_CANTOPEN;
    openBusy_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
    if (reason.empty()) reason = db_ ? sqlite3_errmsg(db_) : "cannot open";
    if (code == SQLITE_NOTADB || code == SQLITE_CORRUPT) return Opened::Damaged;
    if (code == SQLITE_READONLY || code == SQLITE_PERM) return Opened::ReadOnly;
    if (unwritableNow(code)) return Opened::Unwritable;
    return Opened::Unavailable;
  };
  reason.clear();
  openBusy_ = false;
  if (!regularFiles(reason)) return Opened::Unavailable;
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (!db_) return Opened::Unavailable;
    return failed();
  }
  // Another copy of the game may hold the write lock for a moment.
  sqlite3_busy_handler(db_, &SqlitePrefs::busyWait, this);
  // Only reads until the file is known to be ours, so a foreign file is moved aside unchanged.
  std::string verdict;
  if (!pragmaText("PRAGMA quick_check", verdict, reason)) return failed();
  if (verdict != "ok") {
    reason = "integrity check failed: " + verdict;
    return Opened::Damaged;
  }
  bool fresh = false, foreign = false;
  if (!checkSchema(fresh, foreign, reason)) return foreign ? Opened::Damaged : failed();
  if (sqlite3_db_readonly(db_, "main") == 1) {
    reason = "the file cannot be written";
    return Opened::ReadOnly;
  }
  std::string mode;
  if (!pragmaText("PRAGMA journal_mode = WAL", mode, reason)) {
    // A folder where the log file cannot be made is as good as a read-only file.
    const int code = primary(sqlite3_errcode(db_));
    if (code == SQLITE_CANTOPEN || code == SQLITE_READONLY || code == SQLITE_PERM)
      return Opened::ReadOnly;
    return failed();
  }
  if (mode != "wal") {
    reason = "cannot switch to write-ahead logging";
    return Opened::ReadOnly;
  }
  if (sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      (fresh && sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK)) {
    reason = sqlite3_errmsg(db_);
    const Opened how = failed();
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return how;
  }
  const bool ok =
      prepare(begin_, "BEGIN", reason) && prepare(commit_, "COMMIT", reason) &&
      prepare(upsert_,
              "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
              reason) &&
      prepare(erase_, "DELETE FROM prefs WHERE key = ?1", reason) &&
      prepare(selectAll_, "SELECT key, value FROM prefs", reason) &&
      (!loadValues || load(reason));
  if (!ok) return failed();
  // From now on a busy file never holds up a frame: writes give up and are retried.
  sqlite3_busy_timeout(db_, kPlayBusyMs);
  return Opened::Ok;
}

bool SqlitePrefs::regularFiles(std::string& reason) const {
  // SQLite opens its files as they are: a pipe there would hold the start for ever.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string why = Resources::notRegularFile(path_ + suffix);
    if (why.empty()) continue;
    reason = fs::path(path_ + suffix).filename().string() + " is " + why;
    return false;
  }
  return true;
}

bool SqlitePrefs::openReadOnly(std::string& reason) {
  readOnly_ = true;
  if (!regularFiles(reason)) {
    close();
    values_.clear();
    return false;
  }
  // Read as it is; a file in write-ahead mode whose side files cannot be made is read as a
  // file that cannot change.
  for (int attempt = 0; attempt < 2; ++attempt) {
    close();
    values_.clear();
    const int rc =
        attempt == 0
            ? sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr)
            : sqlite3_open_v2(fileUri(path_).c_str(), &db_,
                              SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
      reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
      continue;
    }
    sqlite3_busy_handler(db_, &SqlitePrefs::busyWait, this);
    bool fresh = false, foreign = false;
    if (!checkSchema(fresh, foreign, reason)) continue;
    // Read past the locks, the file may be in the middle of another program's write.
    if (attempt == 1) {
      std::string verdict;
      if (!pragmaText("PRAGMA quick_check", verdict, reason)) continue;
      if (verdict != "ok") {
        reason = "the file is in the middle of a write (" + verdict + ")";
        continue;
      }
    }
    if (!fresh && !(prepare(selectAll_, "SELECT key, value FROM prefs", reason) && load(reason)))
      continue;
    // Everything is in memory now; the file is not touched again.
    close();
    return true;
  }
  return false;
}

bool SqlitePrefs::prepare(Stmt& stmt, const char* sql, std::string& reason) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) {
    reason = sqlite3_errmsg(db_);
    sqlite3_finalize(raw);
    return false;
  }
  stmt.reset(raw);
  return true;
}

bool SqlitePrefs::pragmaText(const char* sql, std::string& out, std::string& reason) {
  Stmt q;
  if (!prepare(q, sql, reason)) return false;
  if (sqlite3_step(q.get()) != SQLITE_ROW) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  const unsigned char* text = sqlite3_column_text(q.get(), 0);
  out = text ? reinterpret_cast<const char*>(text) : "";
  return true;
}

bool SqlitePrefs::checkSchema(bool& fresh, bool& foreign, std::string& reason) {
  Stmt q;
  if (!prepare(q,
               "SELECT (SELECT count(*) FROM sqlite_master), (SELECT user_version FROM "
               "pragma_user_version), (SELECT group_concat(name, ',') FROM "
               "pragma_table_info('prefs'))",
               reason))
    return false;
  if (sqlite3_step(q.get()) != SQLITE_ROW) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  int objects = sqlite3_column_int(q.get(), 0);
  int version = sqlite3_column_int(q.get(), 1);
  const unsigned char* cols = sqlite3_column_text(q.get(), 2);
  std::string columns = cols ? reinterpret_cast<const char*>(cols) : "";
  q.reset();
  fresh = objects == 0 && version == 0;
  if (fresh) return true;
  if (version != kSchemaVersion || columns != "key,value") {
    foreign = true;
    reason = "not a preferences table (layout version " + std::to_string(version) + ", columns '" +
             columns + "')";
    return false;
  }
  return true;
}

bool SqlitePrefs::load(std::string& reason) {
  sqlite3_stmt* s = selectAll_.get();
  int rc;
  while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    if (!k) continue;
    std::string key(k, std::size_t(sqlite3_column_bytes(s, 0)));
    int type = sqlite3_column_type(s, 1);
    sqlite3_int64 i = type == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : 0;
    if (type == SQLITE_INTEGER && i >= std::numeric_limits<int32_t>::min() &&
        i <= std::numeric_limits<int32_t>::max()) {
      values_.set(key, int32_t(i));
    } else if (type == SQLITE_TEXT) {
      const char* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      values_.set(key, std::string(text, std::size_t(sqlite3_column_bytes(s, 1))));
    } else {
      log::warn("Preferences store " + path_ + ": ignoring key \"" + key +
                "\", its value is neither a 32-bit integer nor a text (the row is kept as it is)");
    }
  }
  sqlite3_reset(s);
  if (rc != SQLITE_DONE) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  return true;
}

void SqlitePrefs::close() {
  begin_.reset();
  commit_.reset();
  upsert_.reset();
  erase_.reset();
  selectAll_.reset();
  if (db_) sqlite3_close(db_);  // rolls back an open transaction
  db_ = nullptr;
  inTransaction_ = false;
  needsRewrite_ = false;
}

bool SqlitePrefs::moveAside(std::string& aside, std::string& reason) {
  const std::string base = path_ + ".damaged-" + nowStamp();
  aside = base;
  for (int n = 2; exists(aside) || exists(aside + "-wal"); ++n)
    aside = base + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path_, aside, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // The write-ahead log belongs to the moved file: it must not be replayed into the new one.
  if (exists(path_ + "-wal")) fs::rename(path_ + "-wal", aside + "-wal", ec);
  if (exists(path_ + "-wal")) fs::remove(path_ + "-wal", ec);
  fs::remove(path_ + "-shm", ec);
  return true;
}

int32_t SqlitePrefs::getInt(std::string_view key, int32_t def) { return values_.getInt(key, def); }

std::string SqlitePrefs::getString(std::string_view key, std::string_view def) {
  return values_.getString(key, def);
}

bool SqlitePrefs::hasKey(std::string_view key) { return values_.has(key); }

std::vector<std::pair<std::string, std::string>> SqlitePrefs::entries() {
  return values_.entries();
}

void SqlitePrefs::setInt(std::string_view key, int32_t value) {
  PrefsTable::Value v = value;
  values_.set(key, v);
  change(key, &v);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
  PrefsTable::Value v = std::string(value);
  change(key, &v);
  values_.set(key, std::move(v));
}

void SqlitePrefs::deleteKey(std::string_view key) {
  if (values_.erase(key)) change(key, nullptr);
}

void SqlitePrefs::deleteAll() {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_.values()) keys.push_back(entry.first);
  values_.clear();
  for (const std::string& key : keys) change(key, nullptr);
}

void SqlitePrefs::change(std::string_view key, const PrefsTable::Value* value) {
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  if (inFrame_ && db_ && !needsRewrite_) {
    if (unwritten_.find(key) == unwritten_.end()) unwritten_.emplace(key);
    return;
  }
  write(key, value);
}

void SqlitePrefs::writeUnwritten() {
  for (const std::string& key : unwritten_) {
    const auto it = values_.values().find(key);
    write(key, it != values_.values().end() ? &it->second : nullptr);
    if (needsRewrite_) break;  // the next flush writes every changed key again
  }
  unwritten_.clear();
}

bool SqlitePrefs::beginWrite() {
  // After a failure the next flush writes the changes anew; until then only memory changes.
  if (!db_ || needsRewrite_) return false;
  if (inTransaction_) return true;
  if (!step(begin_.get())) {
    writeFailed("start a transaction");
    return false;
  }
  inTransaction_ = true;
  return true;
}

bool SqlitePrefs::step(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

void SqlitePrefs::writeFailed(const char* what) {
  lastError_ = sqlite3_errmsg(db_);
  // Told once per spell of failures: a store held by another program fails at every flush.
  if (!failing_)
    log::error("Preferences store " + path_ + ": cannot " + what + " (" + lastError_ +
               "); the values are kept and written again at the next flush");
  failing_ = true;
  needsRewrite_ = true;
  inTransaction_ = !sqlite3_get_autocommit(db_);
}

void SqlitePrefs::write(std::string_view key, const PrefsTable::Value* value) {
  if (!beginWrite()) return;
  sqlite3_stmt* s = value ? upsert_.get() : erase_.get();
  // Keys and values are bound, never part of the SQL text.
  sqlite3_bind_text(s, 1, key.data(), int(key.size()), SQLITE_STATIC);
  if (value) {
    if (const int32_t* i = std::get_if<int32_t>(value))
      sqlite3_bind_int(s, 2, *i);
    else {
      const std::string& text = std::get<std::string>(*value);
      sqlite3_bind_text(s, 2, text.data(), int(text.size()), SQLITE_STATIC);
    }
  }
  if (!step(s)) writeFailed(value ? "write a key" : "delete a key");
}

void SqlitePrefs::flush() {
  if (inFrame_) {
    flushAsked_ = true;
    return;
  }
  commit();
}

void SqlitePrefs::frameBegan() { inFrame_ = true; }

void SqlitePrefs::frameEnded() {
  inFrame_ = false;
  if (flushAsked_) commit();
}

void SqlitePrefs::commit() {
  flushAsked_ = false;
  if (!db_ && retrying_ && !dirty_.empty() && Clock::now() >= nextRetry_) retryOpen(kPlayBusyMs);
  if (!db_) return;
  if (needsRewrite_) {
    unwritten_.clear();  // all of them are among the keys written again
    rewrite();
    return;
  }
  writeUnwritten();
  if (needsRewrite_) return;
  if (!inTransaction_) return;
  if (step(commit_.get())) {
    inTransaction_ = false;
    dirty_.clear();
    savedAgain();
    return;
  }
  // A busy file keeps the transaction open for the next flush; anything else rolled it back.
  writeFailed("save");
}

bool SqlitePrefs::rewrite() {
  needsRewrite_ = false;
  if (!beginWrite()) return false;
  bool ok = true;
  for (const std::string& key : dirty_) {
    const auto it = values_.values().find(key);
    write(key, it != values_.values().end() ? &it->second : nullptr);
    ok = !needsRewrite_;
    if (!ok) break;
  }
  if (ok && step(commit_.get())) {
    inTransaction_ = false;
    dirty_.clear();
    savedAgain();
    return true;
  }
  if (!needsRewrite_) writeFailed("save");
  return false;
}

void SqlitePrefs::retryOpen(int waitMs) {
  const Clock::time_point now = Clock::now();
  nextRetry_ = now + std::chrono::milliseconds(kRetryMs);
  waitUntil_ = now + std::chrono::milliseconds(waitMs);
  std::string reason;
  if (open(reason, false) != Opened::Ok) {
    close();
    if (!reason.empty()) lastError_ = reason;
    return;
  }
  // The values in memory are the game's; its changes since the opening are written next.
  readOnly_ = false;
  retrying_ = false;
  needsRewrite_ = true;
}

int SqlitePrefs::busyWait(void* self, int) {
  const Clock::time_point until = static_cast<SqlitePrefs*>(self)->waitUntil_;
  const Clock::time_point now = Clock::now();
  if (now >= until) return 0;
  std::this_thread::sleep_for(
      std::min<Clock::duration>(until - now, std::chrono::milliseconds(2)));
  return 1;
}

void SqlitePrefs::savedAgain() {
  lastError_.clear();
  if (!failing_) return;
  failing_ = false;
  log::info("Preferences store " + path_ + ": saved again");
}

std::string SqlitePrefs::unsavedReason() const {
  if (dirty_.empty()) return {};
  if (!lastError_.empty()) return lastError_;
  if (!notSaving_.empty()) return notSaving_;
  return readOnly_ ? "the store is only read" : "not flushed";
}

bool SqlitePrefs::flushAtExit(std::string& error) {
  flushAsked_ = false;
  inFrame_ = false;
  if (!db_) {
    // Memory only or read-only: said when the store was opened, and a failure all the same
    // when the game changed anything. A held file or a full disk gets one more try.
    if (dirty_.empty()) return true;
    if (retrying_) {
      nextRetry_ = {};
      commit();
      if (!unsaved()) return true;
    }
  } else {
    sqlite3_busy_timeout(db_, kExitBusyMs);
    commit();
    if (db_) sqlite3_busy_timeout(db_, kPlayBusyMs);
    if (!unsaved()) return true;
  }
  error = "Preferences store " + path_ + ": the last changes could not be saved (" +
          unsavedReason() + ")";
  return false;
}

}  // namespace plat
