/*
 * Reads a JSON asset by name and checks its fields one at a time. load() refuses names of the
 * wrong form, then reads and parses the file. The field checks record the first fault with file
 * and path and return false, so a caller can chain them and stop there. A missing optional field
 * passes and leaves the output as it was, which is how callers' defaults survive.
 */
#include "platform/animation/AssetReader.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"

#include <sstream>

namespace plat {

namespace {
// Takes segments of letters, digits, '_', '-' and '.' joined by single slashes: "enemies/boss-1"
// passes, while "/a", "a//b", "a/" and ".a" fail because a segment may not be empty or start with
// a dot.
bool plainName(std::string_view n) {
  if (n.empty() || n.size() > 120) return false;
  bool segmentStart = true;
  for (size_t i = 0; i < n.size(); ++i) {
    const char c = n[i];
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || (c == '.' && !segmentStart);
    if (c == '/' && !segmentStart && i + 1 < n.size()) {
      segmentStart = true;
      continue;
    }
    if (!word) return false;
    segmentStart = false;
  }
  // "a..b" gets through the loop, as its dots do not start a segment, and is refused here.
  return n.find("..") == std::string_view::npos;
}
// Stream output drops trailing zeros, so a limit shows as 3600 and not 3600.000000.
std::string shortNumber(float v) {
  std::ostringstream o;
  o << v;
  return o.str();
}
}  // namespace

bool AssetReader::load(std::string_view folder, std::string_view name, Json& out,
                       std::string& error) {
  const std::string shown = std::string(folder) + "/" + std::string(name) + ".json";
  if (!plainName(name)) {
    error = "refused name \"" + std::string(name) + "\" for " + std::string(folder);
    return false;
  }
  const std::string file = Resources::displayName(shown);
  std::string why;
  const auto text = Resources::readFile(file, why);
  if (!text || !parseJson(*text, out, why)) {
    error = file + ": " + why;
    return false;
  }
  return true;
}

bool AssetReader::fail(const std::string& path, const std::string& what) {
  // Only the first fault is kept; later ones may just follow from it.
  if (error_.empty()) error_ = file_ + ": " + (path.empty() ? "" : path + ": ") + what;
  return false;
}

bool AssetReader::object(const Json& j, const std::string& path) {
  return j.is_object() || fail(path, "want an object");
}

bool AssetReader::keys(const Json& j, const std::string& path,
                       std::initializer_list<const char*> allowed) {
  if (!object(j, path)) return false;
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (!known) return fail(path.empty() ? key : path + "." + key, "unknown field");
  }
  return true;
}

bool AssetReader::number(const Json& j, const char* key, const std::string& path, float& out,
                         bool required, float lo, float hi) {
  const std::string at = path.empty() ? key : path + "." + key;
  if (!j.contains(key)) return !required || fail(at, "missing");
  const Json& v = j[key];
  if (!v.is_number()) return fail(at, "want a number");
  // Compared as a double, before narrowing to float can round the value.
  const double d = v.get<double>();
  if (d < lo || d > hi)
    return fail(at, "want a number from " + shortNumber(lo) + " to " + shortNumber(hi));
  out = float(d);
  return true;
}

bool AssetReader::boolean(const Json& j, const char* key, const std::string& path, bool& out) {
  if (!j.contains(key)) return true;
  if (!j[key].is_boolean())
    return fail(path.empty() ? key : path + "." + key, "want true or false");
  out = j[key].get<bool>();
  return true;
}

bool AssetReader::text(const Json& j, const char* key, const std::string& path, std::string& out,
                       bool required) {
  const std::string at = path.empty() ? key : path + "." + key;
  if (!j.contains(key)) return !required || fail(at, "missing");
  // An empty string is refused even for an optional field, so a name that was read is not empty.
  if (!j[key].is_string() || j[key].get<std::string>().empty()) return fail(at, "want a name");
  out = j[key].get<std::string>();
  return true;
}

}  // namespace plat
