/*
 * Looks sprites up by name in three maps: those added by code, then those read from the catalog
 * file, then the placeholders made for names found in neither. The first query reads the file,
 * unless `loadText` has already supplied a text. Each file entry is read into a fresh sprite and
 * kept only when all of it is good. Sprites are handed out as shared pointers, so one already in
 * use outlives its removal from the maps.
 */
#include "platform/render/SpriteCatalog.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

namespace plat {

namespace {

// Names must match exactly, case included. There is none for `SpriteShape::Texture`, so a catalog
// entry cannot ask for that shape.
bool parseShape(std::string_view s, SpriteShape& out) {
  // The names the desktop's placeholder painter knows, with their synonyms.
  static const std::pair<const char*, SpriteShape> kShapes[] = {
      {"rect", SpriteShape::Rect},         {"box", SpriteShape::Rect},
      {"square", SpriteShape::Rect},       {"roundbox", SpriteShape::RoundRect},
      {"rounded", SpriteShape::RoundRect}, {"circle", SpriteShape::Circle},
      {"round", SpriteShape::Circle},      {"disc", SpriteShape::Circle},
      {"triangle", SpriteShape::Triangle}, {"diamond", SpriteShape::Diamond},
      {"arrow", SpriteShape::Arrow},       {"missile", SpriteShape::Arrow},
      {"star", SpriteShape::Star},         {"burst", SpriteShape::Star},
      {"hexagon", SpriteShape::Hexagon}};
  for (auto& [name, shape] : kShapes)
    if (s == name) {
      out = shape;
      return true;
    }
  return false;
}

bool readColor(const nlohmann::json& j, Color& out) {
  if (j.is_string()) return Color::parseHex(j.get<std::string>().c_str(), out);
  if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  // Without a fourth number the colour is opaque: [1, 0.5, 0] gets alpha 1.
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() > 3 ? j[3].get<float>() : 1.0f};
  return true;
}

// Two finite numbers, each within [least, most].
bool readPair(const nlohmann::json& j, Vec2& out, double least, double most) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  const double x = j[0].get<double>(), y = j[1].get<double>();
  // Comparisons with a NaN are false, so it is refused too.
  if (!(x >= least && x <= most && y >= least && y <= most)) return false;
  // Narrowed only after the range check, so a number too large for a float, such as 1e300, is
  // refused before the cast.
  out = {float(x), float(y)};
  return true;
}

// An error text, empty when the entry is good.
std::string readEntry(const std::string& name, const nlohmann::json& e, Sprite& s) {
  // Keys that are absent leave the defaults of `Sprite` in place. The first bad key ends the
  // reading with `s` partly filled, so the caller must drop it on an error.
  if (!e.is_object()) return "expected an object";
  s.name = name;
  if (auto it = e.find("shape"); it != e.end())
    if (!it->is_string() || !parseShape(it->get<std::string>(), s.shape))
      return "shape: expected rect, roundbox, circle, triangle, diamond, arrow, star or hexagon";
  // Both spellings are accepted; when an entry has both, "colour" is read last and wins.
  for (const char* key : {"color", "colour"})
    if (auto it = e.find(key); it != e.end())
      if (!readColor(*it, s.color))
        return std::string(key) + ": expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
  if (auto it = e.find("label"); it != e.end()) {
    if (!it->is_string()) return "label: expected a string";
    s.label = it->get<std::string>();
  }
  if (auto it = e.find("size"); it != e.end())
    if (!readPair(*it, s.size, 0, SpriteCatalog::kMostSize))
      return "size: expected [width, height], each from 0 to " +
             std::to_string(int(SpriteCatalog::kMostSize)) + ", got " + jsonExcerpt(*it);
  // The pivot may lie outside the sprite, within reason.
  if (auto it = e.find("pivot"); it != e.end())
    if (!readPair(*it, s.pivot, -SpriteCatalog::kMostSize, SpriteCatalog::kMostSize))
      return "pivot: expected [x, y], each from -" +
             std::to_string(int(SpriteCatalog::kMostSize)) + " to " +
             std::to_string(int(SpriteCatalog::kMostSize)) + ", got " + jsonExcerpt(*it);
  return {};
}

}  // namespace

