#pragma once
// The scene loader's builder: reads the objects of a scene or prefab file into the world,
// prefab instances and their overrides included, and resolves the references between them once
// everything exists. Only the scene loader uses it.
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/FieldTraits.hpp"
#include "platform/scene/World.hpp"

namespace plat::scenebuild {

inline constexpr int kMaxDepth = 64;  // nesting of children
inline constexpr int kMaxPrefabNesting = 16;
// Objects one load may create, prefab instances counted with everything inside them: nested
// prefabs multiply, so a few small files could otherwise ask for billions.
inline constexpr int kMaxObjectsPerLoad = 10000;

// JSON pointer escaping of one key.
std::string esc(std::string_view key);

// Paths of the objects of one file, as the file names them.
class PathResolver : public RefResolver {
 public:
  std::unordered_map<std::string, Ref<GameObject>> byPath;
  GameObject* self = nullptr;
  std::string rootPrefix;  // how pathOf writes the path of an object of this file

  void add(const std::string& path, GameObject& o) { byPath.emplace(path, Ref<GameObject>(o)); }

  GameObject* resolvePath(std::string_view path, std::string& err) override {
    if (path.empty()) {
      err = "empty reference path";
      return nullptr;
    }
    if (path == ".") {
      if (!self) err = "\".\" names no object here";
      return self;
    }
    if (path.front() != '/') {
      std::string_view rel = path.substr(0, 2) == "./" ? path.substr(2) : path;
      Transform* t = self ? self->transform().find(rel) : nullptr;
      if (!t) err = "no object at " + std::string(path) + " below " + pathOf(self);
      return t ? &t->gameObject() : nullptr;
    }
    auto it = byPath.find(std::string(path));
    if (it != byPath.end())
      if (GameObject* o = it->second.get()) return o;
    err = "no object at " + std::string(path);
    return nullptr;
  }
};

struct Pending {
  Ref<GameObject> owner;
  Component* comp;
  const FieldInfo* field;
  const Json* value;
  PathResolver* resolver;
  std::string where;  // "<file>: <path>"
};

struct Top {
  Ref<GameObject> obj;
  bool active;
};

class Builder {
 public:
  std::vector<Top> tops;
  std::string error;

  explicit Builder(World& w) : world_(w) {}

  bool fail(const std::string& file, const std::string& path, const std::string& msg) {
    if (error.empty()) error = file + ": " + (path.empty() ? "" : path + ": ") + msg;
    return false;
  }

  PathResolver& newResolver() { return resolvers_.emplace_back(); }

  const Json* parsed(const std::string& resourcePath, const std::string& label) {
    auto it = files_.find(resourcePath);
    if (it != files_.end()) return &it->second;
    std::string why;
    auto text = Resources::loadText(resourcePath, why);
    if (!text) {
      fail(label, "", why);
      return nullptr;
    }
    return parse(*text, resourcePath, label);
  }

  const Json* parse(std::string_view text, const std::string& key, const std::string& label) {
    Json j;
    std::string why;
    if (!parseJson(text, j, why)) {
      fail(label, "", why);
      return nullptr;
    }
    return &(files_[key] = std::move(j));
  }

  // Builds one object (or prefab instance) described by `j`.
  GameObject* object(const Json& j, Transform* parent, const std::string& file,
                     const std::string& path, PathResolver& res, const std::string& parentPath,
                     int depth, bool top);

  // Reads the references once everything exists.
  bool resolveAll() {
    for (size_t i = 0; i < pending_.size(); ++i) {
      Pending& p = pending_[i];
      p.resolver->self = p.owner.get();
      std::string e = p.field->read(*p.field, *p.comp, *p.value, p.resolver);
      p.resolver->self = nullptr;
      if (!e.empty()) {
        if (error.empty()) error = p.where + ": " + e;
        return false;
      }
    }
    return true;
  }

  void destroyAll() {
    for (auto& t : tops)
      if (GameObject* o = t.obj.get()) world_.destroyImmediate(*o);
    tops.clear();
  }

 private:
  int created_ = 0;

  GameObject* failNull(const std::string& file, const std::string& path, const std::string& m) {
    fail(file, path, m);
    return nullptr;
  }

  GameObject& create(const std::string& name, Transform* parent, bool top) {
    GameObject& o = world_.createObject(name, parent);
    if (top) {
      o.setActive(false);
      tops.push_back({Ref<GameObject>(o), true});
    }
    return o;
  }

  void setWantedActive(GameObject& o, bool on) {
    for (auto& t : tops)
      if (t.obj.get() == &o) {
        t.active = on;
        return;
      }
    o.setActive(on);
  }

  // name (when renaming), tag, active, layer, pos, rot, scale.
  bool settings(GameObject& o, const Json& j, const std::string& file, const std::string& path,
                bool /*top*/, bool allowName = false);

  bool components(GameObject& o, const Json& j, const std::string& file, const std::string& path,
                  PathResolver& res);

  bool children(GameObject& o, const Json& j, const std::string& file, const std::string& path,
                PathResolver& res, const std::string& myPath, int depth);

  GameObject* instance(const Json& j, Transform* parent, const std::string& file,
                       const std::string& path, PathResolver& res, const std::string& parentPath,
                       int depth, bool top);

  void registerTree(PathResolver& res, GameObject& o, const std::string& path);

  bool overrides(GameObject& inst, const Json& ov, const std::string& file, const std::string& path,
                 PathResolver& res);

  World& world_;
  std::map<std::string, Json> files_;
  std::deque<PathResolver> resolvers_;
  std::deque<Pending> pending_;
  std::vector<std::string> stack_;
};

}  // namespace plat::scenebuild
