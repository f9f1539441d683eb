#pragma once
// The scene world of one process context: object and component slots, lookups, timed routines,
// delayed calls, the clocks, and the frame loop that both backends run.
//
// Frame order: 1 input, 2 time, 3 pending scene activation, 4 service completions, 5 start calls,
// 6 fixed steps while due (fixedUpdate, physics, contacts, nextFixedStep routines), 7 event system,
// 8 update, 9 due delayed calls then routines waiting on frames/seconds/conditions in start order,
// 10 tweens, 11 animators/figures/particles, 12 lateUpdate, 13 deferred destruction, 14 render
// (visibility, cameras, canvases, immediate GUI, overlay), 15 endOfFrame routines, 16 audio/pacing.
//
// Passes. fixedUpdate, update, lateUpdate and onGui go only to the enabled components of active
// objects whose class overrides that hook, from lists kept in the order they joined: activation
// order, then component order on the object (a pooled object taken again goes last). Joining
// and leaving cost O(1): a component switched on, added or started during a pass is first
// called in the next frame; one switched off or destroyed is not called again. Switched-off
// objects cost no pass anything. Destruction unlinks each object and component from every
// list through its stored places (World::unlink), also in O(1).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/routine/Scheduler.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/detail/WorldRecords.hpp"

namespace plat {

struct Time {
  float timeScale = 1.0f;      // >= 0; popups set 0, the battle speed sets 1..3
  float deltaTime = 0;         // scaled
  float unscaledDeltaTime = 0;
  float smoothDeltaTime = 0;
  double time = 0;             // game seconds since start
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  uint64_t frameCount = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  bool inFixedStep = false;
};

// Hook points for engine services that plug into the frame loop.
enum class Phase {
  Input,            // 1
  SceneActivation,  // 3
  Services,         // 4
  Physics,          // 6, after fixedUpdate calls, per fixed step
  Contacts,         // 6, after physics, per fixed step
  EventSystem,      // 7
  BeforeTweens,     // 10, before the tweens move anything
  Tweens,           // 10
  Animation,        // 11
  Render,           // 14
  Gui,              // 14, after render
  Audio,            // 16
  Count
};

class World {
 public:
  static constexpr int kDontDestroyOnLoadScene = -1;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() { return time_; }

  // Objects.
  GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Deep copy of an object tree with its components; references inside the copy point into
  // the copy. The copy is active when the template is.
  GameObject& instantiate(const GameObject& tmpl, Transform* parent = nullptr);
  GameObject& instantiate(const GameObject& tmpl, Vec3 position, Transform* parent = nullptr);
  // At the end of the frame, or after `delay` game seconds.
  void destroy(GameObject& obj, float delay = 0);
  void destroy(Component& c);
  // At once (tools and tests; game code uses destroy).
  void destroyImmediate(GameObject& obj);
  void dontDestroyOnLoad(GameObject& obj);

  // Lookups of active objects.
  // @warning A found object lives until it is destroyed (at the end of the frame of its
  // destroy(), or at the next scene load unless kept across loads): use the pointer within the
  // frame, or keep a Ref<GameObject>, which reads as absent once the object is gone.
  [[nodiscard]] GameObject* find(std::string_view nameOrPath) const;
  [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  int countWithTag(std::string_view tag) const;
  // Every object that carries the tag, active or not, in no particular order; null when none
  // ever did. The list itself lives as long as the world (objects join and leave it).
  const std::vector<GameObject*>* objectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Component* c : comps_)
      if (c && (includeInactive || c->go_->activeInHierarchy()))
        if (auto* t = detail::componentCast<T>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : comps_)
      if (c && (includeInactive || c->go_->activeInHierarchy()))
        if (auto* t = detail::componentCast<T>(c)) out.push_back(t);
    return out;
  }
  // Root objects in creation order (all scenes when `scene` is 0).
  std::vector<GameObject*> roots(int scene = 0) const;
  size_t objectCount() const { return liveObjects_; }

  // Scenes: objects created belong to the active scene; scene loading lives in the scene module.
  int activeScene() const { return activeScene_; }
  void setActiveScene(int id) { activeScene_ = id; }
  // Destroys every root of the scene at once (not the kept ones).
  void unloadScene(int id);

