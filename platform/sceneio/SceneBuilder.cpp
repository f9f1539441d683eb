// The builder's reading of one object: its settings, components and children, and of a prefab
// instance with its overrides.
#include "platform/sceneio/SceneBuilder.hpp"

#include "platform/resources/Resources.hpp"
#include "platform/sceneio/SceneLoader.hpp"

namespace plat::scenebuild {

// JSON pointer escaping of one key.
std::string esc(std::string_view key) {
  // Each character is escaped once, in a single pass, so the "~" of an escape just written is not
  // escaped again: "a/b~c" gives "a~1b~0c".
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

// Builds one object with its whole subtree, parent before children, and returns null at the first
// failure. Objects made before the failure are not removed here. `path` is the place in the JSON,
// for messages; `parentPath` is the place in the object tree, for references.
GameObject* Builder::object(const Json& j, Transform* parent, const std::string& file,
                            const std::string& path, PathResolver& res,
                            const std::string& parentPath, int depth, bool top) {
  // `children` adds one per level, while `instance` hands its own depth on to the prefab's root,
  // so an instance and that root count as one level.
  if (depth > kMaxDepth) return failNull(file, path, "objects nested too deep");
  if (!j.is_object()) return failNull(file, path, "expected an object");
  static const char* kKeys[] = {"name",  "tag",        "active",   "layer",  "pos",      "rot",
                                "scale", "components", "children", "prefab", "overrides"};
  // Checked before anything is created, and needed because `settings` passes over keys it does not
  // know: a misspelt "postion" would otherwise have no effect and give no message.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) return failNull(file, path + "/" + esc(it.key()), "unknown key");
  }
  // Has to come before the name is read and the object counted: an instance makes no object of its
  // own, and its "name" renames the prefab's root.
  if (j.contains("prefab")) return instance(j, parent, file, path, res, parentPath, depth, top);
  if (j.contains("overrides"))
    return failNull(file, path + "/overrides", "overrides belong to a prefab instance");

  std::string name = "GameObject";
  if (j.contains("name")) {
    if (!j["name"].is_string() || j["name"].get<std::string>().empty())
      return failNull(file, path + "/name", detail::typeError("a non-empty string", j["name"]));
    name = j["name"].get<std::string>();
  }
  // Prefab objects come through here too, so an instance of a three-object prefab adds three. The
  // count is raised before the test, so exactly the maximum still passes.
  if (++created_ > kMaxObjectsPerLoad)
    return failNull(
        file, path,
        "one load may create at most " + std::to_string(kMaxObjectsPerLoad) + " objects");
  GameObject& o = create(name, parent, top);
  // A root has an empty `parentPath`, so "Hero" becomes "/Hero" and its child "Arm" becomes
  // "/Hero/Arm".
  std::string myPath = parentPath + "/" + name;
  res.add(myPath, o);
  if (!settings(o, j, file, path, top)) return nullptr;
  if (!components(o, j, file, path, res)) return nullptr;
  if (!children(o, j, file, path, res, myPath, depth)) return nullptr;
  return &o;
}

// Writes just the keys that are present and leaves the rest as they were, which lets the same
// method set up a new object, adjust an instance and apply an override. Callers must have refused
// unknown keys already. Without `allowName` a "name" key is skipped.
bool Builder::settings(GameObject& o, const Json& j, const std::string& file,
                       const std::string& path, bool /*top*/, bool allowName) {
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
      // The range is tested on the wide value before the cast, so a number such as 4294967296 is
      // refused instead of being narrowed to some valid layer.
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

// Reads plain fields straight into the new component and puts references off, because their target
// may stand further down the file and not exist yet.
bool Builder::components(GameObject& o, const Json& j, const std::string& file,
                         const std::string& path, PathResolver& res) {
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
    // The component stays owned here until `attach`, so a bad field destroys it on return and the
    // object never receives a half-read one.
    std::unique_ptr<Component> c = t->create();
    bool enabled = true;
    std::vector<std::pair<const FieldInfo*, const Json*>> refs;
    for (auto it = cj.begin(); it != cj.end(); ++it) {
      const std::string& k = it.key();
      if (k == "type") continue;
      std::string fat = at + "/" + esc(k);
      if (k == "enabled") {
        if (!it.value().is_boolean()) return fail(file, fat, detail::typeError("bool", it.value()));
        enabled = it.value().get<bool>();
        continue;
      }
      const FieldInfo* f = t->field(k);
      if (!f) return fail(file, fat, "unknown field " + k + " of " + typeName);
      // Set aside rather than queued at once: the queue entry needs the address of the attached
      // component.
      if (f->remap) {
        refs.push_back({f, &it.value()});
        continue;
      }
      std::string e = f->read(*f, *c, it.value(), &res);
      if (!e.empty()) return fail(file, fat, e);
    }
    Component& attached = o.attach(std::move(c));
    if (!enabled) attached.setEnabled(false);
    // The entries keep pointers to the JSON value, the component and the resolver, so these must
    // outlive this call and stay in place until the queue has been worked through.
    for (auto& [f, v] : refs)
      pending_.push_back(
          {Ref<GameObject>(o), &attached, f, v, &res, file + ": " + at + "/" + esc(f->name)});
  }
  return true;
}

bool Builder::children(GameObject& o, const Json& j, const std::string& file,
                       const std::string& path, PathResolver& res, const std::string& myPath,
                       int depth) {
  if (!j.contains("children")) return true;
  const Json& list = j["children"];
  if (!list.is_array()) return fail(file, path + "/children", detail::typeError("array", list));
  for (size_t i = 0; i < list.size(); ++i)
    if (!object(list[i], &o.transform(), file, path + "/children/" + std::to_string(i), res, myPath,
                depth + 1, false))
      return false;
  return true;
}

// Builds the prefab's root directly under `parent`, with no wrapper object, then lays the
// instance's own JSON over it. "components" and "children" of the instance are added to those the
// prefab brings.
GameObject* Builder::instance(const Json& j, Transform* parent, const std::string& file,
                              const std::string& path, PathResolver& res,
                              const std::string& parentPath, int depth, bool top) {
  const Json& pj = j["prefab"];
  if (!pj.is_string() || pj.get<std::string>().empty())
    return failNull(file, path + "/prefab", detail::typeError("a prefab name", pj));
  std::string name = pj.get<std::string>();
  std::string rp = SceneLoader::prefabPath(name);
  std::string label = Resources::displayName(rp);
  if (!Resources::isSafePath(rp)) return failNull(file, path + "/prefab", "bad prefab name");
  // `stack_` holds the prefabs being built at this moment, outermost first. If A holds B and B
  // holds A, the second A meets {A, B} and is refused; two A side by side are fine, as the first
  // has been popped.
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
  // The empty parent path below makes names start at the prefab's root, wherever the instance
  // stands.
  PathResolver& inner = newResolver();
  GameObject* o = object(*pjson, parent, label, "", inner, "", depth, top);
  // Popped before the result is tested, so the stack is balanced on failure too.
  stack_.pop_back();
  if (!o) {
    // Each enclosing instance appends its place, so the message leads from the innermost fault out
    // to the scene.
    error += " (in the instance at " + file + ": " + (path.empty() ? "/" : path) + ")";
    return nullptr;
  }
  // Settings of the instance itself, then the overrides, then what the instance adds.
  if (!settings(*o, j, file, path, top, true)) return nullptr;
  if (j.contains("overrides") && !overrides(*o, j["overrides"], file, path + "/overrides", res))
    return nullptr;
  // Paths are taken after settings and overrides because both may rename. A prefab root "Enemy"
  // renamed "Boss" under "/Level" is registered as "/Level/Boss".
  std::string myPath = parentPath + "/" + o->name();
  registerTree(res, *o, myPath);
  if (!components(*o, j, file, path, res)) return nullptr;
  if (!children(*o, j, file, path, res, myPath, depth)) return nullptr;
  return o;
}

// Gives the outer file its own paths to the prefab's objects, which so far were entered in the
// prefab's resolver alone.
void Builder::registerTree(PathResolver& res, GameObject& o, const std::string& path) {
  res.add(path, o);
  for (Transform* c : o.transform().children())
    registerTree(res, c->gameObject(), path + "/" + c->gameObject().name());
}

// Keys read "object#Component": "Arm#Animator" changes a component of "Arm", "Arm" its settings,
// "#Animator" a component of the instance's root, and an empty key the root's settings.
bool Builder::overrides(GameObject& inst, const Json& ov, const std::string& file,
                        const std::string& path, PathResolver& res) {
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
      // Components, children and nested prefabs are refused here; an override changes what exists
      // and adds nothing.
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
      // Resolved with the names of the file holding the instance, not the prefab's, so an override
      // can point at objects outside the prefab.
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

}  // namespace plat::scenebuild
