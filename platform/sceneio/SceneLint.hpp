#pragma once
// Checks every scene and prefab file of an assets folder (the scene-lint tool and the tests).
#include <string>
#include <vector>

namespace plat {

class SceneLint {
 public:
  struct Result {
    std::string file;   // "assets/scenes/Boot.json"
    std::string error;  // empty: the file loads
  };
  // `assetsDir` empty: the current assets folder. `folders`: the folders below it whose files
  // are checked, in this order (not their subfolders: a build may keep files of its own there).
  explicit SceneLint(std::string assetsDir = {},
                     std::vector<std::string> folders = {"scenes", "prefabs"});
  // Every file, folder by folder, each group sorted by name. Every entry named "*.json" counts,
  // so that a folder or a pipe under such a name is reported rather than passed over.
  std::vector<Result> run();
  // Set by `run` when the folder itself cannot be checked (missing, unreadable, no files).
  const std::string& error() const { return error_; }

 private:
  std::string dir_;
  std::vector<std::string> folders_;
  std::string error_;
};

}  // namespace plat
