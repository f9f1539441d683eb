/*
 * Loads scenes by name or build index and swaps them into the world. A request becomes an
 * operation that is first built, its roots switched off, and later activated, which switches them
 * on and in Single mode unloads older scenes. Asynchronous requests are built by step() after a
 * number of frames, loadScene builds at once and leaves the activation to step(), and loadSceneNow
 * does both on the spot. ops_ holds the waiting operations in request order, names_ the activated
 * scenes, and finish() reports success and failure alike to the callbacks.
 */
#include "platform/sceneio/SceneManager.hpp"

#include <algorithm>
#include <set>

#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/World.hpp"

namespace plat {

SceneManager::SceneManager(World& w) : world_(w) {
  system_ = world_.addSystem(Phase::SceneActivation, [this] { step(); });
}

SceneManager::~SceneManager() { world_.removeSystem(system_); }

SceneManager& SceneManager::get() { return world().service<SceneManager>(); }

const std::vector<std::string>& SceneManager::buildScenes() {
  if (listRead_) return buildList_;
  // Set before reading, so a missing or refused list is not tried again and stays empty: index
  // lookups then find nothing.
  listRead_ = true;
  const std::string file = Resources::displayName("project.json");
  std::string error;
  auto text = Resources::loadText("project.json", error);
  if (!text) {
    log::warn(file + ": " + error + ": no scenes by build index");
    return buildList_;
  }
  Json j;
  if (!parseJson(*text, j, error)) {
    log::error(file + ": " + error);
    return buildList_;
  }
  if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
    log::error(file + ": /scenes: expected a list of scene names");
    return buildList_;
  }
  std::vector<std::string> names;
  for (size_t i = 0; i < j["scenes"].size(); ++i) {
    const Json& s = j["scenes"][i];
    // A wrong entry would shift the build index of every scene after it: the list is refused.
    if (!s.is_string() || s.get_ref<const std::string&>().empty()) {
      log::error(file + ": /scenes/" + std::to_string(i) + ": expected a scene name, got " +
                 jsonExcerpt(s));
      return buildList_;
    }
    names.push_back(s.get<std::string>());
  }
  buildList_ = std::move(names);
  return buildList_;
}

int SceneManager::buildIndexOf(std::string_view name) {
  const auto& list = buildScenes();
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : int(it - list.begin());
}

std::string SceneManager::nameAt(int buildIndex) {
  const auto& list = buildScenes();
  return buildIndex >= 0 && buildIndex < int(list.size()) ? list[size_t(buildIndex)] : "";
}

std::shared_ptr<AsyncOperation> SceneManager::start(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = std::string(name);
  op->mode_ = mode;
  op->sceneId_ = nextId_++;
  op->framesNeeded_ = kLoadFrames;
  return op;
}

bool SceneManager::buildNow(AsyncOperation& op) {
  op.built_ = true;
  // A name stands for one file directly under scenes/, so "Boot" passes and "ui/Boot" is refused.
  if (op.name_.empty() || !Resources::isSafePath(op.name_) ||
      op.name_.find('/') != std::string::npos) {
    finish(op, "no scene named \"" + op.name_ + "\"");
    return false;
  }
  op.build_ = SceneLoader::buildScene(SceneLoader::scenePath(op.name_), op.sceneId_);
  if (!op.build_.ok) {
    // What the file's components made on their own in their awake goes with it.
    world_.unloadScene(op.sceneId_);
    finish(op, op.build_.error);
    return false;
  }
  op.progress_ = 0.9f;
  return true;
}

void SceneManager::finish(AsyncOperation& op, std::string error) {
  op.done_ = true;
  op.error_ = std::move(error);
  if (!op.error_.empty()) {
    lastError_ = op.error_;
    log::error("scene " + op.name_ + " not loaded: " + op.error_);
  } else {
    op.progress_ = 1;
  }
  if (op.completed) {
    // Moved out first, so the callback runs at most once and may assign op.completed without
    // destroying the function being run.
    auto cb = std::move(op.completed);
    cb(op);
  }
  if (loadFinished) {
    auto watch = loadFinished;  // the watcher may replace itself
    watch(op);
  }
}

