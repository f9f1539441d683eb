#pragma once
// The sorting layers, back to front: the "sortingLayers" list of assets/project.json, or just
// "Default" when the project names none. A renderer in a layer that is not in the list draws
// in "Default" (one warning per name). One list per process context, read on first use.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace plat {

class SortingLayers {
 public:
  static SortingLayers& get();

  const std::vector<std::string>& names();
  // Position in the list (0 = drawn first); the index of "Default" for unknown names.
  int indexOf(std::string_view name);
  bool contains(std::string_view name);
  // Replaces the list (tests, tools). "Default" is added at the front when missing.
  void set(std::vector<std::string> names);
  // Changes whenever the list does (no two lists share a number), so positions can be kept.
  uint32_t version() const { return version_; }

 private:
  void ensureLoaded();
  bool loaded_ = false;
  uint32_t version_ = 0;
  std::vector<std::string> names_;
  int defaultIndex_ = 0;
  std::unordered_set<std::string> warned_;
};

}  // namespace plat
