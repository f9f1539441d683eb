/*
 * Applies writes to current_ at once and copies the whole table to flushed_ on flush, which is the
 * copy simulateRestart() brings back; both of these clear the dirty mark that writes set.
 */
#include "platform/prefs/MemoryPrefs.hpp"

namespace plat {

int32_t MemoryPrefs::getInt(std::string_view key, int32_t def) { return current_.getInt(key, def); }

std::string MemoryPrefs::getString(std::string_view key, std::string_view def) {
  return current_.getString(key, def);
}

void MemoryPrefs::setInt(std::string_view key, int32_t value) {
  current_.set(key, value);
  dirty_ = true;
}

void MemoryPrefs::setString(std::string_view key, std::string_view value) {
  current_.set(key, std::string(value));
  dirty_ = true;
}

bool MemoryPrefs::hasKey(std::string_view key) { return current_.has(key); }

// Marks the store dirty even when the key was absent.
void MemoryPrefs::deleteKey(std::string_view key) {
  current_.erase(key);
  dirty_ = true;
}

void MemoryPrefs::deleteAll() {
  current_.clear();
  dirty_ = true;
}

void MemoryPrefs::flush() {
  flushed_ = current_;
  dirty_ = false;
  ++flushCount_;
}

std::vector<std::pair<std::string, std::string>> MemoryPrefs::entries() {
  return current_.entries();
}

// Before the first flush this leaves an empty table; flushCount_ is kept.
void MemoryPrefs::simulateRestart() {
  current_ = flushed_;
  dirty_ = false;
}

}  // namespace plat
