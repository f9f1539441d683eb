#include "platform/prefs/SqlitePrefs.hpp"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/core/Log.hpp"

namespace fs = std::filesystem;

namespace plat {
namespace {

// The version of the table layout, kept in the file's user_version.
constexpr int kSchemaVersion = 1;
constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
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

}  // namespace

void SqlitePrefs::StmtDeleter::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

SqlitePrefs::SqlitePrefs(std::string path) : path_(std::move(path)) {
  std::string reason;
  if (open(reason)) return;
  const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
  close();
  values_.clear();
  // A file held by another copy of the game, or a full disk, is not damaged: leave it be.
  const bool sound =
      code == SQLITE_BUSY || code == SQLITE_LOCKED || code == SQLITE_FULL || code == SQLITE_NOMEM;
  if (sound || !exists(path_)) {
    log::error("Preferences store " + path_ + " cannot be opened (" + reason +
               "); preferences are kept in memory only for this run");
    return;
  }
  std::string aside, moveError;
  if (!moveAside(aside, moveError)) {
    log::error("Preferences store " + path_ + " is damaged (" + reason +
               ") and cannot be moved aside (" + moveError +
               "); preferences are kept in memory only for this run");
    return;
  }
  log::warn("Preferences store " + path_ + " is damaged (" + reason + "); moved it to " + aside +
            " and starting from defaults");
  if (open(reason)) return;
  close();
  values_.clear();
  log::error("Preferences store " + path_ + " cannot be created (" + reason +
             "); preferences are kept in memory only for this run");
}

SqlitePrefs::~SqlitePrefs() {
  flush();
  close();
}

bool SqlitePrefs::open(std::string& reason) {
  int rc =
      sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    return false;
  }
  // Another copy of the game may hold the write lock for a moment.
  sqlite3_busy_timeout(db_, 2000);
  // Only reads until the file is known to be ours, so a foreign file is moved aside unchanged.
  std::string verdict;
  if (!pragmaText("PRAGMA quick_check", verdict, reason)) return false;
  if (verdict != "ok") {
    reason = "integrity check failed: " + verdict;
    return false;
  }
  bool fresh = false;
  if (!checkSchema(fresh, reason)) return false;
  std::string mode;
  if (!pragmaText("PRAGMA journal_mode = WAL", mode, reason)) return false;
  if (mode != "wal") {
    reason = "cannot switch to write-ahead logging";
    return false;
  }
  if (sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      (fresh && sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr) != SQLITE_OK)) {
    reason = sqlite3_errmsg(db_);
    return false;
  }
  return prepare(begin_, "BEGIN", reason) && prepare(commit_, "COMMIT", reason) &&
         prepare(upsert_,
                 "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                 reason) &&
         prepare(erase_, "DELETE FROM prefs WHERE key = ?1", reason) &&
         prepare(eraseAll_, "DELETE FROM prefs", reason) &&
         prepare(selectAll_, "SELECT key, value FROM prefs", reason) && load(reason);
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

bool SqlitePrefs::checkSchema(bool& fresh, std::string& reason) {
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
                "\", its value is neither a 32-bit integer nor a text");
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
  eraseAll_.reset();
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
  write(key, &v);
}

void SqlitePrefs::setString(std::string_view key, std::string_view value) {
  PrefsTable::Value v = std::string(value);
  write(key, &v);
  values_.set(key, std::move(v));
}

void SqlitePrefs::deleteKey(std::string_view key) {
  if (values_.erase(key)) write(key, nullptr);
}

void SqlitePrefs::deleteAll() {
  values_.clear();
  if (!beginWrite()) return;
  if (!step(eraseAll_.get())) writeFailed("delete every key");
}

bool SqlitePrefs::beginWrite() {
  // After a failure the next flush writes everything anew; until then only memory changes.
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
  log::error("Preferences store " + path_ + ": cannot " + what + " (" + sqlite3_errmsg(db_) +
             "); will write every value again at the next flush");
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
  if (!db_) return;
  if (needsRewrite_) {
    rewrite();
    return;
  }
  if (!inTransaction_) return;
  if (step(commit_.get())) {
    inTransaction_ = false;
    return;
  }
  // A busy file keeps the transaction open for the next flush; anything else rolled it back.
  writeFailed("save");
}

bool SqlitePrefs::rewrite() {
  needsRewrite_ = false;
  if (!beginWrite()) return false;
  bool ok = step(eraseAll_.get());
  for (const auto& [key, value] : values_.values()) {
    if (!ok) break;
    write(key, &value);
    ok = !needsRewrite_;
  }
  if (ok && step(commit_.get())) {
    inTransaction_ = false;
    return true;
  }
  if (!needsRewrite_) writeFailed("save");
  return false;
}

}  // namespace plat
