/*
 * Reads whole text files from below a root folder that is held per process context. Load checks
 * the path first, then tries it with each known extension and last as given, so the first readable
 * file wins. Nothing is cached: each Load goes to the disk and sees the root that is set at that
 * moment.
 */
#include "core/TextResource.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Context.hpp"
#include "platform/core/Log.hpp"

namespace {

struct RootSetting {
  std::string dir = CASTLE_ASSETS_DIR;
};

// Extensions tried, in order, for a path given without one.
constexpr const char* kExtensions[] = {".txt", ".csv", ".json", ".md"};

std::optional<std::string> readFile(const std::filesystem::path& file) {
  // With an error code the check does not throw; a file system error counts as "no such file".
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string_view TextResource::Trim(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

bool TextResource::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  // "a/../b" is cut into "a" and "..", and is refused there; "a..b" is one segment and passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> TextResource::Load(std::string_view path) {
  if (!IsSafePath(path)) {
    plat::log::warn("refused resource path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  const std::filesystem::path base = std::filesystem::path(Root()) / std::string(path);
  for (const char* ext : kExtensions) {
    // The extension is appended, not swapped: "text/en" becomes "text/en.txt", and "a.txt" is
    // tried as "a.txt.txt" before its own name.
    std::filesystem::path withExt = base;
    withExt += ext;
    if (auto text = readFile(withExt)) return text;
  }
  return readFile(base);
}

void TextResource::SetRoot(std::string dir) {
  plat::Context::current().single<RootSetting>().dir = std::move(dir);
}

std::string TextResource::Root() { return plat::Context::current().single<RootSetting>().dir; }
