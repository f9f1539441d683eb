// The scene loader: scenes and prefab instances built, activated, discarded and checked. The
// reading of the files is the builder's, in SceneBuilder.hpp and SceneBuilder.cpp.
#include "platform/sceneio/SceneLoader.hpp"

#include "platform/core/Log.hpp"
#include "platform/resources/JsonText.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/FieldTraits.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneBuilder.hpp"

namespace plat {

namespace {

using scenebuild::Builder;
using scenebuild::esc;
using scenebuild::PathResolver;

// New roots go into the world's active scene, so that is set to sceneId for the build and put back
// before either return. Objects come first and references second, since a reference may point at
// an object later in the list. Each step runs only while ok holds; a failure destroys the roots
// made so far and returns the error without any roots.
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
  // parsed() looks files up by resource path in the same cache, so the leading newline keeps this
  // text from being taken for a file whose path equals the label.
  const Json* doc = b.parse(text, "\n" + l, l);
  if (!doc) {
    SceneBuild out;
    out.error = b.error;
    return out;
  }
  return buildFrom(b, doc, l, sceneId);
}

void SceneLoader::activate(const SceneBuild& b) {
  // A root destroyed since the build gives a null ref and is skipped; its index still pairs with
  // rootActive.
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
  // The name is wrapped as {"prefab": name}, the form a scene file uses for an instance, so both
  // go through Builder::object.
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
  // The root was created switched off and goes on only now, after resolveAll() has filled in the
  // references.
  for (auto& t : b.tops)
    if (GameObject* top = t.obj.get()) top->setActive(t.active);
  return o;
}

std::string SceneLoader::check(std::string_view resourcePath) {
  // Built into a scene of its own, removed afterwards with whatever its components made.
  static int checks = 0;
  // Counts down (-1000, -1001, ...), so each check in a process gets a scene id of its own.
  const int id = -1000 - checks++;
  World& w = world();
  int previous = w.activeScene();
  w.setActiveScene(id);
  std::string rp(resourcePath), error;
  // The prefix takes 8 characters and the suffix 5, hence 13: "prefabs/HpBar.json" has 18, so
  // substr(8, 5) gives "HpBar". A bare "prefabs/.json" holds no name and goes to the scene branch.
  if (rp.rfind("prefabs/", 0) == 0 && rp.size() > 13 && rp.substr(rp.size() - 5) == ".json") {
    Builder b(w);
    Json j = Json::object();
    j["prefab"] = rp.substr(8, rp.size() - 13);
    PathResolver& res = b.newResolver();
    GameObject* o = b.object(j, nullptr, Resources::displayName(rp), "", res, "", 0, true);
    if (!o || !b.resolveAll()) error = b.error;
    // Runs after a success too: a check builds the roots but does not switch them on.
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
