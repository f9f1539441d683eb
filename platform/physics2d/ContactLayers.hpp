#pragma once
// Which object layers make contacts with which: the "contactLayers" table of
// assets/project.json. One table per process context, read on first use; every pair of layers
// meets unless the table says otherwise.
//
//   "contactLayers": {
//     "names": { "EnemyShot": 8, "Castle": 9 },   // object layer numbers (0..31) by name
//     "meets": { "EnemyShot": ["Castle"] }         // a listed layer meets only these
//   }
//
// A pair of layers meets when each is in the other's list (a layer without a list meets every
// layer), so "EnemyShot" above meets "Castle" and no other layer, itself included. A malformed
// table is reported and ignored (every layer meets every layer).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class ContactLayers {
 public:
  static ContactLayers& get();

  // For each layer the layers it meets, as bits (1 << layer); symmetric.
  const std::array<uint32_t, 32>& masks();
  // The layer of that name, or -1.
  int layerNamed(std::string_view name);
  // Replaces the table from the text of a "contactLayers" value (tests, tools); returns the
  // complaint ("" when it was taken; a refused table leaves every layer meeting every one).
  std::string parse(std::string_view json);
  // Changes whenever the table does.
  uint32_t version() const { return version_; }

 private:
  void ensureLoaded();
  bool loaded_ = false;
  uint32_t version_ = 0;
  std::array<uint32_t, 32> masks_{};
  std::vector<std::pair<std::string, int>> names_;
};

}  // namespace plat
