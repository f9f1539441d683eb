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
  // `assetsDir` empty: the current assets folder.
  explicit SceneLint(std::string assetsDir = {});
  // Every file, scenes first, each group sorted by name.
  std::vector<Result> run();

 private:
  std::string dir_;
};

}  // namespace plat
