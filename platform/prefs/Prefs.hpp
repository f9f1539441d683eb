#pragma once
// The key-value preferences store of integers and strings. Writes are visible at once;
// `flush` commits them. A crash loses only what was never flushed.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plat {

class Prefs {
 public:
  virtual ~Prefs() = default;
  virtual int32_t getInt(std::string_view key, int32_t def = 0) = 0;
  virtual std::string getString(std::string_view key, std::string_view def = "") = 0;
  virtual void setInt(std::string_view key, int32_t value) = 0;
  virtual void setString(std::string_view key, std::string_view value) = 0;
  virtual bool hasKey(std::string_view key) = 0;
  virtual void deleteKey(std::string_view key) = 0;
  virtual void deleteAll() = 0;
  virtual void flush() = 0;
  // The frame loop's bounds: a store may keep the flushes asked during a frame and commit them
  // together when the frame ends (what was flushed before the end of the last finished frame
  // survives a killed process). Outside a frame a flush commits at once.
  virtual void frameBegan() {}
  virtual void frameEnded() {}
  // The last flush before the program ends: may wait longer for a busy store. False, with the
  // reason in `error`, when changes could not be saved.
  virtual bool flushAtExit(std::string& error) {
    (void)error;
    flush();
    return true;
  }
  // Every key with its value as text, sorted by key (for the developer overlay).
  virtual std::vector<std::pair<std::string, std::string>> entries() = 0;
};

}  // namespace plat
