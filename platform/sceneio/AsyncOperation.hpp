#pragma once
// A scene load in progress. Progress runs with frames (never wall time) from 0 to 0.9 while the
// scene is read and built; with activation held it stays at 0.9 until `allowSceneActivation` is
// set, and the scene is switched on at step 3 of a later frame, when progress becomes 1.
#include <functional>
#include <string>

#include "platform/sceneio/SceneLoader.hpp"

namespace plat {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return !error_.empty(); }
  const std::string& error() const { return error_; }
  const std::string& sceneName() const { return name_; }
  // Set false before the load completes to hold the new scene back.
  bool allowSceneActivation = true;
  // Called once when the operation is done (activated or failed).
  std::function<void(AsyncOperation&)> completed;

 private:
  friend class SceneManager;
  std::string name_;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  int sceneId_ = 0;
  int framesLoaded_ = 0;
  int framesNeeded_ = 1;
  bool built_ = false;
  SceneBuild build_;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

}  // namespace plat
