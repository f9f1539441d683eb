#include "platform/sceneio/SceneLoader.hpp"

#include <deque>
#include <map>
#include <unordered_map>

#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/FieldTraits.hpp"
#include "platform/scene/World.hpp"

namespace plat {

namespace {

constexpr int kMaxDepth = 64;  // nesting of children
constexpr int kMaxPrefabNesting = 16;
// Objects one load may create, prefab instances counted with everything inside them: nested
// prefabs multiply, so a few small files could otherwise ask for billions.
constexpr int kMaxObjectsPerLoad = 10000;

// JSON pointer escaping of one key.
std::string esc(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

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
                     int depth, bool top) {
    if (depth > kMaxDepth) return failNull(file, path, "objects nested too deep");
    if (!j.is_object()) return failNull(file, path, "expected an object");
    static const char* kKeys[] = {"name",  "tag",        "active",   "layer",  "pos",      "rot",
                                  "scale", "components", "children", "prefab", "overrides"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known = false;
      for (const char* k : kKeys) known = known || it.key() == k;
      if (!known) return failNull(file, path + "/" + esc(it.key()), "unknown key");
    }
    if (j.contains("prefab")) return instance(j, parent, file, path, res, parentPath, depth, top);
    if (j.contains("overrides"))
      return failNull(file, path + "/overrides", "overrides belong to a prefab instance");

    std::string name = "GameObject";
    if (j.contains("name")) {
      if (!j["name"].is_string() || j["name"].get<std::string>().empty())
        return failNull(file, path + "/name", detail::typeError("a non-empty string", j["name"]));
      name = j["name"].get<std::string>();
    }
    if (++created_ > kMaxObjectsPerLoad)
      return failNull(file, path, "one load may create at most " +
                                      std::to_string(kMaxObjectsPerLoad) + " objects");
    GameObject& o = create(name, parent, top);
    std::string myPath = parentPath + "/" + name;
    res.add(myPath, o);
    if (!settings(o, j, file, path, top)) return nullptr;
    if (!components(o, j, file, path, res)) return nullptr;
    if (!children(o, j, file, path, res, myPath, depth)) return nullptr;
    return &o;
  }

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
                bool /*top*/, bool allowName = false) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& k = it.key();
      const Json& v = it.value();
      std::string at = path + "/" + esc(k), e;
      if (k == "name" && allowName) {
        if (!v.is_string() || v.get<std::string>().empty())
          e = detail::typeError("a non-empty string", v);
        else
          o.setName(v.get<std::string>());
      } else if (k == "tag") {
        if (!v.is_string())
          e = detail::typeError("string", v);
        else
          o.setTag(v.get<std::string>());
      } else if (k == "active") {
        if (!v.is_boolean())
          e = detail::typeError("bool", v);
        else
          setWantedActive(o, v.get<bool>());
      } else if (k == "layer") {
        if (!v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 31)
          e = detail::typeError("a layer number 0..31", v);
        else
          o.layer = int(v.get<long long>());
      } else if (k == "pos" || k == "rot" || k == "scale") {
        Vec3 p = k == "scale" ? Vec3{1, 1, 1} : Vec3{};
        e = FieldTraits<Vec3>::read(p, v, nullptr);
        if (e.empty()) {
          if (k == "pos")
            o.transform().setLocalPosition(p);
          else if (k == "rot")
            o.transform().setLocalEulerAngles(p);
          else
            o.transform().setLocalScale(p);
        }
      }
      if (!e.empty()) return fail(file, at, e);
    }
    return true;
  }

  bool components(GameObject& o, const Json& j, const std::string& file, const std::string& path,
                  PathResolver& res) {
    if (!j.contains("components")) return true;
    const Json& list = j["components"];
    if (!list.is_array()) return fail(file, path + "/components", detail::typeError("array", list));
    for (size_t i = 0; i < list.size(); ++i) {
      std::string at = path + "/components/" + std::to_string(i);
      const Json& cj = list[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        return fail(file, at, "expected {\"type\": \"ComponentName\", ...}");
      std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* t = types::find(typeName);
      if (!t) return fail(file, at + "/type", "unknown component type " + typeName);
      if (!t->create) return fail(file, at + "/type", typeName + " can't be made from a file");
      std::unique_ptr<Component> c = t->create();
      bool enabled = true;
      std::vector<std::pair<const FieldInfo*, const Json*>> refs;
      for (auto it = cj.begin(); it != cj.end(); ++it) {
        const std::string& k = it.key();
        if (k == "type") continue;
        std::string fat = at + "/" + esc(k);
        if (k == "enabled") {
          if (!it.value().is_boolean())
            return fail(file, fat, detail::typeError("bool", it.value()));
          enabled = it.value().get<bool>();
          continue;
        }
        const FieldInfo* f = t->field(k);
        if (!f) return fail(file, fat, "unknown field " + k + " of " + typeName);
        if (f->remap) {
          refs.push_back({f, &it.value()});
          continue;
        }
        std::string e = f->read(*f, *c, it.value(), &res);
        if (!e.empty()) return fail(file, fat, e);
      }
      Component& attached = o.attach(std::move(c));
      if (!enabled) attached.setEnabled(false);
      for (auto& [f, v] : refs)
        pending_.push_back(
            {Ref<GameObject>(o), &attached, f, v, &res, file + ": " + at + "/" + esc(f->name)});
    }
    return true;
  }

  bool children(GameObject& o, const Json& j, const std::string& file, const std::string& path,
                PathResolver& res, const std::string& myPath, int depth) {
    if (!j.contains("children")) return true;
    const Json& list = j["children"];
    if (!list.is_array()) return fail(file, path + "/children", detail::typeError("array", list));
    for (size_t i = 0; i < list.size(); ++i)
      if (!object(list[i], &o.transform(), file, path + "/children/" + std::to_string(i), res,
                  myPath, depth + 1, false))
        return false;
    return true;
  }

  GameObject* instance(const Json& j, Transform* parent, const std::string& file,
                       const std::string& path, PathResolver& res, const std::string& parentPath,
                       int depth, bool top) {
    const Json& pj = j["prefab"];
    if (!pj.is_string() || pj.get<std::string>().empty())
      return failNull(file, path + "/prefab", detail::typeError("a prefab name", pj));
    std::string name = pj.get<std::string>();
    std::string rp = SceneLoader::prefabPath(name);
    std::string label = Resources::displayName(rp);
    if (!Resources::isSafePath(rp)) return failNull(file, path + "/prefab", "bad prefab name");
    for (const auto& s : stack_)
      if (s == name) return failNull(file, path + "/prefab", "prefab " + name + " contains itself");
    if (int(stack_.size()) >= kMaxPrefabNesting)
      return failNull(file, path + "/prefab", "prefabs nested too deep");
    const Json* pjson = parsed(rp, label);
    if (!pjson) {
      error = file + ": " + path + "/prefab: " + error;
      return nullptr;
    }
    // The prefab's own references are resolved against the prefab's own names.
    stack_.push_back(name);
    PathResolver& inner = newResolver();
    GameObject* o = object(*pjson, parent, label, "", inner, "", depth, top);
    stack_.pop_back();
    if (!o) {
      error += " (in the instance at " + file + ": " + (path.empty() ? "/" : path) + ")";
      return nullptr;
    }
    // Settings of the instance itself, then the overrides, then what the instance adds.
    if (!settings(*o, j, file, path, top, true)) return nullptr;
    if (j.contains("overrides") && !overrides(*o, j["overrides"], file, path + "/overrides", res))
      return nullptr;
    std::string myPath = parentPath + "/" + o->name();
    registerTree(res, *o, myPath);
    if (!components(*o, j, file, path, res)) return nullptr;
    if (!children(*o, j, file, path, res, myPath, depth)) return nullptr;
    return o;
  }

  void registerTree(PathResolver& res, GameObject& o, const std::string& path) {
    res.add(path, o);
    for (Transform* c : o.transform().children())
      registerTree(res, c->gameObject(), path + "/" + c->gameObject().name());
  }

  bool overrides(GameObject& inst, const Json& ov, const std::string& file, const std::string& path,
                 PathResolver& res) {
    if (!ov.is_object()) return fail(file, path, detail::typeError("an object", ov));
    for (auto it = ov.begin(); it != ov.end(); ++it) {
      std::string at = path + "/" + esc(it.key());
      std::string target = it.key(), typeName;
      if (auto hash = target.find('#'); hash != std::string::npos) {
        typeName = target.substr(hash + 1);
        target = target.substr(0, hash);
      }
      GameObject* o = &inst;
      if (!target.empty()) {
        Transform* t = inst.transform().find(target);
        if (!t) return fail(file, at, "no object " + target + " in the prefab");
        o = &t->gameObject();
      }
      const Json& v = it.value();
      if (!v.is_object()) return fail(file, at, detail::typeError("an object", v));
      if (typeName.empty()) {
        for (auto k = v.begin(); k != v.end(); ++k)
          if (k.key() != "name" && k.key() != "tag" && k.key() != "active" && k.key() != "layer" &&
              k.key() != "pos" && k.key() != "rot" && k.key() != "scale")
            return fail(file, at + "/" + esc(k.key()), "unknown key");
        if (!settings(*o, v, file, at, false, true)) return false;
        continue;
      }
      Component* c = o->getComponentByTypeName(typeName);
      if (!c) return fail(file, at, "no component " + typeName + " on " + o->name());
      for (auto k = v.begin(); k != v.end(); ++k) {
        std::string fat = at + "/" + esc(k.key());
        if (k.key() == "enabled") {
          if (!k.value().is_boolean()) return fail(file, fat, detail::typeError("bool", k.value()));
          c->setEnabled(k.value().get<bool>());
          continue;
        }
        const FieldInfo* f = c->type().field(k.key());
        if (!f) return fail(file, fat, "unknown field " + k.key() + " of " + typeName);
        if (f->remap) {
          pending_.push_back({Ref<GameObject>(*o), c, f, &k.value(), &res, file + ": " + fat});
          continue;
        }
        std::string e = f->read(*f, *c, k.value(), &res);
        if (!e.empty()) return fail(file, fat, e);
      }
    }
    return true;
  }

  World& world_;
  std::map<std::string, Json> files_;
  std::deque<PathResolver> resolvers_;
  std::deque<Pending> pending_;
  std::vector<std::string> stack_;
};