  // Timed routines and delayed calls (used through Component).
  Scheduler& scheduler() { return scheduler_; }

  // Hook points.
  int addSystem(Phase phase, std::function<void()> fn);
  void removeSystem(int id);
  // Scene services attached to this world, created on first use, destroyed before the objects'
  // slots go (after every object was destroyed).
  template <class T>
  T& service() {
    const void* key = &Key<T>::id;
    for (auto& s : services_)
      if (s.key == key) return *static_cast<T*>(s.ptr.get());
    T* obj = new T(*this);
    services_.push_back({key, {obj, [](void* p) { delete static_cast<T*>(p); }}});
    return *obj;
  }
  template <class T>
  T* findService() {
    for (auto& s : services_)
      if (s.key == &Key<T>::id) return static_cast<T*>(s.ptr.get());
    return nullptr;
  }

  // Queues a call for step 4 of a later frame (service completions arrive this way).
  void post(std::function<void()> fn, int framesLater = 1);

  // Runs one frame of `realDelta` seconds of wall time.
  void runFrame(float realDelta);
  // Ends every object at once (process end).
  void clear();

  // Internal: transforms with colliders under them report their moves here (once each until
  // taken); the physics index takes the list before it looks.
  void noteMoved(GameObject& o) { moved_.push_back(o.handle()); }
  void takeMovedTransforms(std::vector<Handle>& out) {
    settleMarks();
    out.swap(moved_);
    moved_.clear();
  }
  // Internal: the same for transforms with renderers (once each until taken); the render list
  // takes the list in its render phase, and takes a transform out (null) when its last renderer
  // goes.
  void noteRendererMoved(Transform& t) { drawnMoved_.push_back(&t); }
  std::vector<Transform*>& renderersMoved() {
    settleMarks();
    return drawnMoved_;
  }
  // Internal: moved transforms with children (once each until marked), and the pass that marks
  // their subtrees stale, with the next ones' children asked for ahead. Run before anything
  // reads a transform under them: the render and physics hand-offs, a destruction, and a read
  // of a transform whose ancestor waits here.
  void noteMarksPending(Transform& t) { marksPending_.push_back(&t); }
  void markPending();
  void settleMarks() {
    if (!marksPending_.empty()) markPending();
  }

  // Internal: slot tables behind Ref.
  GameObject* resolve(Handle h) const {
    if (!h || h.index >= objSlots_.size()) return nullptr;
    const Slot& s = objSlots_[h.index];
    return s.gen == h.gen ? static_cast<GameObject*>(s.ptr) : nullptr;
  }
  Component* resolveComponent(Handle h) const {
    if (!h || h.index >= compSlots_.size()) return nullptr;
    const Slot& s = compSlots_[h.index];
    return s.gen == h.gen ? static_cast<Component*>(s.ptr) : nullptr;
  }
  // The current process context's world.
  static World* current() { return current_ ? current_ : currentOfContext(); }

 private:
  friend class GameObject;
  friend class Component;
  // The context keeps this at its world while it is the current one and its world is whole;
  // null sends the look-up through the context.
  friend class Context;
  static inline World* current_ = nullptr;
  static World* currentOfContext();
  template <class T>
  struct Key {
    static inline char id = 0;
  };
  using Slot = detail::Slot;
  using DelayedDestroy = detail::DelayedDestroy;
  using Posted = detail::Posted;
  using System = detail::System;
  using Service = detail::Service;

