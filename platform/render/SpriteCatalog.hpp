#pragma once
// The sprites by name: placeholder shapes from assets/sprites/catalog.json
//   {"sprites": {"name": {"shape": "circle", "color": "#rrggbb", "label": "A",
//                         "size": [w, h], "pivot": [x, y]}}}
// with `size` in world units at scale 1 (default 1 × 1) and `pivot` from the lower left, 0..1
// (default the centre).
// and sprites that code adds at run time (made from textures). A name the catalog lacks gives a
// grey placeholder of the default size, with one warning per name. One catalog per process
// context (Context::single), read on first use.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/Sprite.hpp"

namespace plat {

class SpriteCatalog {
 public:
  static SpriteCatalog& get();
  // The largest width or height an entry may give, in world units: the whole battle view is
  // about 19 wide, so anything near this is a typing error, and far beyond it a size that
  // breaks the bounds and the culling.
  static constexpr float kMostSize = 10000.0f;

  // The sprite of that name (never null: a placeholder when unknown). Empty name: null.
  std::shared_ptr<const Sprite> find(std::string_view name);
  bool contains(std::string_view name);
  // Adds or replaces a sprite under its name.
  void add(std::shared_ptr<const Sprite> sprite);
  std::vector<std::string> names();

  // Reads a catalog text (replacing what was read before; added sprites stay). Entries with
  // errors are skipped with a message naming the file and the entry; false when the whole text
  // is unusable.
  bool loadText(std::string_view text, std::string_view fileName = "assets/sprites/catalog.json");

 private:
  void ensureLoaded();
  std::shared_ptr<const Sprite> placeholder(std::string_view name);

  bool loaded_ = false;
  std::unordered_map<std::string, std::shared_ptr<const Sprite>> fromFile_, added_, missing_;
};

}  // namespace plat
