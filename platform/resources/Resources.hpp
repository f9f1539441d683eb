#pragma once
// Game resources by path, relative to the assets folder ("text/en", "scenes/Boot.json"). A path
// never leaves the assets folder: absolute paths, ".." parts, backslashes and drive letters are
// refused. A missing resource is absent (no crash, no exception).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Resources {
 public:
  // Whether `path` is one we accept: relative, every "/"-separated segment a plain name (no
  // "..", ".", or empty segment), no backslash, no ":", no control characters.
  static bool isSafePath(std::string_view path);

  // The file behind a resource path, when it exists. A path without an extension also finds
  // the file with one of `extensions` (tried in order).
  static std::optional<std::filesystem::path> locate(
      std::string_view path, const std::vector<std::string>& extensions = {});
  // The file a resource path means, for messages: the located file, else what stands in the
  // place of one (a folder, a pipe, a broken or looping link), else the path as given.
  static std::filesystem::path whereIs(std::string_view path,
                                       const std::vector<std::string>& extensions);
  // The text of a text asset (tried as given, then with .txt, .json, .csv). The second form
  // says why there is none: "no such file", "not a regular file", "larger than 32 MB"...
  static std::optional<std::string> loadText(std::string_view path);
  static std::optional<std::string> loadText(std::string_view path, std::string& error);
  // Refuses files above this many bytes (a damaged or hostile asset must not exhaust memory).
  static constexpr size_t kMaxTextBytes = 32u << 20;

  // The one way the program reads a whole file: anything but a regular file (a folder, a
  // pipe, a device) and anything over `limit` bytes is refused, with the reason in `error`
  // (the caller names the file). Never blocks on a pipe, never reads past the limit.
  static std::optional<std::string> readFile(const std::filesystem::path& file,
                                             std::string& error, size_t limit = kMaxTextBytes);
  // Why a file that is there is no regular file ("not a regular file (a named pipe)"...), so
  // that nothing opens a pipe or a device as a file; empty for a regular file or none at all.
  static std::string notRegularFile(const std::filesystem::path& file);
  static std::string notRegularKind(unsigned mode);  // of a stat() mode
  // Why `file` is no regular file to read, whatever stands there: "no such file", "a symbolic
  // link to no file", "a loop of symbolic links", "not a regular file (a folder)" (a link to a
  // device says "(a device)"), ...; empty for a regular file.
  static std::string notAFile(const std::filesystem::path& file);

  // Catalogs that the renderer and the mixer read.
  static std::string spriteCatalogPath() { return "sprites/catalog.json"; }
  static std::string soundCatalogPath() { return "sound/catalog.json"; }
  // Every sprite name in the sprite catalog that lies under `prefix` ("Mob/" finds
  // "Mob/Orc_a"...), sorted. Empty when the catalog is missing or unreadable.
  static std::vector<std::string> spriteNamesUnder(std::string_view prefix);

  // The assets folder of this process context: CASTLE_ASSETS_DIR unless set (`--assets DIR`).
  static std::string root();
  static void setRoot(std::string dir);
  // How messages name a resource file: its real path under the chosen assets folder.
  static std::string displayName(std::string_view path);
};

}  // namespace plat
