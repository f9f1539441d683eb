/*
 * Maps resource paths to files under the assets folder and reads them with limits on their kind
 * and size. loadText() asks locate(), which refuses unsafe paths before touching the disk, and
 * hands the result to readFile(). When nothing is located, whereIs() picks the path whose failure
 * is worth reporting, and readFile() supplies the reason. The folder is kept in the current
 * Context and looked up on each use, so setRoot() affects later calls.
 */
#include "platform/resources/Resources.hpp"
#include "platform/resources/AssetsDir.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"

namespace plat {

namespace {

struct AssetsRoot {
  std::string dir = CASTLE_ASSETS_DIR;
};

}  // namespace

std::string Resources::notRegularKind(unsigned mode) {
  return S_ISDIR(mode)                        ? "not a regular file (a folder)"
         : S_ISFIFO(mode)                     ? "not a regular file (a named pipe)"
         : S_ISCHR(mode) || S_ISBLK(mode)     ? "not a regular file (a device)"
         : S_ISSOCK(mode)                     ? "not a regular file (a socket)"
         : S_ISREG(mode)                      ? ""
                                              : "not a regular file";
}

std::string Resources::notRegularFile(const std::filesystem::path& file) {
  struct stat st {};
  // A failed stat gives an empty answer, the same as a regular file; notAFile() is the variant
  // that reports the failure. stat follows links, so a link is judged by its target.
  if (::stat(file.c_str(), &st) != 0) return {};
  return notRegularKind(st.st_mode);
}

namespace {
// What a failed open or stat of `file` (with `why` its errno) says about it.
std::string missing(const std::filesystem::path& file, int why) {
  std::error_code ec;
  // A link to nothing fails with ENOENT just as an absent file does. symlink_status looks at the
  // link itself, which tells the two apart.
  if (why == ENOENT && std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec)))
    return "a symbolic link to no file";
  if (why == ELOOP) return "a loop of symbolic links";
  return why == ENOENT || why == ENOTDIR ? "no such file"
                                         : "cannot be read (" + std::string(std::strerror(why)) + ")";
}
}  // namespace

std::string Resources::notAFile(const std::filesystem::path& file) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) return missing(file, errno);
  return notRegularKind(st.st_mode);
}

std::optional<std::string> Resources::readFile(const std::filesystem::path& file,
                                               std::string& error, size_t limit) {
  // Non-blocking, so that opening a pipe returns at once; it is then refused as no file.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = missing(file, errno);
    return std::nullopt;
  }
  // Closes the descriptor on every return below.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  // Asks the open descriptor, not the path, so the file that is checked is the one that is read
  // even if the path is replaced meanwhile.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = notRegularKind(st.st_mode);
    return std::nullopt;
  }
  const auto tooLarge = [&] {
    error = "larger than " + std::to_string(limit >> 20) + " MB";
    return std::nullopt;
  };
  // Refuses by the reported size before any memory is reserved for the text.
  if (static_cast<unsigned long long>(st.st_size) > limit) return tooLarge();
  std::string text;
  text.resize(static_cast<size_t>(st.st_size));
  size_t have = 0;
  while (true) {
    // The buffer must have room before each read: a read of zero bytes returns 0 and would pass
    // for the end of the file. A 10-byte file fills its buffer, which grows to 4096, and the next
    // read returns 0. An empty file grows the buffer before its first read.
    if (have == text.size()) {
      // The file grew since it was measured: read on, up to the limit.
      if (text.size() > limit) return tooLarge();
      // Capped at one byte over the limit, which is enough to prove the file too large without
      // reading further.
      text.resize(std::min(limit + 1, std::max<size_t>(4096, text.size() * 2)));
    }
    const ssize_t n = ::read(fd, text.data() + have, text.size() - have);
    // A signal interrupted the read before it delivered anything; have is unchanged, so the same
    // read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = "cannot be read (" + std::string(std::strerror(errno)) + ")";
      return std::nullopt;
    }
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > limit) return tooLarge();
  // Drops the unused tail left by the growth above.
  text.resize(have);
  return text;
}

