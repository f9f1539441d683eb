#include "platform/sceneio/SceneLint.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"

namespace plat {

SceneLint::SceneLint(std::string assetsDir) : dir_(std::move(assetsDir)) {}

std::vector<SceneLint::Result> SceneLint::run() {
  std::string previous = Resources::root();
  if (!dir_.empty()) Resources::setRoot(dir_);
  std::vector<Result> out;
  for (const char* folder : {"scenes", "prefabs"}) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path base = std::filesystem::path(Resources::root()) / folder;
    for (auto it = std::filesystem::directory_iterator(base, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".json")
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
      std::string rp = std::string(folder) + "/" + n;
      out.push_back({Resources::displayName(rp), SceneLoader::check(rp)});
    }
  }
  Resources::setRoot(previous);
  return out;
}

}  // namespace plat