  Handle allocSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, void* p);
  void freeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, Handle h);
  void registerComponent(GameObject& o, Component* c);
  // The per-component lists. `refresh` puts a component in exactly the lists its state asks
  // for (start list: live and not started; a pass: live, started and its class answers it).
  // `unlink` takes a component or object out of every list at once, before it is freed.
  void refresh(Component& c);
  void linkTo(int list, Component& c);
  void unlinkFrom(int list, Component& c);
  void unlink(Component& c);
  void unlink(GameObject& o);
  void addToTag(GameObject& o);
  void removeFromTag(GameObject& o);
  void addToName(GameObject& o);
  void removeFromName(GameObject& o);
  void runPass(int list, void (Component::*hook)());
  void compactList(int list);
  // A list of a tree's objects lent for one walk: walks nest (a callback may switch or destroy
  // other trees), each level gets its own, and their room is kept for the next walks.
  class TreeList {
   public:
    explicit TreeList(World& w);
    ~TreeList();
    TreeList(const TreeList&) = delete;
    TreeList& operator=(const TreeList&) = delete;
    std::vector<GameObject*>& list() { return *list_; }

   private:
    World& world_;
    std::vector<GameObject*>* list_;
  };
  void setActive(GameObject& o, bool on);
  void activateTree(GameObject& o);
  void deactivateTree(GameObject& o);
  void killHostWork(Component& c);
  void setTag(GameObject& o, std::string_view tag);
  void finishDestroy(GameObject& o);
  void destroyComponentNow(Component& c);
  void processDestroys();
  void runSystems(Phase p);
  void callStarts();
  void compact();
  void copyTree(const GameObject& src, Transform* parent, std::vector<std::pair<Handle, Handle>>& objMap,
                std::vector<std::pair<Handle, Handle>>& compMap,
                std::vector<GameObject*>& made, bool topLevel);

  Time time_;
  double fixedAccumulator_ = 0;
  std::vector<Slot> objSlots_, compSlots_;
  std::vector<uint32_t> objFree_, compFree_;
  std::vector<GameObject*> objects_;  // creation order (null after destruction until compaction)
  std::vector<Component*> comps_;     // creation order (likewise)
  size_t deadComps_ = 0;
  struct PassList {
    std::vector<Component*> items;  // in the order they joined; null where one left
    size_t holes = 0;
  };
  PassList lists_[detail::kPassLists];
  int walking_ = 0;  // > 0 while a pass walks a list: lists keep their places
  std::unordered_map<std::string, std::vector<GameObject*>> tagIndex_;
  // Every object by its name (unordered within a name; lookups order by creation themselves).
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<GameObject*>, NameHash, std::equal_to<>> nameIndex_;
  // Handles, not pointers: a queued object may be freed with its root before its turn.
  std::vector<Handle> destroyQueue_;
  std::vector<Handle> destroyCompQueue_;
  std::vector<Handle> spareQueue_, spareCompQueue_;  // room of the queues last taken
  std::vector<DelayedDestroy> delayedDestroys_;
  Scheduler scheduler_{*this};
  std::vector<Posted> posted_;
  std::vector<Handle> moved_;
  std::vector<Transform*> drawnMoved_;
  std::vector<Transform*> marksPending_, marking_;
  std::vector<std::unique_ptr<std::vector<GameObject*>>> treeLists_;
  size_t treeListsInUse_ = 0;
  std::vector<System> systems_;
  std::vector<Service> services_;
  int nextSystemId_ = 1;
  uint64_t activationCounter_ = 0;
  size_t liveObjects_ = 0;
  int activeScene_ = 1;
  bool clearing_ = false;
  World* previous_ = nullptr;
  // Objects freed so far in the process: a caller that sees it unchanged across a call knows
  // no object went away meanwhile.
  static inline uint64_t freedObjects_ = 0;
};

// Shorthands on the current world.
World& world();
inline Time& time() { return world().time(); }
inline GameObject& createObject(std::string name = "GameObject", Transform* parent = nullptr) {
  return world().createObject(std::move(name), parent);
}
inline GameObject* find(std::string_view nameOrPath) { return world().find(nameOrPath); }
inline GameObject* findWithTag(std::string_view tag) { return world().findWithTag(tag); }
inline std::vector<GameObject*> findAllWithTag(std::string_view tag) {
  return world().findAllWithTag(tag);
}
inline int countWithTag(std::string_view tag) { return world().countWithTag(tag); }
inline void destroy(GameObject& o, float delay = 0) { world().destroy(o, delay); }
inline GameObject& instantiate(const GameObject& t, Transform* parent = nullptr) {
  return world().instantiate(t, parent);
}
inline void dontDestroyOnLoad(GameObject& o) { world().dontDestroyOnLoad(o); }
template <class T>
T* findObjectOfType(bool includeInactive = false) {
  return world().findObjectOfType<T>(includeInactive);
}

inline void Transform::markSelf(World& w) {
  dirty_ = true;
  if (renderers_ && !drawnMoved_) {
    drawnMoved_ = true;
    w.noteRendererMoved(*this);
  }
}

}  // namespace plat
