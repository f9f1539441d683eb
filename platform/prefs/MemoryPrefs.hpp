#pragma once
// The in-memory preferences store used by tests. It keeps what was flushed apart from what was
// written since, counts flushes, and can simulate a restart of the process (a kill), which drops
// every write since the last flush.
#include "platform/prefs/Prefs.hpp"
#include "platform/prefs/PrefsTable.hpp"

namespace plat {

class MemoryPrefs : public Prefs {
 public:
  int32_t getInt(std::string_view key, int32_t def = 0) override;
  std::string getString(std::string_view key, std::string_view def = "") override;
  void setInt(std::string_view key, int32_t value) override;
  void setString(std::string_view key, std::string_view value) override;
  bool hasKey(std::string_view key) override;
  void deleteKey(std::string_view key) override;
  void deleteAll() override;
  void flush() override;
  std::vector<std::pair<std::string, std::string>> entries() override;

  int flushCount() const { return flushCount_; }
  // True when something was written (set or deleted) since the last flush.
  bool dirty() const { return dirty_; }
  // Back to the state of the last flush, as after a kill and a new start.
  void simulateRestart();

 private:
  PrefsTable current_;
  PrefsTable flushed_;
  int flushCount_ = 0;
  bool dirty_ = false;
};

}  // namespace plat