SpriteCatalog& SpriteCatalog::get() { return Context::current().single<SpriteCatalog>(); }

void SpriteCatalog::ensureLoaded() {
  if (loaded_) return;
  // Set before reading, so a missing file is warned of once and not looked for again at every
  // query.
  loaded_ = true;
  std::string path = Resources::spriteCatalogPath();
  std::string error;
  auto text = Resources::loadText(path, error);
  if (!text) {
    log::warn(Resources::displayName(path) + ": " + error + ": every sprite is a placeholder");
    return;
  }
  loadText(*text, Resources::displayName(path));
}

bool SpriteCatalog::loadText(std::string_view text, std::string_view fileName) {
  // A text given before the first query also counts as the load, so `ensureLoaded` will not read
  // the file over it.
  loaded_ = true;
  // Cleared before parsing: when this returns false, the sprites of the previous text are gone as
  // well. Forgetting the placeholders lets names that are still unknown warn again.
  fromFile_.clear();
  missing_.clear();
  nlohmann::json j;
  std::string error;
  const std::string file(fileName);
  if (!parseJson(text, j, error)) {
    log::error(file + ": " + error);
    return false;
  }
  if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_object()) {
    log::error(file + ": expected {\"sprites\": {name: {...}}}");
    return false;
  }
  for (auto it = j["sprites"].begin(); it != j["sprites"].end(); ++it) {
    auto s = std::make_shared<Sprite>();
    std::string err = readEntry(it.key(), it.value(), *s);
    if (!err.empty()) {
      log::error(file + ": /sprites/" + it.key() + ": " + err);
      // A bad entry costs only itself, and the result is still true. Its name then gets a
      // placeholder from `find`, unless code has added a sprite under it.
      continue;
    }
    fromFile_[it.key()] = std::move(s);
  }
  return true;
}

std::shared_ptr<const Sprite> SpriteCatalog::placeholder(std::string_view name) {
  std::string key(name);
  // The placeholder is kept by name, so asking again gives the same object without a second
  // warning.
  if (auto it = missing_.find(key); it != missing_.end()) return it->second;
  log::warn("sprite \"" + key + "\" is not in the sprite catalog: drawn as a placeholder");
  auto s = std::make_shared<Sprite>();
  s->name = key;
  s->color = {0.5f, 0.5f, 0.5f, 1};
  s->label = "?";
  s->placeholder = true;
  missing_[key] = s;
  return s;
}

std::shared_ptr<const Sprite> SpriteCatalog::find(std::string_view name) {
  if (name.empty()) return nullptr;
  ensureLoaded();
  std::string key(name);
  // Added sprites come first, so one hides a file entry of the same name, even when a catalog text
  // is loaded later.
  if (auto it = added_.find(key); it != added_.end()) return it->second;
  if (auto it = fromFile_.find(key); it != fromFile_.end()) return it->second;
  return placeholder(name);
}

// Unlike `find`, this neither warns nor makes a placeholder, and a name that so far has only a
// placeholder counts as absent.
bool SpriteCatalog::contains(std::string_view name) {
  ensureLoaded();
  std::string key(name);
  return added_.count(key) || fromFile_.count(key);
}

void SpriteCatalog::add(std::shared_ptr<const Sprite> sprite) {
  if (!sprite || sprite->name.empty()) return;
  // The placeholder for this name is no longer needed. Whoever already holds it keeps the grey
  // shape until they call `find` again.
  missing_.erase(sprite->name);
  // `std::move` is only a cast, so the name is read for the key before the assignment empties
  // `sprite`.
  added_[sprite->name] = std::move(sprite);
}

std::vector<std::string> SpriteCatalog::names() {
  ensureLoaded();
  std::vector<std::string> out;
  for (auto& [k, v] : fromFile_) out.push_back(k);
  // A name in both maps is listed once.
  for (auto& [k, v] : added_)
    if (!fromFile_.count(k)) out.push_back(k);
  // The maps have no fixed order, so sorting makes the result the same each time.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace plat
