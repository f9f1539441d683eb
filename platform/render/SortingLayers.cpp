/*
 * Keeps the layer names in draw order and turns a name into its position. The queries load the
 * project's list on first use, and both that load and outside callers put the list in place
 * through `set`. `version()` loads nothing and stays 0 until the first `set`.
 */
#include "platform/render/SortingLayers.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

namespace plat {

SortingLayers& SortingLayers::get() { return Context::current().single<SortingLayers>(); }

void SortingLayers::ensureLoaded() {
  if (loaded_) return;
  // Set before reading, so a failed read is not tried again; the list is then just "Default".
  loaded_ = true;
  std::vector<std::string> list;
  const std::string file = Resources::displayName("project.json");
  nlohmann::json j;
  std::string error;
  if (auto text = Resources::loadText("project.json", error); text && !parseJson(*text, j, error))
    log::error(file + ": " + error);
  if (j.is_object() && j.contains("sortingLayers")) {
    const auto& l = j["sortingLayers"];
    // One bad entry rejects the whole list, since leaving it out would shift the positions after
    // it.
    bool good = l.is_array();
    if (good)
      for (const auto& e : l) good = good && e.is_string() && !e.get<std::string>().empty();
    if (good) {
      for (const auto& e : l) list.push_back(e.get<std::string>());
    } else {
      log::error(file + ": /sortingLayers: expected a list of layer names");
    }
  }
  set(std::move(list));
}

void SortingLayers::set(std::vector<std::string> names) {
  // Shared by all instances, so lists of different contexts get different numbers too.
  static uint32_t versions = 0;
  version_ = ++versions;
  loaded_ = true;
  names_.clear();
  for (auto& n : names)
    if (std::find(names_.begin(), names_.end(), n) == names_.end()) names_.push_back(n);
  auto it = std::find(names_.begin(), names_.end(), "Default");
  // {"Back", "Back", "Front"} becomes Default, Back, Front with default index 0; {"Back",
  // "Default"} stays as it is with index 1.
  if (it == names_.end()) it = names_.insert(names_.begin(), "Default");
  defaultIndex_ = int(it - names_.begin());
  warned_.clear();
}

const std::vector<std::string>& SortingLayers::names() {
  ensureLoaded();
  return names_;
}

bool SortingLayers::contains(std::string_view name) {
  ensureLoaded();
  return std::find(names_.begin(), names_.end(), name) != names_.end();
}

int SortingLayers::indexOf(std::string_view name) {
  ensureLoaded();
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) return int(it - names_.begin());
  if (warned_.insert(std::string(name)).second)
    log::warn("sorting layer \"" + std::string(name) + "\" does not exist: drawn in Default");
  return defaultIndex_;
}

}  // namespace plat
