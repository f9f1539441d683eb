#include "platform/resources/Resources.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"

namespace plat {

namespace {

struct AssetsRoot {
  std::string dir = CASTLE_ASSETS_DIR;
};

std::optional<std::string> readSmallFile(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  auto size = std::filesystem::file_size(file, ec);
  if (ec || size > Resources::kMaxTextBytes) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

bool Resources::isSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == 0x7f) return false;
  // Every segment a plain name: no "..", no ".", no empty segment.
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) {
  if (!isSafePath(path)) {
    log::warn("refused resource path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  const std::filesystem::path base = std::filesystem::path(root()) / std::string(path);
  std::error_code ec;
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const auto& ext : extensions) {
    std::filesystem::path withExt = base;
    withExt += ext;
    if (std::filesystem::is_regular_file(withExt, ec)) return withExt;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  auto file = locate(path, {".txt", ".json", ".csv"});
  if (!file) return std::nullopt;
  return readSmallFile(*file);
}

std::vector<std::string> Resources::spriteNamesUnder(std::string_view prefix) {
  std::vector<std::string> out;
  auto text = loadText(spriteCatalogPath());
  if (!text) return out;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) return out;
  auto consider = [&](const std::string& name) {
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  };
  // The catalog is {"sprites": {name: {...}}} or {"sprites": [{"name": ...}]} or {name: {...}}.
  const nlohmann::json* list = &j;
  if (j.is_object() && j.contains("sprites")) list = &j["sprites"];
  if (list->is_object()) {
    for (auto it = list->begin(); it != list->end(); ++it) consider(it.key());
  } else if (list->is_array()) {
    for (const auto& e : *list)
      if (e.is_object() && e.contains("name") && e["name"].is_string())
        consider(e["name"].get<std::string>());
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string Resources::root() { return Context::current().single<AssetsRoot>().dir; }

void Resources::setRoot(std::string dir) {
  Context::current().single<AssetsRoot>().dir = std::move(dir);
}

}  // namespace plat
