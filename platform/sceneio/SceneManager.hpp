#pragma once
// Scenes by name and by build index (the "scenes" list of assets/project.json). A single-mode
// load destroys every root of the scenes loaded before (objects kept with dontDestroyOnLoad
// stay); an additive load adds the scene beside them. Loads are switched on at step 3 of the
// frame loop. One per world: `SceneManager::get()`.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sceneio/AsyncOperation.hpp"

namespace plat {

class World;

struct SceneInfo {
  int id = 0;  // the scene number objects carry (GameObject::scene())
  std::string name;
  int buildIndex = -1;
};

class SceneManager {
 public:
  explicit SceneManager(World& w);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static SceneManager& get();

  // Frames an asynchronous load spends reading and building before it reaches 0.9.
  static constexpr int kLoadFrames = 4;

  // The build list from assets/project.json.
  const std::vector<std::string>& buildScenes();
  int buildIndexOf(std::string_view name);
  std::string nameAt(int buildIndex);

  // Reads and builds the scene now (a bad file fails here, with `lastError()` and a log line),
  // switches it on at step 3 of the next frame.
  bool loadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  bool loadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Reads, builds and switches on within the call (start-up before the first frame, tools).
  bool loadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads over frames; failures are reported on the operation (and logged).
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys every root of a loaded scene.
  bool unloadScene(std::string_view name);

  SceneInfo activeScene() const;
  std::vector<SceneInfo> loadedScenes() const;
  const std::string& lastError() const { return lastError_; }
  // Told of every load that ends, loaded or failed (the program watches the first one).
  std::function<void(const AsyncOperation&)> loadFinished;

 private:
  std::shared_ptr<AsyncOperation> start(std::string_view name, LoadSceneMode mode);
  bool buildNow(AsyncOperation& op);
  void activate(AsyncOperation& op);
  void finish(AsyncOperation& op, std::string error);
  void step();
  SceneInfo infoOf(int id) const;

  World& world_;
  int system_ = 0;
  int nextId_ = 2;  // scene 1 is the one the world starts with
  bool listRead_ = false;
  std::vector<std::string> buildList_;
  std::vector<std::pair<int, std::string>> names_;  // loaded scenes by id
  std::vector<std::shared_ptr<AsyncOperation>> ops_;
  std::string lastError_;
};

}  // namespace plat
