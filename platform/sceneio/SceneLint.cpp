/*
 * Runs the scene loader's check over the .json entries of the configured folders and collects one
 * result per entry, with an empty error where the check passed. The assets root is global state,
 * so run() points it at the wanted folder first and puts the previous one back on both ways out.
 * Trouble with a folder itself goes into error_, apart from the per-file results.
 */
#include "platform/sceneio/SceneLint.hpp"

#include <algorithm>
#include <filesystem>

#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"

namespace plat {

SceneLint::SceneLint(std::string assetsDir, std::vector<std::string> folders)
    : dir_(std::move(assetsDir)), folders_(std::move(folders)) {}

std::vector<SceneLint::Result> SceneLint::run() {
  std::string previous = Resources::root();
  if (!dir_.empty()) Resources::setRoot(dir_);
  std::vector<Result> out;
  error_.clear();
  std::error_code ec;
  if (!std::filesystem::is_directory(Resources::root(), ec)) {
    error_ = Resources::root() + ": no such folder";
    Resources::setRoot(previous);
    return out;
  }
  for (const std::string& folder : folders_) {
    std::vector<std::string> names;
    std::filesystem::path base = std::filesystem::path(Resources::root()) / folder;
    if (!std::filesystem::exists(base, ec)) continue;
    auto it = std::filesystem::directory_iterator(base, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
      if (it->path().extension() == ".json") names.push_back(it->path().filename().string());
    if (ec) {
      error_ = base.string() + ": cannot be listed (" + ec.message() + ")";
      break;
    }
    // Directory iteration has no defined order, so sorting keeps the report the same from run to
    // run.
    std::sort(names.begin(), names.end());
    for (const auto& n : names) {
      std::string rp = folder + "/" + n;
      out.push_back({Resources::displayName(rp), SceneLoader::check(rp)});
    }
  }
  if (error_.empty() && out.empty())
    error_ = Resources::root() + ": no scene or prefab files (scenes/*.json, prefabs/*.json)";
  Resources::setRoot(previous);
  return out;
}

}  // namespace plat
