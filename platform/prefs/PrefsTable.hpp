#pragma once
// The values of a preferences store held in memory: integers and strings by key. Both stores
// keep one (the SQLite store as its read cache), so reads never touch the disk.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace plat {

class PrefsTable {
 public:
  using Value = std::variant<int32_t, std::string>;
  using Map = std::map<std::string, Value, std::less<>>;

  // A key holding a value of the other kind reads as absent for that kind (gives the default).
  int32_t getInt(std::string_view key, int32_t def) const;
  std::string getString(std::string_view key, std::string_view def) const;
  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void set(std::string_view key, Value value);
  // True when the key was there.
  bool erase(std::string_view key);
  void clear() { values_.clear(); }
  std::size_t size() const { return values_.size(); }
  const Map& values() const { return values_; }
  // Every key with its value as text, sorted by key.
  std::vector<std::pair<std::string, std::string>> entries() const;

 private:
  Map values_;
};

}  // namespace plat
