#pragma once
// Strict reading of the animation data files (assets/animators, assets/skeletons): every fault
// is reported once, as "file: json.path: what is wrong", and loading stops there.
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/core/Log.hpp"
#include "platform/scene/TypeInfo.hpp"

namespace plat {

class AssetReader {
 public:
  explicit AssetReader(std::string file) : file_(std::move(file)) {}

  // Reads assets/<folder>/<name>.json. `name` must be a plain relative name ("enemy_sprite",
  // "heroes/archer"), never a path out of the folder.
  static bool load(std::string_view folder, std::string_view name, Json& out, std::string& error);

  // assets/<folder>/<name>.json read by T::read(doc, file, error), cached for the process;
  // null (logged once, as "<what>: <error>") when missing or malformed.
  template <class T>
  static std::shared_ptr<const T> cached(std::string_view folder, std::string_view name,
                                         const char* what) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const T>, std::less<>> cache;
    {
      std::lock_guard lock(mutex);
      if (auto it = cache.find(name); it != cache.end()) return it->second;
    }
    Json doc;
    std::string error;
    std::shared_ptr<const T> made;
    if (load(folder, name, doc, error))
      made = T::read(doc, std::string(folder) + "/" + std::string(name) + ".json", error);
    if (!made) log::error(std::string(what) + ": " + error);
    std::lock_guard lock(mutex);
    return cache.emplace(std::string(name), made).first->second;
  }

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  // Records the first fault; always false.
  bool fail(const std::string& path, const std::string& what);

  bool object(const Json& j, const std::string& path);
  // Refuses keys outside `allowed`.
  bool keys(const Json& j, const std::string& path, std::initializer_list<const char*> allowed);
  bool number(const Json& j, const char* key, const std::string& path, float& out, bool required,
              float lo, float hi);
  bool boolean(const Json& j, const char* key, const std::string& path, bool& out);
  bool text(const Json& j, const char* key, const std::string& path, std::string& out,
            bool required);

 private:
  std::string file_;
  std::string error_;
};

}  // namespace plat