bool Resources::isSafePath(std::string_view path) {
  // The empty test comes first because front() and back() need at least one character.
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  for (char c : path)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\\' || c == ':' || c == 0x7f) return false;
  // Every segment a plain name: no "..", no ".", no empty segment.
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Whole segments are compared, so "a/../b" is refused at its second segment while "a..b"
    // passes as a plain name.
    std::string_view seg = path.substr(start, end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Resources::locate(std::string_view path,
                                                       const std::vector<std::string>& extensions) {
  // Must come before the join below: joining an absolute path would replace the root instead of
  // extending it.
  if (!isSafePath(path)) {
    log::warn("refused resource path \"" + std::string(path) + "\"");
    return std::nullopt;
  }
  const std::filesystem::path base = std::filesystem::path(root()) / std::string(path);
  std::error_code ec;
  // The path as given wins over the extensions. With the error code form a failed query counts as
  // not found and does not throw.
  if (std::filesystem::is_regular_file(base, ec)) return base;
  for (const auto& ext : extensions) {
    std::filesystem::path withExt = base;
    // Appends to the name without a separator and replaces nothing: "a.b" with ".txt" becomes
    // "a.b.txt".
    withExt += ext;
    if (std::filesystem::is_regular_file(withExt, ec)) return withExt;
  }
  return std::nullopt;
}

std::filesystem::path Resources::whereIs(std::string_view path,
                                        const std::vector<std::string>& extensions) {
  if (auto file = locate(path, extensions)) return *file;
  // Something in the place of the file (a folder, a pipe, a broken or looping link) is the
  // one meant; else the path as given.
  const std::filesystem::path base = std::filesystem::path(root()) / std::string(path);
  std::error_code ec;
  // Looks at the entry without following it, so a broken link counts as present here although
  // locate() passes over it.
  if (std::filesystem::exists(std::filesystem::symlink_status(base, ec))) return base;
  for (const auto& ext : extensions) {
    std::filesystem::path withExt = base;
    withExt += ext;
    if (std::filesystem::exists(std::filesystem::symlink_status(withExt, ec))) return withExt;
  }
  return base;
}

std::optional<std::string> Resources::loadText(std::string_view path) {
  std::string error;
  return loadText(path, error);
}

std::optional<std::string> Resources::loadText(std::string_view path, std::string& error) {
  auto file = locate(path, {".txt", ".json", ".csv"});
  if (!file) {
    // locate() returns nothing for a refused path and for an absent one alike. This test separates
    // them and keeps a refused path from reaching whereIs(), which would join it to the root.
    if (!isSafePath(path)) {
      error = "refused resource path \"" + std::string(path) + "\"";
      return std::nullopt;
    }
    // Something that is not a file in its place says so; else it is missing.
    return readFile(whereIs(path, {".txt", ".json", ".csv"}), error);
  }
  return readFile(*file, error);
}

std::vector<std::string> Resources::spriteNamesUnder(std::string_view prefix) {
  std::vector<std::string> out;
  auto text = loadText(spriteCatalogPath());
  if (!text) return out;
  nlohmann::json j;
  std::string error;
  if (!parseJson(*text, j, error)) return out;
  auto consider = [&](const std::string& name) {
    // compare() shortens its range to the name's length, so a name shorter than the prefix simply
    // does not match. An empty prefix matches every name.
    if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
  };
  // The catalog is {"sprites": {name: {...}}} or {"sprites": [{"name": ...}]} or {name: {...}}.
  const nlohmann::json* list = &j;
  // Without a "sprites" member the whole document is taken as the map of names. list points into
  // j, so j must outlive it.
  if (j.is_object() && j.contains("sprites")) list = &j["sprites"];
  if (list->is_object()) {
    for (auto it = list->begin(); it != list->end(); ++it) consider(it.key());
  } else if (list->is_array()) {
    for (const auto& e : *list)
      if (e.is_object() && e.contains("name") && e["name"].is_string())
        consider(e["name"].get<std::string>());
  }
  std::sort(out.begin(), out.end());
  // unique() drops only neighbouring duplicates, hence the sort first. The array form can repeat a
  // name.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string Resources::displayName(std::string_view path) {
  return (std::filesystem::path(root()) / std::string(path)).string();
}

std::string Resources::root() { return Context::current().single<AssetsRoot>().dir; }

void Resources::setRoot(std::string dir) {
  Context::current().single<AssetsRoot>().dir = std::move(dir);
}

}  // namespace plat
