/*
 * Finds keys by string_view through the map's transparent comparator, without building a
 * std::string, and checks the kind of the stored variant on each read, so nothing is converted
 * between integers and text.
 */
#include "platform/prefs/PrefsTable.hpp"

namespace plat {

int32_t PrefsTable::getInt(std::string_view key, int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int32_t* v = std::get_if<int32_t>(&it->second);
  return v ? *v : def;
}

std::string PrefsTable::getString(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

// Replacing a value may change its kind: after 5, then the text "x", under one key, getInt gives
// the default.
void PrefsTable::set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end())
    it->second = std::move(value);
  else
    values_.emplace(std::string(key), std::move(value));
}

bool PrefsTable::erase(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return false;
  values_.erase(it);
  return true;
}

std::vector<std::pair<std::string, std::string>> PrefsTable::entries() const {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) {
    // The kind is lost here: the integer 5 and the text "5" come out alike.
    if (const int32_t* i = std::get_if<int32_t>(&value))
      out.emplace_back(key, std::to_string(*i));
    else
      out.emplace_back(key, std::get<std::string>(value));
  }
  return out;
}

}  // namespace plat