SceneBuild buildFrom(Builder& b, const Json* doc, const std::string& label, int sceneId) {
  SceneBuild out;
  World& w = world();
  int previous = w.activeScene();
  w.setActiveScene(sceneId);
  PathResolver& res = b.newResolver();
  bool ok = doc != nullptr;
  if (ok && !doc->is_object()) ok = b.fail(label, "", "expected {\"objects\": [...]}");
  if (ok) {
    for (auto it = doc->begin(); ok && it != doc->end(); ++it)
      if (it.key() != "objects") ok = b.fail(label, "/" + esc(it.key()), "unknown key");
  }
  if (ok && doc->contains("objects")) {
    const Json& list = (*doc)["objects"];
    if (!list.is_array()) ok = b.fail(label, "/objects", detail::typeError("array", list));
    for (size_t i = 0; ok && i < list.size(); ++i)
      ok = b.object(list[i], nullptr, label, "/objects/" + std::to_string(i), res, "", 0, true) !=
           nullptr;
  }
  ok = ok && b.resolveAll();
  w.setActiveScene(previous);
  if (!ok) {
    b.destroyAll();
    out.error = b.error;
    return out;
  }
  out.ok = true;
  for (auto& t : b.tops) {
    out.roots.push_back(t.obj);
    out.rootActive.push_back(t.active);
  }
  return out;
}

}  // namespace