void SceneManager::activate(AsyncOperation& op) {
  if (op.mode_ == LoadSceneMode::Single) {
    // Scenes of operations still queued may already be built and waiting, so their ids are spared.
    // The operation being activated is spared by the sceneId_ test, as its callers keep it out of
    // ops_.
    std::set<int> held;
    for (auto& other : ops_) held.insert(other->sceneId_);
    std::set<int> old;
    for (GameObject* r : world_.roots(0)) {
      int s = r->scene();
      if (s != World::kDontDestroyOnLoadScene && s != op.sceneId_ && !held.count(s)) old.insert(s);
    }
    for (int s : old) world_.unloadScene(s);
    names_.erase(std::remove_if(names_.begin(), names_.end(),
                                [&](auto& n) { return old.count(n.first) > 0; }),
                 names_.end());
    world_.setActiveScene(op.sceneId_);
  }
  // Listed before the roots go on, so components enabled by the activation already find this scene
  // in loadedScenes(). A mode other than Single leaves the active scene as it was.
  names_.push_back({op.sceneId_, op.name_});
  SceneLoader::activate(op.build_);
  finish(op, {});
}

void SceneManager::step() {
  // Loading runs for every operation; switching on goes in request order, and a held
  // operation holds back the ones behind it.
  auto ops = ops_;
  // A copy is walked because a failed build runs callbacks from finish(), and those may queue more
  // loads and change ops_.
  for (auto& op : ops) {
    if (op->built_ || op->done_) continue;
    ++op->framesLoaded_;
    // Climbs evenly to 0.9 and leaves the rest to finish(): with 3 frames needed it reads 0.3,
    // 0.6, 0.9.
    op->progress_ =
        0.9f * float(std::min(op->framesLoaded_, op->framesNeeded_)) / float(op->framesNeeded_);
    if (op->framesLoaded_ >= op->framesNeeded_) buildNow(*op);
  }
  while (!ops_.empty()) {
    auto op = ops_.front();
    if (op->done_) {
      ops_.erase(ops_.begin());
      continue;
    }
    if (!op->built_ || !op->allowSceneActivation) break;
    // Removed before activating, since callbacks and components may change ops_ meanwhile. A scene
    // queued by loadScene() from there is already built, so this loop can switch it on in the same
    // step.
    ops_.erase(ops_.begin());
    activate(*op);
  }
}

bool SceneManager::loadScene(std::string_view name, LoadSceneMode mode) {
  auto op = start(name, mode);
  if (!buildNow(*op)) return false;
  // Waits its turn behind earlier operations: one with allowSceneActivation off delays this scene
  // too.
  ops_.push_back(op);
  return true;
}

bool SceneManager::loadScene(int buildIndex, LoadSceneMode mode) {
  std::string name = nameAt(buildIndex);
  if (name.empty()) {
    lastError_ = "no scene at build index " + std::to_string(buildIndex);
    log::error(lastError_);
    return false;
  }
  return loadScene(name, mode);
}

bool SceneManager::loadSceneNow(std::string_view name, LoadSceneMode mode) {
  auto op = start(name, mode);
  if (!buildNow(*op)) return false;
  activate(*op);
  return true;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
  auto op = start(name, mode);
  ops_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(int buildIndex, LoadSceneMode mode) {
  std::string name = nameAt(buildIndex);
  // A form such as "#7" takes the place of the missing name in the log line; that operation comes
  // back already done and does not enter ops_.
  auto op = start(name.empty() ? "#" + std::to_string(buildIndex) : name, mode);
  if (name.empty()) {
    op->built_ = true;
    finish(*op, "no scene at build index " + std::to_string(buildIndex));
    return op;
  }
  ops_.push_back(op);
  return op;
}

bool SceneManager::unloadScene(std::string_view name) {
  for (auto it = names_.begin(); it != names_.end(); ++it)
    if (it->second == name) {
      // Copied out before erase() invalidates the iterator. With one name loaded twice, the scene
      // activated first goes.
      int id = it->first;
      names_.erase(it);
      world_.unloadScene(id);
      return true;
    }
  return false;
}

SceneInfo SceneManager::infoOf(int id) const {
  SceneInfo s;
  s.id = id;
  for (auto& [i, n] : names_)
    if (i == id) s.name = n;
  // buildIndexOf() may read project.json on first use and so is not const.
  auto* self = const_cast<SceneManager*>(this);
  s.buildIndex = s.name.empty() ? -1 : self->buildIndexOf(s.name);
  return s;
}

SceneInfo SceneManager::activeScene() const { return infoOf(world_.activeScene()); }

std::vector<SceneInfo> SceneManager::loadedScenes() const {
  std::vector<SceneInfo> out;
  for (auto& [id, n] : names_) out.push_back(infoOf(id));
  return out;
}

}  // namespace plat
