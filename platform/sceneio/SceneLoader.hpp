#pragma once
// Scene and prefab files (JSON under assets/scenes and assets/prefabs) turned into objects
// through the component classes' describe tables.
//
//   { "objects": [ { "name": "wallhitarea", "tag": "Player", "pos": [-7.4, 0, 0],
//                    "components": [ { "type": "Wall", "hppbr": { "ref": "/HUD/HpBar#Image" } } ],
//                    "children": [ { "prefab": "HpBar", "name": "Bar",
//                                    "overrides": { "Fill#Image": { "fillAmount": 1 } } } ] } ] }
//
// Object keys: name, tag, active, layer, pos, rot, scale, components, children, and for a prefab
// instance prefab and overrides (keys: a path below the instance, "" for its root, with an
// optional "#Type"; values: object settings, or the component's fields). References are
// {"ref": "/Root/Child#Type"} (absolute in the file), {"ref": "Child/Sub"} (below the object
// being read) or {"ref": "."} (that object itself); they are resolved after every object exists.
//
// Loading is strict: an unknown key, type, field, method or reference, or a value of the wrong
// type, stops it with "<file>: <JSON path>: <what>", and nothing of what was built is left.
// Limits: a file of at most 32 MB nesting at most 200 levels of JSON, children 64 deep,
// prefabs 16 deep, and at most 10,000 objects created by one load (instances included).
// Plain fields are set before a component's awake; references once every object exists, before
// any onEnable or start.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.hpp"

namespace plat {

struct SceneBuild {
  bool ok = false;
  std::string error;
  // The file's roots, built switched off, and whether the file has each one on.
  std::vector<Ref<GameObject>> roots;
  std::vector<bool> rootActive;
};

class SceneLoader {
 public:
  static std::string scenePath(std::string_view name) {
    return "scenes/" + std::string(name) + ".json";
  }
  static std::string prefabPath(std::string_view name) {
    return "prefabs/" + std::string(name) + ".json";
  }

  // Builds a scene file's objects for scene `sceneId`, every root switched off.
  static SceneBuild buildScene(std::string_view resourcePath, int sceneId);
  // Builds from text already read (tests, tools); `label` names the file in messages.
  static SceneBuild buildSceneText(std::string_view text, std::string_view label, int sceneId);
  // Switches the built roots on as the file has them.
  static void activate(const SceneBuild& b);
  // Destroys what was built (a load that is given up).
  static void discard(SceneBuild& b);

  // A new copy of the prefab `name` under `parent` (a root of the active scene when null),
  // switched on as the prefab file has it. Null with `error` set when the prefab can't be built.
  static GameObject* instantiatePrefab(std::string_view name, Transform* parent = nullptr,
                                       std::string* error = nullptr);

  // Checks a scene or prefab file (by its resource path) by building it and removing it again.
  // Empty when it is sound, else the message.
  static std::string check(std::string_view resourcePath);
};

}  // namespace plat