SceneBuild SceneLoader::buildScene(std::string_view resourcePath, int sceneId) {
  Builder b(world());
  std::string rp(resourcePath);
  std::string label = Resources::displayName(rp);
  if (!Resources::isSafePath(rp)) {
    SceneBuild out;
    out.error = label + ": refused path";
    return out;
  }
  const Json* doc = b.parsed(rp, label);
  if (!doc) {
    SceneBuild out;
    out.error = b.error;
    return out;
  }
  return buildFrom(b, doc, label, sceneId);
}

SceneBuild SceneLoader::buildSceneText(std::string_view text, std::string_view label, int sceneId) {
  Builder b(world());
  std::string l(label);
  const Json* doc = b.parse(text, "\n" + l, l);
  if (!doc) {
    SceneBuild out;
    out.error = b.error;
    return out;
  }
  return buildFrom(b, doc, l, sceneId);
}

void SceneLoader::activate(const SceneBuild& b) {
  for (size_t i = 0; i < b.roots.size(); ++i)
    if (GameObject* o = b.roots[i].get()) o->setActive(b.rootActive[i]);
}

void SceneLoader::discard(SceneBuild& b) {
  for (auto& r : b.roots)
    if (GameObject* o = r.get()) world().destroyImmediate(*o);
  b.roots.clear();
  b.rootActive.clear();
}

GameObject* SceneLoader::instantiatePrefab(std::string_view name, Transform* parent,
                                           std::string* error) {
  Builder b(world());
  Json j = Json::object();
  j["prefab"] = std::string(name);
  PathResolver& res = b.newResolver();
  std::string label = "prefab " + std::string(name);
  GameObject* o = b.object(j, parent, label, "", res, "", 0, true);
  bool ok = o && b.resolveAll();
  if (!ok) {
    b.destroyAll();
    if (error) *error = b.error;
    log::error(b.error);
    return nullptr;
  }
  for (auto& t : b.tops)
    if (GameObject* top = t.obj.get()) top->setActive(t.active);
  return o;
}

std::string SceneLoader::check(std::string_view resourcePath) {
  // Built into a scene of its own, removed afterwards with whatever its components made.
  static int checks = 0;
  const int id = -1000 - checks++;
  World& w = world();
  int previous = w.activeScene();
  w.setActiveScene(id);
  std::string rp(resourcePath), error;
  if (rp.rfind("prefabs/", 0) == 0 && rp.size() > 13 && rp.substr(rp.size() - 5) == ".json") {
    Builder b(w);
    Json j = Json::object();
    j["prefab"] = rp.substr(8, rp.size() - 13);
    PathResolver& res = b.newResolver();
    GameObject* o = b.object(j, nullptr, Resources::displayName(rp), "", res, "", 0, true);
    if (!o || !b.resolveAll()) error = b.error;
    b.destroyAll();
  } else {
    SceneBuild sb = buildScene(rp, id);
    if (!sb.ok) error = sb.error;
    discard(sb);
  }
  w.setActiveScene(previous);
  w.unloadScene(id);
  return error;
}

}  // namespace plat
