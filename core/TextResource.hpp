#pragma once
// Text assets by resource path ("text/en", "data/waves"): files under the assets folder, found
// with or without their extension. Paths stay inside the assets folder: a path that is absolute
// or holds ".." is refused (and logged), as is anything that is not a readable file.
#include <optional>
#include <string>
#include <string_view>

class TextResource {
 public:
  // The text of the resource, or nothing when there is none.
  static std::optional<std::string> Load(std::string_view path);

  // Whether `path` is a resource path we accept: relative, no "..", no backslash, not empty.
  static bool IsSafePath(std::string_view path);

  // `text` without leading and trailing white space (space, tab, CR, LF, VT, FF).
  static std::string_view Trim(std::string_view text);

  // The folder resources are read from in this process context (default: the game's assets).
  static void SetRoot(std::string dir);
  static std::string Root();
};
